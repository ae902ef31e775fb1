// Counts the level's spheres and their collection, shows the HUD counter from the first
// collection on, and with the last one stops the fuel, slows the game to a near stop over
// about 4.6 s of real time while the bloom brightens, then hands over to the level
// completion.
#pragma once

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

  int Collected() const { return _numPickupsCollected; }
  int Total() const { return _numPickupsTotal; }

  virtual void RegisterLevelComplete();

  static void Describe(platform::core::TypeBuilder<GameProgressTracker>& t);

 protected:
  void OnStart() override;
  void OnDestroy() override;

 private:
  void RegisterPickup();
  void ShowPickupCounter();
  platform::core::Routine LevelCompleteFade();

  int _numPickupsCollected = 0;
  int _numPickupsTotal = 0;
  /// The physics step the level ran with before the first of the running fades.
  float _savedFixedDeltaTime = 0;
  int _fadesRunning = 0;
};

}  // namespace pw::pickups
