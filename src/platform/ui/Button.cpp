// Button: the click and who hears it.
#include "platform/ui/Button.hpp"

#include "platform/ui/CanvasGroup.hpp"

namespace pw::platform::ui {

PW_DEFINE_COMPONENT(Button)

bool Button::IsInteractable() const {
  return interactable && IsActiveAndEnabled() && CanvasGroup::InteractableAt(Owner());
}

void Button::Click() {
  if (!IsInteractable()) return;
  core::InvokeAll(onClick);
  _listeners.Invoke();
}

void Button::OnPointerDown(const PointerEvent&) {
  // A count, not a flag: with two pointers down and one lifted, 1 remains and IsPressed() stays
  // true.
  ++_pressCount;
}

void Button::OnPointerUp(const PointerEvent&) {
  // OnDisable() zeroes the count while a pointer may still be down; its later release must not
  // take it to -1.
  if (_pressCount > 0) --_pressCount;
}

void Button::OnPointerClick(const PointerEvent&) {
  Click();
}

}  // namespace pw::platform::ui
