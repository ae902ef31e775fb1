// Owns the revive events. A request is granted at the end of the frame, or, with an ads
// provider and no bypass, only once a rewarded ad was watched to its end.
#pragma once

#include "events/GameActions.hpp"
#include "outcome/AbstractAdsProvider.hpp"
#include "platform/core/StaticEvent.hpp"
#include "platform/core/TypeRegistry.hpp"

namespace pw::outcome {

class RevivePermissionProvider : public platform::core::Component {
  PW_COMPONENT(RevivePermissionProvider)
 public:
  using Event =
      platform::core::StaticEvent<events::GameActions::SimpleAction, RevivePermissionProvider>;
  /// The player asked for a revive.
  static inline Event OnReviveRequested{"OnReviveRequested"};
  /// The revive is granted: the run goes on.
  static inline Event OnReviveGranted{"OnReviveGranted"};

  /// Grant every request at the end of the frame, without asking a provider.
  bool bypassAdsProvider = false;
  platform::core::Ref<AbstractAdsProvider> adsProvider;

  /// What the fail menu's revive control calls.
  virtual void RequestRevive();
  virtual void GrantRevive();

  static void Describe(platform::core::TypeBuilder<RevivePermissionProvider>& t) {
    t.Field("bypassAdsProvider", &RevivePermissionProvider::bypassAdsProvider)
        .Field("adsProvider", &RevivePermissionProvider::adsProvider)
        .Method<&RevivePermissionProvider::RequestRevive>("RequestRevive")
        .Method<&RevivePermissionProvider::GrantRevive>("GrantRevive");
  }

 protected:
  void OnEnable() override;
  void OnDisable() override;
  virtual void HandleReviveRequested();
  void HandleShowResult(AdShowResult result);

 private:
  platform::core::Routine ReviveNextFrame();
};

}  // namespace pw::outcome
