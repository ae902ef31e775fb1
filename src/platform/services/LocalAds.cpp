/*
 * Runs rewarded ads on a list of real-time timers and on the hooks of a card placed on the canvas.
 * Initialisation and loading queue a timer that Poll fires; showing changes the state at once and
 * sends its events through PostOrRun. Deferred callbacks hold the ad by weak pointer, so an ad
 * that has been released gets no more events. Each ad keeps a reference to its LocalAds, which
 * must outlive it.
 */
#include "platform/services/LocalAds.hpp"

#include "platform/core/Log.hpp"
#include "platform/core/Time.hpp"
#include "platform/services/RecordingServices.hpp"
#include "platform/services/ServiceCards.hpp"
#include "platform/services/Services.hpp"
#include "platform/services/WallClock.hpp"

namespace pw::platform::services {

using core::Time;

namespace {

// weak_from_this needs an ad owned by a shared_ptr, as DoCreateRewardedAd makes it; otherwise the
// pointer is empty and the callbacks do nothing.
class LocalRewardedAd : public RewardedAd, public std::enable_shared_from_this<LocalRewardedAd> {
 public:
  LocalRewardedAd(std::string adUnitId, LocalAds& service)
      : RewardedAd(std::move(adUnitId)), _service(service) {}

 protected:
  void DoLoad() override {
    if (State() == AdState::Showing) {
      Later([](LocalRewardedAd& ad) { ad.failedToLoad.Invoke("the ad is showing"); });
      return;
    }
    SetState(AdState::Loading);
    // The outcome is fixed when the load starts, not when its timer fires.
    const bool fill = _service.Settings().fill;
    std::weak_ptr<LocalRewardedAd> weak = weak_from_this();
    _service.After(_service.Settings().loadSeconds, [weak, fill] {
      auto ad = weak.lock();
      // If two loads are queued, the first timer ends the Loading state and the second stops here,
      // so one result is raised.
      if (!ad || ad->State() != AdState::Loading) return;
      if (fill) {
        ad->SetState(AdState::Loaded);
        ad->loaded.Invoke();
      } else {
        ad->SetState(AdState::Unloaded);
        ad->failedToLoad.Invoke("No fill: the stand-in ad service has no ad for \"" +
                                ad->AdUnitId() + "\"");
      }
    });
  }

  void DoShow() override {
    if (State() != AdState::Loaded) {
      Later(
          [](LocalRewardedAd& ad) { ad.failedToShow.Invoke("Show failed: the ad is not loaded"); });
      return;
    }
    Services* services = Services::Current();
    core::SceneObject* cardObject = services ? services->ShowOnCanvas(AdCard::PREFAB) : nullptr;
    AdCard* card = cardObject ? cardObject->GetComponent<AdCard>() : nullptr;
    if (card == nullptr) {
      // The loaded ad is used up by the failed attempt: another load has to come before the next
      // show.
      SetState(AdState::Unloaded);
      Later([](LocalRewardedAd& ad) {
        ad.failedToShow.Invoke("Show failed: there is no canvas to show the ad on");
      });
      return;
    }
    SetState(AdState::Showing);
    std::weak_ptr<LocalRewardedAd> weak = weak_from_this();
    AdCard::Hooks hooks;
    hooks.clicked = [weak] {
      PostOrRun([weak] {
        if (auto ad = weak.lock()) ad->clicked.Invoke();
      });
    };
    // A copy, so the reward text stays valid inside the closed hook whatever happens to the
    // service's settings.
    const AdStandInSettings settings = _service.Settings();
    LocalAds* service = &_service;
    hooks.closed = [weak, settings](bool rewarded) {
      PostOrRun([weak, settings, rewarded] {
        auto ad = weak.lock();
        if (!ad) return;
        // The state changes before the listeners run, so one that starts a new load from its
        // callback does not have Loading overwritten. The reward is raised before closed.
        ad->SetState(AdState::Unloaded);
        if (rewarded) ad->userRewarded.Invoke(settings.rewardType, settings.rewardAmount);
        ad->closed.Invoke();
      });
    };
    card->Begin(settings.countdownSeconds, std::move(hooks));
    Later([service](LocalRewardedAd& ad) {
      ad.shown.Invoke();
      nlohmann::json record = {
          {"adUnitId", ad.AdUnitId()}, {"network", "desktop stand-in"},
          {"format", "rewarded"},      {"revenue", 0},
          {"currency", "USD"},         {"timestamp", WallClock::NowUnixSeconds()}};
      service->impression.Invoke(ad.AdUnitId(), record);
    });
  }

 private:
  /// Raises an event at the next frame's start, while the ad still exists.
  void Later(std::function<void(LocalRewardedAd&)> raise) {
    std::weak_ptr<LocalRewardedAd> weak = weak_from_this();
    PostOrRun([weak, raise = std::move(raise)] {
      if (auto ad = weak.lock()) raise(*ad);
    });
  }

  LocalAds& _service;
};

}  // namespace

void LocalAds::After(float seconds, std::function<void()> call) {
  _timers.push_back({Time::RealTimeExact() + seconds, std::move(call)});
}

void LocalAds::Poll() {
  const double now = Time::RealTimeExact() + Time::DUE_TOLERANCE;
  // Due calls are moved out before they run, because a call may use After and grow _timers. A
  // timer added that way waits for the next Poll, even with a delay of 0. Calls run in the order
  // they were queued, not by due time.
  std::vector<Timer> due;
  std::erase_if(_timers, [&](Timer& t) {
    if (t.due > now) return false;
    due.push_back(std::move(t));
    return true;
  });
  for (Timer& t : due) t.call();
}

void LocalAds::DoInitialize(const std::string& gameId, InitDone done) {
  // An empty id also waits out initSeconds before its failure is reported.
  const bool ok = !gameId.empty();
  After(_settings.initSeconds, [done = std::move(done), ok] {
    done(ok, ok ? "" : "the game id is empty: set adGameId in content/services.json");
  });
}

std::shared_ptr<RewardedAd> LocalAds::DoCreateRewardedAd(const std::string& adUnitId) {
  return std::make_shared<LocalRewardedAd>(adUnitId, *this);
}

}  // namespace pw::platform::services
