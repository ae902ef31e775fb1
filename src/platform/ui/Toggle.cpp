// Toggle: the value, its notifications and the radio rule.
#include "platform/ui/Toggle.hpp"

#include "platform/ui/CanvasGroup.hpp"
#include "platform/ui/ToggleGroup.hpp"

namespace pw::platform::ui {

// Clicks and code both end in SetIsOn, which applies the group's rules before notifying. An
// inactive group or toggle skips those rules.
PW_DEFINE_COMPONENT(Toggle)

ToggleGroup* Toggle::ActiveGroup() const {
  ToggleGroup* g = group.Get();
  return g != nullptr && g->IsActiveAndEnabled() && IsActiveAndEnabled() ? g : nullptr;
}

bool Toggle::IsInteractable() const {
  return interactable && IsActiveAndEnabled() && CanvasGroup::InteractableAt(Owner());
}

void Toggle::SetIsOn(bool on, bool notify) {
  if (on == _isOn) return;
  ToggleGroup* g = ActiveGroup();
  if (g != nullptr && !on && !g->allowSwitchOff && !g->AnyOnBesides(*this)) return;
  // Must precede TurnOffAllBut: each other toggle's SetIsOn(false) asks AnyOnBesides, and would
  // refuse to go off unless this one already reads on. Their notifications run before this
  // toggle's own.
  _isOn = on;
  ShowValue();
  if (g != nullptr && on) g->TurnOffAllBut(*this, notify);
  if (!notify) return;
  core::InvokeAll(onValueChanged, core::CallValue{on});
  _listeners.Invoke(on);
}

void Toggle::ShowValue() {
  if (Graphic* g = graphic.Get()) g->SetRenderAlpha(_isOn ? 1.0f : 0.0f);
}

void Toggle::Click() {
  if (IsInteractable()) SetIsOn(!_isOn);
}

void Toggle::OnPointerClick(const PointerEvent&) {
  Click();
}

}  // namespace pw::platform::ui
