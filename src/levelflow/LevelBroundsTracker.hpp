// On the aeroplane: counts the level's bounds volumes it is inside (volumes, not colliders:
// the aeroplane's four colliders in one volume are inside one volume; a collider switched
// off or gone while inside no longer holds the volume). Leaving the last one
// abandons the level: a reset sound, the trails off and wiped, the bloom flares, the
// aeroplane goes back to its start pose and the bloom settles. Fuel, spheres and the
// level state are untouched. The fade runs on scaled frame time.
#pragma once

#include <string>
#include <vector>

#include "platform/audio/AudioClip.hpp"
#include "platform/core/TypeRegistry.hpp"

namespace pw::platform::audio {
class AudioSource;
}

namespace pw::levelflow {

class LevelBroundsTracker : public platform::core::Component {
  PW_COMPONENT(LevelBroundsTracker)
 public:
  /// Tag carried by the level's bounds volumes.
  std::string levelBoundsTag;
  platform::audio::AudioClipPtr resetSound;

  int SensorsCount() const { return _currentSensorsCount; }
  /// How often the aeroplane has left the level's bounds (the HUD's flash and line
  /// watch it).
  int AbandonCount() const { return _abandons; }

  static void Describe(platform::core::TypeBuilder<LevelBroundsTracker>& t);

 protected:
  void OnStart() override;
  void OnTriggerEnter(const platform::core::TriggerContact& contact) override;
  void OnTriggerLeave(const platform::core::TriggerContact& contact) override;

 private:
  bool IsBounds(const platform::core::TriggerContact& contact) const;
  void RegisterAbandonedLevel();
  platform::core::Routine FadeRoutine();
  void ResetAirplane();

  /// Counts the volumes that hold at least one live collider of the aeroplane.
  int CountVolumes();

  /// A collider of the aeroplane inside a bounds volume (collider empty when not told).
  struct Inside {
    platform::core::Ref<platform::core::SceneObject> volume;
    platform::core::Ref<platform::core::Component> collider;
    bool told = false;
  };
  std::vector<Inside> _inside;
  int _currentSensorsCount = 0;
  int _abandons = 0;
  platform::core::Ref<platform::audio::AudioSource> _soundSource;
  float _defaultBloomIntensity = 0;
  float _defaultBloomThreshold = 0;
};

/// A button that reloads the level at full speed. RestartAndPlay also presses Play in the
/// reloaded level, so the player flies again without the menu.
class RestartLevelButton : public platform::core::Component {
  PW_COMPONENT(RestartLevelButton)
 public:
  virtual void Restart();
  void RestartAndPlay();
  /// Whether the level now loading should press Play by itself; reading it clears it.
  static bool TakePlayOnLoad();

  static void Describe(platform::core::TypeBuilder<RestartLevelButton>& t) {
    t.Method<&RestartLevelButton::Restart>("Restart").Method<&RestartLevelButton::RestartAndPlay>(
        "RestartAndPlay");
  }
};

}  // namespace pw::levelflow
