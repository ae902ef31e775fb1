/*
 * Starts the ad service, creates one rewarded ad and keeps it loaded, logging what the service
 * reports. OnStart begins the initialization, whose callback creates the ad, subscribes to its
 * events and requests the first load; after a close or a failed show the next load is requested.
 * Subscriptions follow the component's enabled state and are guarded by one flag, because the ad
 * may appear before or after an enable. Each callback goes through a Ref, so one that arrives
 * after the component is gone does nothing.
 */
#include "outcome/ZentraAdsRewarded.hpp"

#include "platform/core/Log.hpp"
#include "platform/services/Services.hpp"

namespace pw::outcome {

using namespace platform::core;
using platform::services::AdState;
using platform::services::Services;

PW_DEFINE_COMPONENT(ZentraAdsRewarded)

void ZentraAdsRewarded::OnStart() {
  InitServices();
}

void ZentraAdsRewarded::InitServices() {
  // Lets one initialization run at a time and none after a success; a failure sets the state back
  // to None, so a later call can try again.
  if (_init != Init::None) return;
  Services* services = Services::Current();
  if (services == nullptr) {
    Log::Warning("ZentraAdsRewarded: there is no ad service in this run");
    return;
  }
  _init = Init::Running;
  // The scene's own id wins; the service configuration supplies it only when the field is empty.
  const std::string id = gameId.empty() ? services->Config().adGameId : gameId;
  Ref<ZentraAdsRewarded> self(this);
  services->Ads().Initialize(id, [self](bool ok, const std::string& message) {
    ZentraAdsRewarded* me = self.Get();
    if (me == nullptr) return;  // gone while the service started
    if (ok) {
      me->InitializationComplete();
    } else {
      me->InitializationFailed(message);
    }
  });
}

void ZentraAdsRewarded::InitializationComplete() {
  _init = Init::Done;
  // SetupAd subscribes before the load is requested, so an enabled component cannot miss the
  // outcome of that load.
  SetupAd();
  if (ad) ad->Load();
}

void ZentraAdsRewarded::InitializationFailed(const std::string& message) {
  _init = Init::None;
  Log::Info("Initialization Failed: " + platform::services::ValidUtf8(message));
}

void ZentraAdsRewarded::SetupAd() {
  Services* services = Services::Current();
  if (services == nullptr) return;
  // Must come before `ad` is replaced: the stored ids belong to the old ad's events and would be
  // removed from the wrong object afterwards.
  Unsubscribe();
  ad = services->Ads().CreateRewardedAd(adUnitId);
  // Initialization may end while the component is switched off; the subscription then waits for
  // OnEnable.
  if (IsActiveAndEnabled()) Subscribe();
}

void ZentraAdsRewarded::OnEnable() {
  Subscribe();
}

void ZentraAdsRewarded::OnDisable() {
  Unsubscribe();
}

void ZentraAdsRewarded::Subscribe() {
  // OnEnable and SetupAd both come here. The flag stops a second subscription, which would run
  // each handler twice, and the ad test covers an enable before initialization has created one.
  if (_subscribed || !ad) return;
  Services* services = Services::Current();
  if (services == nullptr) return;
  _subscribed = true;
  Ref<ZentraAdsRewarded> self(this);
  // Wraps a member function without parameters into a callback that looks the component up again
  // at each event; `callWith` does the same for handlers that take a message.
  auto call = [self](void (ZentraAdsRewarded::*handler)()) {
    return [self, handler] {
      if (ZentraAdsRewarded* me = self.Get()) (me->*handler)();
    };
  };
  auto callWith = [self](void (ZentraAdsRewarded::*handler)(const std::string&)) {
    return [self, handler](const std::string& message) {
      if (ZentraAdsRewarded* me = self.Get()) (me->*handler)(message);
    };
  };
  _ids.loaded = ad->loaded.Add(call(&ZentraAdsRewarded::AdLoaded));
  _ids.failedLoad = ad->failedToLoad.Add(callWith(&ZentraAdsRewarded::AdFailedLoad));
  _ids.shown = ad->shown.Add(call(&ZentraAdsRewarded::AdShown));
  _ids.failedShow = ad->failedToShow.Add(callWith(&ZentraAdsRewarded::AdFailedShow));
  _ids.closed = ad->closed.Add(call(&ZentraAdsRewarded::AdClosed));
  _ids.clicked = ad->clicked.Add(call(&ZentraAdsRewarded::AdClicked));
  _ids.rewarded = ad->userRewarded.Add([self](const std::string& type, const std::string& amount) {
    if (ZentraAdsRewarded* me = self.Get()) me->UserRewarded(type, amount);
  });
  // Impressions are reported by the service and not by the ad, hence the unit id passed along.
  _ids.impression =
      services->Ads().impression.Add([self](const std::string& unit, const nlohmann::json& data) {
        if (ZentraAdsRewarded* me = self.Get()) me->ImpressionEvent(unit, data);
      });
}

void ZentraAdsRewarded::Unsubscribe() {
  if (!_subscribed) return;
  _subscribed = false;
  if (ad) {
    ad->loaded.Remove(_ids.loaded);
    ad->failedToLoad.Remove(_ids.failedLoad);
    ad->shown.Remove(_ids.shown);
    ad->failedToShow.Remove(_ids.failedShow);
    ad->closed.Remove(_ids.closed);
    ad->clicked.Remove(_ids.clicked);
    ad->userRewarded.Remove(_ids.rewarded);
  }
  // Removed apart from the ad's events, and only if the service still exists, as it may be gone by
  // the time the component is disabled.
  if (Services* services = Services::Current()) services->Ads().impression.Remove(_ids.impression);
  _ids = {};
}

void ZentraAdsRewarded::ShowAd() {
  // A call before the load has finished, or while no ad exists, does nothing and is not remembered
  // for later.
  if (ad && ad->State() == AdState::Loaded) ad->Show();
}

void ZentraAdsRewarded::AdLoaded() {
  Log::Info("Ad loaded");
}

void ZentraAdsRewarded::AdFailedLoad(const std::string& message) {
  Log::Info("Failed to load ad");
  Log::Info(platform::services::ValidUtf8(message));
}

void ZentraAdsRewarded::AdShown() {
  Log::Info("Ad shown!");
}

void ZentraAdsRewarded::AdFailedShow(const std::string& message) {
  Log::Info(platform::services::ValidUtf8(message));
  // The ad that failed is used up: load the next one, as after a closing.
  if (ad) ad->Load();
}

void ZentraAdsRewarded::AdClosed() {
  // A shown ad is used up, so the next one is requested at once to be ready for another ShowAd.
  if (ad) ad->Load();
  Log::Info("Ad has closed");
}

void ZentraAdsRewarded::AdClicked() {
  Log::Info("Ad has been clicked");
}

void ZentraAdsRewarded::ImpressionEvent(const std::string& adUnit, const nlohmann::json& data) {
  Log::Info("Impression event from ad unit id " + platform::services::ValidUtf8(adUnit) + " " +
            platform::services::ImpressionText(data));
}

void ZentraAdsRewarded::UserRewarded(const std::string& type, const std::string& amount) {
  Log::Info("Received reward: type:" + platform::services::ValidUtf8(type) +
            "; amount:" + platform::services::ValidUtf8(amount));
}

}  // namespace pw::outcome
