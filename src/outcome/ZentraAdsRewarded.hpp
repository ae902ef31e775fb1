// A rewarded ad, on its own: when it starts it initialises the ad service, creates one
// rewarded ad for its unit and loads it; ShowAd() (a "watch an ad" control) shows it once
// loaded, and every closing loads the next. Every event of the ad is written to the log.
// The reward grants nothing in the game and revives do not go through it.
// Its handlers hold only a Ref to it and are unsubscribed while it is disabled, so an ad
// event after it is gone reaches nothing.
#pragma once

#include <memory>
#include <string>

#include "platform/core/TypeRegistry.hpp"
#include "platform/services/AdMediation.hpp"

namespace pw::outcome {

class ZentraAdsRewarded : public platform::core::Component {
  PW_COMPONENT(ZentraAdsRewarded)
 public:
  std::string adUnitId = "Rewarded_Android";
  /// The game's id at the ad service; empty: adGameId of content/services.json.
  std::string gameId;

  /// Starts the service's initialisation; a second call while it runs or after it
  /// succeeded is ignored.
  void InitServices();
  /// Creates the ad and subscribes the handlers.
  void SetupAd();
  /// Shows the ad when it is loaded; otherwise nothing.
  void ShowAd();

  const std::shared_ptr<platform::services::RewardedAd>& Ad() const { return ad; }

  static void Describe(platform::core::TypeBuilder<ZentraAdsRewarded>& t) {
    t.Field("adUnitId", &ZentraAdsRewarded::adUnitId)
        .Field("gameId", &ZentraAdsRewarded::gameId)
        .Method<&ZentraAdsRewarded::InitServices>("InitServices")
        .Method<&ZentraAdsRewarded::ShowAd>("ShowAd");
  }

 protected:
  void OnStart() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void InitializationComplete();
  void InitializationFailed(const std::string& message);
  void AdLoaded();
  void AdFailedLoad(const std::string& message);
  void AdShown();
  void AdClosed();
  void AdClicked();
  void AdFailedShow(const std::string& message);
  void ImpressionEvent(const std::string& adUnit, const nlohmann::json& data);
  void UserRewarded(const std::string& type, const std::string& amount);

  void Subscribe();
  void Unsubscribe();

  std::shared_ptr<platform::services::RewardedAd> ad;
  enum class Init { None, Running, Done };
  Init _init = Init::None;
  bool _subscribed = false;
  struct Ids {
    int loaded = 0, failedLoad = 0, shown = 0, failedShow = 0, closed = 0, clicked = 0,
        rewarded = 0, impression = 0;
  } _ids;
};

}  // namespace pw::outcome
