// Counts the level's spheres and their collection, shows the HUD counter from take-off on
// ("0 / 20"; from the first collection when no take-off came first), and with the last one
// stops the fuel, slows the game to a near stop over about 4.6 s of real time while the
// bloom brightens, then hands over to the level completion. It times the run from the
// first take-off to the last sphere (scaled time) and keeps the level's best time in the
// preferences, "BestTime_<scene>" in milliseconds, replaced only by a faster run.
#pragma once

#include <string>
#include <string_view>

#include "platform/core/TypeRegistry.hpp"

namespace pw::platform::ui {
class TextLabel;
class Image;
}  // namespace pw::platform::ui

namespace pw::pickups {

class GameProgressTracker : public platform::core::Component {
  PW_COMPONENT(GameProgressTracker)
 public:
  /// When not set, found by the names "PickupsCurrent", "PickupsTotal" and "PickupIcon".
  platform::core::Ref<platform::ui::TextLabel> pickupsCurrentText;
  platform::core::Ref<platform::ui::TextLabel> pickupsTotalText;
  platform::core::Ref<platform::ui::Image> pickupIconImage;

  /// Seconds of scaled time the counter takes to fade in.
  static constexpr float COUNTER_FADE_SECONDS = 5;
  /// ... when take-off shows it.
  static constexpr float TAKE_OFF_FADE_SECONDS = 1;
  static constexpr const char* PREF_KEY_BEST_TIME_PREFIX = "BestTime_";

  /// The preferences key of a level's best time (milliseconds): "BestTime_Level1".
  static std::string BestTimeKey(std::string_view scene);
  /// The level's best time in seconds, or a negative number when none is stored.
  static float StoredBestSeconds(std::string_view scene);

  int Collected() const { return _numPickupsCollected; }
  int Total() const { return _numPickupsTotal; }
  /// The level-complete slow-down is running.
  bool IsCompleting() const { return _fadesRunning > 0; }

  virtual void RegisterLevelComplete();

  /// Whether the last sphere has been collected.
  bool IsComplete() const { return _completeSeconds >= 0; }
  /// Scaled seconds from the first take-off to the last sphere (from the level's start
  /// when it completed without a take-off); negative until the level is complete.
  float CompleteSeconds() const { return _completeSeconds; }
  /// The best time stored for this level before this run completed it (negative: none).
  float PreviousBestSeconds() const { return _previousBestSeconds; }
  /// This run's time beat the stored one (or there was none), and replaced it.
  bool IsNewBest() const { return _newBest; }

  static void Describe(platform::core::TypeBuilder<GameProgressTracker>& t);

 protected:
  void OnStart() override;
  void OnDestroy() override;

 private:
  void RegisterPickup();
  void HandleTakeOff();
  void ShowPickupCounter(float seconds);
  void RecordTime();
  platform::core::Routine LevelCompleteFade();

  int _numPickupsCollected = 0;
  int _numPickupsTotal = 0;
  /// The physics step the level ran with before the first of the running fades.
  float _savedFixedDeltaTime = 0;
  int _fadesRunning = 0;
  bool _counterShown = false;
  /// Scaled time of the first take-off; negative before it.
  float _takeOffTime = -1;
  float _startTime = 0;
  float _completeSeconds = -1;
  float _previousBestSeconds = -1;
  bool _newBest = false;
};

}  // namespace pw::pickups
