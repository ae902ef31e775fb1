// Escape on the keyboard and Start on any gamepad press the HUD's pause button, through
// the same pointer path as a click on it; while the pause panel shows its resume button,
// they press that instead. A device source of the windowed run, polled after the devices
// in the frame's input step. Main thread only.
#pragma once

#include "platform/input/DeviceSource.hpp"

namespace pw::platform::core {
class Engine;
}

namespace pw::platform::app {

class PauseShortcut : public input::DeviceSource {
 public:
  static constexpr const char* PAUSE_BUTTON = "PauseButton";
  static constexpr const char* RESUME_BUTTON = "ResumeButton";
  static constexpr const char* KEY = "Escape";

  explicit PauseShortcut(core::Engine& engine) : _engine(engine) {}

  void Poll(input::DeviceInput& device) override;

 private:
  core::Engine& _engine;
};

}  // namespace pw::platform::app
