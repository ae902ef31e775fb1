// Something that writes device state at the start of a frame: the windowed back end
// (SDL events), or a script of timed device actions. The input system polls its sources
// in the order they were added.
#pragma once

namespace pw::platform::input {

class DeviceInput;

class DeviceSource {
 public:
  virtual ~DeviceSource() = default;
  /// The frame's first step, right after DeviceInput::BeginFrame and before the virtual
  /// input layer is updated: write what happened since the last frame.
  virtual void Poll(DeviceInput& device) = 0;
};

}  // namespace pw::platform::input
