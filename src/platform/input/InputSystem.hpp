// The input step of the frame. In every frame's first step (EngineSystem::BeforeFrame) it
// begins the devices' frame, lets its device sources write what happened (the windowed
// back end, a script), then updates the virtual input layer from the devices and the
// bindings, once, so every read later in the frame sees the same values. Its place in the
// frame is first, before any system that reads input (the runner's SystemOrder.hpp).
// Main thread only.
#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

#include "platform/core/Engine.hpp"
#include "platform/input/DeviceSource.hpp"
#include "platform/input/InputBindings.hpp"

namespace pw::platform::input {

class InputSystem : public core::EngineSystem {
 public:
  /// Start-up: reads CONTENT/input/bindings.json. Each bad entry logs one error line and
  /// is left out; without the file there are no bindings and one warning. True when the
  /// whole file was good.
  bool LoadBindings(const std::filesystem::path& contentDir);
  InputBindings& Bindings() { return _bindings; }

  /// Sources are polled in the order added; the system does not own them, and a source
  /// must be removed before it is destroyed.
  void AddSource(DeviceSource& source);
  void RemoveSource(DeviceSource& source);

  void BeforeFrame(core::Scene& scene) override;

 private:
  InputBindings _bindings;
  std::vector<DeviceSource*> _sources;
  std::int64_t _lastFrame = -1;
};

}  // namespace pw::platform::input
