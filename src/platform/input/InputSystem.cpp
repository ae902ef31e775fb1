// The frame's input step and where the bindings come from.
#include "platform/input/InputSystem.hpp"

#include <algorithm>

#include "platform/core/Log.hpp"
#include "platform/core/Time.hpp"
#include "platform/input/DeviceInput.hpp"
#include "platform/input/VirtualInput.hpp"

namespace pw::platform::input {

using core::Log;

// True only when the file exists and had no problems. False does not mean that nothing is bound:
// the good entries of a partly bad file are in force.
bool InputSystem::LoadBindings(const std::filesystem::path& contentDir) {
  std::filesystem::path file = contentDir / InputBindings::FILE_NAME;
  std::error_code ec;
  // With an error code, exists does not throw; a failed check counts as a missing file.
  if (!std::filesystem::exists(file, ec)) {
    _bindings.Clear();
    Log::Warning(file.string() +
                 ": no bindings file; the keyboard, mouse and gamepads control nothing");
    return false;
  }
  const std::vector<std::string> problems = _bindings.Load(file);
  for (const std::string& line : problems) Log::Error(line);
  return problems.empty();
}

void InputSystem::AddSource(DeviceSource& source) {
  if (std::find(_sources.begin(), _sources.end(), &source) != _sources.end()) {
    Log::Warning("a device source is added to the input system twice; it is polled once");
    return;
  }
  // Stores only the address, so a source must be removed before it is destroyed.
  _sources.push_back(&source);
}

void InputSystem::RemoveSource(DeviceSource& source) {
  // Does nothing for a source that was not added.
  std::erase(_sources, &source);
}

void InputSystem::BeforeFrame(core::Scene& /*scene*/) {
  // A second update in one frame would end its went-down and went-up early.
  std::int64_t frame = core::Time::FrameCount();
  if (frame == _lastFrame) {
    Log::Warning("the input system ran twice in frame " + std::to_string(frame) +
                 "; is it added to the engine twice?");
    return;
  }
  _lastFrame = frame;

  DeviceInput& device = DeviceInput::Current();
  // BeginFrame opens the new frame before the sources write to it, and the virtual layer comes
  // last so that it sees this frame's input, not the previous one's.
  device.BeginFrame();
  for (DeviceSource* source : _sources) source->Poll(device);
  VirtualInput::Update(_bindings, device);
}

}  // namespace pw::platform::input
