// Keys and virtual buttons pressing a UI button.
#include "flight/KeyButton.hpp"

#include "platform/core/Log.hpp"
#include "platform/core/SceneObject.hpp"
#include "platform/input/DeviceInput.hpp"
#include "platform/input/VirtualInput.hpp"

namespace pw::flight {

using namespace platform;

PW_DEFINE_COMPONENT(KeyButton)

void KeyButton::OnCreate() {
  _button = GetComponent<ui::Button>();
  if (!_button) {
    core::Log::Error("KeyButton on '" + Owner().Path() + "' needs a Button on its object");
  }
}

bool KeyButton::WentDown() const {
  for (const std::string& name : axis) {
    if (input::VirtualInput::GetButtonDown(name)) return true;
  }
  const input::DeviceInput& device = input::DeviceInput::Current();
  for (const std::string& key : keys) {
    if (device.GetKeyDown(key)) return true;
  }
  return false;
}

void KeyButton::OnUpdate() {
  ui::Button* b = _button.Get();
  if (b == nullptr || !WentDown()) return;
  b->Click();  // the button's own rules: interactable, enabled, its canvas groups
}

}  // namespace pw::flight
