// The permission step between a revive request and its grant.
#include "outcome/RevivePermissionProvider.hpp"

#include "platform/core/Log.hpp"

namespace pw::outcome {

using events::GameActions;
using namespace platform::core;

PW_DEFINE_COMPONENT(RevivePermissionProvider)

void RevivePermissionProvider::OnEnable() {
  // The event is static and shared by all instances, so a request raised through one provider
  // reaches each enabled one. OnDisable must name the same method and object to take this
  // subscription out.
  OnReviveRequested.Subscribe(
      GameActions::SimpleAction::Of<&RevivePermissionProvider::HandleReviveRequested>(this));
}

void RevivePermissionProvider::OnDisable() {
  OnReviveRequested.Unsubscribe(
      GameActions::SimpleAction::Of<&RevivePermissionProvider::HandleReviveRequested>(this));
}

void RevivePermissionProvider::RequestRevive() {
  OnReviveRequested.Raise();
}

void RevivePermissionProvider::GrantRevive() {
  OnReviveGranted.Raise();
}

// Without a provider the request is treated like a bypass, so a scene that leaves the field unset
// still grants revives.
void RevivePermissionProvider::HandleReviveRequested() {
  AbstractAdsProvider* provider = adsProvider.Get();
  if (bypassAdsProvider || provider == nullptr) {
    StartRoutine(ReviveNextFrame());
    return;
  }
  Ref<RevivePermissionProvider> self(this);
  provider->ShowRewardedAd([self](AdShowResult result) {
    // The callback may come after this component is gone.
    if (RevivePermissionProvider* p = self.Get()) p->HandleShowResult(result);
  });
}

// Only a finished ad leads to a grant; after a skip or a failure nothing is raised, and the player
// may ask again.
void RevivePermissionProvider::HandleShowResult(AdShowResult result) {
  switch (result) {
    case AdShowResult::Finished:
      Log::Info("The ad was successfully shown.");
      GrantRevive();
      break;
    case AdShowResult::Skipped:
      Log::Info("The ad was skipped before reaching the end.");
      break;
    case AdShowResult::Failed:
      Log::Error("The ad failed to be shown.");
      break;
  }
}

// Waiting for the end of the frame keeps the grant out of the request's own Raise, so every
// request handler has run before the grant handlers do.
Routine RevivePermissionProvider::ReviveNextFrame() {
  co_await WaitEndOfFrame{};
  GrantRevive();
}

}  // namespace pw::outcome
