// Which button the pause shortcut presses.
#include "platform/app/PauseShortcut.hpp"

#include "platform/core/Engine.hpp"
#include "platform/input/DeviceInput.hpp"
#include "platform/ui/PointerRouter.hpp"

namespace pw::platform::app {

void PauseShortcut::Poll(input::DeviceInput& device) {
  bool pressed = device.GetKeyDown(KEY);
  for (int pad = 0; pad < input::DeviceInput::GAMEPAD_COUNT && !pressed; ++pad) {
    pressed = device.GetGamepadButtonDown(pad, input::GamepadButton::Start);
  }
  core::Scene* scene = _engine.ActiveScene();
  if (!pressed || scene == nullptr) return;
  // Find sees active objects only: the resume button is there while the panel shows.
  core::SceneObject* button = scene->Find(RESUME_BUTTON);
  if (button == nullptr) button = scene->Find(PAUSE_BUTTON);
  if (button != nullptr) ui::PointerRouter::Main().ClickObject(*button);
}

}  // namespace pw::platform::app
