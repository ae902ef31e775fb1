// Which of the phone's control surfaces is on the screen.
#include "flight/MobileInputUIActivator.hpp"

#include "events/UIEventsPublisher.hpp"
#include "flight/ControlsPrefs.hpp"
#include "platform/core/SceneObject.hpp"

namespace pw::flight {

using namespace platform::core;
using Handler = events::GameActions::SimpleAction;

PW_DEFINE_COMPONENT(MobileInputUIActivator)

namespace {
void SetAll(const std::vector<Ref<SceneObject>>& objects, bool active) {
  for (const Ref<SceneObject>& ref : objects) {
    if (SceneObject* o = ref.Get()) o->SetActive(active);
  }
}
}  // namespace

void MobileInputUIActivator::OnEnable() {
  // Subscribed at every enable (not only the first start), so a disable and enable keeps
  // following the choice.
  ControlsPrefs::OnTiltEnabledEvent().Subscribe(
      Handler::Of<&MobileInputUIActivator::HandleTiltEnabled>(this));
  ControlsPrefs::OnTiltDisabledEvent().Subscribe(
      Handler::Of<&MobileInputUIActivator::HandleTiltDisabled>(this));
  events::UIEventsPublisher::OnPlayEvent.Subscribe(
      Handler::Of<&MobileInputUIActivator::UpdateUI>(this));
  _isTiltUiMode = ControlsPrefs::IsTiltEnabled();
  // A change made while it was disabled shows once it is back.
  if (_hasStarted) UpdateUI();
}

void MobileInputUIActivator::OnStart() {
  _hasStarted = true;
  _isTiltUiMode = ControlsPrefs::IsTiltEnabled();
  UpdateUI();
}

void MobileInputUIActivator::OnDisable() {
  ControlsPrefs::OnTiltEnabledEvent().Unsubscribe(
      Handler::Of<&MobileInputUIActivator::HandleTiltEnabled>(this));
  ControlsPrefs::OnTiltDisabledEvent().Unsubscribe(
      Handler::Of<&MobileInputUIActivator::HandleTiltDisabled>(this));
  events::UIEventsPublisher::OnPlayEvent.Unsubscribe(
      Handler::Of<&MobileInputUIActivator::UpdateUI>(this));
}

void MobileInputUIActivator::HandleTiltEnabled() {
  _isTiltUiMode = true;
  UpdateUI();
}

void MobileInputUIActivator::HandleTiltDisabled() {
  _isTiltUiMode = false;
  UpdateUI();
}

void MobileInputUIActivator::UpdateUI() {
  if (_isTiltUiMode) {
    SetAll(touchUIElements, false);
    SetAll(tiltUIElements, true);
  } else {
    SetAll(tiltUIElements, false);
    SetAll(touchUIElements, true);
  }
}

}  // namespace pw::flight
