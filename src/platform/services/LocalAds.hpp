// The desktop's stand-in for the ad mediation service: no network, but every step of a
// real one. Initialisation completes after a short real-time delay (and fails when the
// game id is empty); a load completes after its delay, or fails with "no fill", as
// content/services.json says; showing puts the AdCard prefab over the canvas and raises
// the shown and impression events; the card's body counts as a click, and its close
// button, which unlocks when the countdown ends, earns the reward and closes the ad.
// Main thread only.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/services/AdMediation.hpp"
#include "platform/services/ServicesConfig.hpp"

namespace pw::platform::services {

class LocalAds : public AdMediation {
 public:
  explicit LocalAds(AdStandInSettings settings) : _settings(std::move(settings)) {}

  const AdStandInSettings& Settings() const { return _settings; }
  /// Runs the call once this many real seconds have passed (at a frame's start).
  void After(float seconds, std::function<void()> call);
  void Poll() override;

 protected:
  void DoInitialize(const std::string& gameId, InitDone done) override;
  std::shared_ptr<RewardedAd> DoCreateRewardedAd(const std::string& adUnitId) override;

 private:
  struct Timer {
    double due;
    std::function<void()> call;
  };
  AdStandInSettings _settings;
  std::vector<Timer> _timers;
};

}  // namespace pw::platform::services
