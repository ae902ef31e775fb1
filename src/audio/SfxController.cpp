/*
 * Plays one clip for each of three game events, all through a shared audio source. The handlers
 * are subscribed while the component is enabled, and each one goes through PlayOnce.
 */
#include "audio/SfxController.hpp"

#include "events/GameActions.hpp"
#include "outcome/RevivePermissionProvider.hpp"
#include "pickups/FuelController.hpp"
#include "platform/audio/AudioSource.hpp"

namespace pw::audio {

using events::GameActions;
using outcome::RevivePermissionProvider;
using pickups::FuelController;

PW_DEFINE_COMPONENT(SfxController)

void SfxController::OnEnable() {
  // Returning before the first Subscribe means a component without a source never attaches a
  // handler.
  if (!audioSource) {
    SetEnabled(false);
    return;
  }
  FuelController::OnFuelLowEvent.Subscribe(
      GameActions::SimpleAction::Of<&SfxController::HandleFuelLow>(this));
  FuelController::OnFuelEmptyEvent.Subscribe(
      GameActions::SimpleAction::Of<&SfxController::HandleFuelEmpty>(this));
  RevivePermissionProvider::OnReviveGranted.Subscribe(
      GameActions::SimpleAction::Of<&SfxController::HandleRevive>(this));
}

// Each action is built anew from the same method and object as in OnEnable, so the two lists must
// stay in step: a handler missing here would stay subscribed after the disable.
void SfxController::OnDisable() {
  FuelController::OnFuelLowEvent.Unsubscribe(
      GameActions::SimpleAction::Of<&SfxController::HandleFuelLow>(this));
  FuelController::OnFuelEmptyEvent.Unsubscribe(
      GameActions::SimpleAction::Of<&SfxController::HandleFuelEmpty>(this));
  RevivePermissionProvider::OnReviveGranted.Unsubscribe(
      GameActions::SimpleAction::Of<&SfxController::HandleRevive>(this));
}

// Looks the source up again for each sound, as it may have gone since OnEnable; a missing clip or
// source gives silence.
void SfxController::PlayOnce(const platform::audio::AudioClipPtr& clip) {
  platform::audio::AudioSource* source = audioSource.Get();
  if (clip && source != nullptr) source->PlayOneShot(clip);
}

void SfxController::HandleFuelLow() {
  PlayOnce(lowFuelSound);
}
void SfxController::HandleFuelEmpty() {
  PlayOnce(levelFailSound);
}
void SfxController::HandleRevive() {
  PlayOnce(userRevivedSound);
}

}  // namespace pw::audio
