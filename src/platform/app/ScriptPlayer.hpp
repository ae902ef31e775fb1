// Plays a script (ScriptFile.hpp) into the running game. It is a device source of the
// input system, so every action runs in the frame's first step: after the devices begin
// the frame and before the named axes and buttons are updated. An action is due in the
// first frame whose real time has reached its moment; actions due in one frame run in
// file order. So keys, tilt, fingers and axes are read in the frame they are due. Fingers
// are the devices' pointer events, and a click waits for its place among them in the UI's
// pointer step (ui::PointerInputSystem), right after the input step: both reach their
// button in that same frame, in file order, before any physics or per-frame call.
// Main thread only.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "platform/app/ScriptFile.hpp"
#include "platform/input/DeviceSource.hpp"

namespace pw::platform::core {
class Engine;
}
namespace pw::platform::input {
class InputSystem;
}
namespace pw::platform::ui {
class PointerInputSystem;
}

namespace pw::platform::app {

class ScriptPlayer : public input::DeviceSource {
 public:
  /// Adds itself to the input system; removes itself (and the virtual axes it
  /// registered) when destroyed. Clicks go through the UI's pointer step.
  ScriptPlayer(core::Engine& engine, input::InputSystem& input, ui::PointerInputSystem& pointers,
               ScriptFile script);
  ~ScriptPlayer() override;
  ScriptPlayer(const ScriptPlayer&) = delete;
  ScriptPlayer& operator=(const ScriptPlayer&) = delete;

  void Poll(input::DeviceInput& device) override;

  /// Steps not played yet.
  std::size_t PendingCount() const { return _script.steps.size() - _next; }

 private:
  void Play(const ScriptStep& step, input::DeviceInput& device);
  void Click(const ScriptStep& step, const std::string& name);
  void HoldAxis(const std::string& name, float value);
  /// "FILE:LINE: " for lines logged while playing.
  std::string Where(const ScriptStep& step) const;

  core::Engine& _engine;
  input::InputSystem& _input;
  ui::PointerInputSystem& _pointers;
  ScriptFile _script;
  std::size_t _next = 0;
  std::vector<std::string> _registeredAxes;
};

}  // namespace pw::platform::app
