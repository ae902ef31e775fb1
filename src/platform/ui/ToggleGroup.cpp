// ToggleGroup: finding the members and keeping at most one on.
#include "platform/ui/ToggleGroup.hpp"

#include "platform/core/Log.hpp"
#include "platform/core/Scene.hpp"
#include "platform/ui/Toggle.hpp"

namespace pw::platform::ui {

PW_DEFINE_COMPONENT(ToggleGroup)

std::vector<Toggle*> ToggleGroup::Members() const {
  // Members are looked up rather than kept: a toggle joins and leaves with its object's
  // active flag and its group field, and changes of a radio set are rare.
  std::vector<Toggle*> toggles;
  GetScene().FindAll(toggles);
  std::erase_if(toggles, [this](const Toggle* t) {
    return t->group.Get() != this || !t->IsActiveAndEnabled() || t->IsDestroying();
  });
  return toggles;
}

Toggle* ToggleGroup::FirstOn() const {
  for (Toggle* t : Members()) {
    if (t->IsOn()) return t;
  }
  return nullptr;
}

bool ToggleGroup::AnyOnBesides(const Toggle& toggle) const {
  for (const Toggle* t : Members()) {
    if (t != &toggle && t->IsOn()) return true;
  }
  return false;
}

void ToggleGroup::TurnOffAllBut(Toggle& keep, bool notify) {
  for (Toggle* t : Members()) {
    if (t != &keep) t->SetIsOn(false, notify);
  }
}

void ToggleGroup::SetAllOff(bool notify) {
  if (!allowSwitchOff) {
    core::Log::Warning("ToggleGroup on '" + Owner().Path() +
                       "' cannot turn all off: allowSwitchOff is false");
    return;
  }
  for (Toggle* t : Members()) t->SetIsOn(false, notify);
}

void ToggleGroup::OnStart() {
  if (Toggle* first = FirstOn()) TurnOffAllBut(*first, false);
}

}  // namespace pw::platform::ui
