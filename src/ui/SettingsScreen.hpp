// The settings screen's graphics toggles, and the stored choices they make: when the
// scene starts, a stored full-screen (at the run's first scene only), bloom or film-grain
// choice ("FullScreen", "Bloom", "FilmGrain": 1 on, 0 off) is applied (with none stored the screen
// stays as the platform started it and both effects are as the scene's camera has them), and the
// toggles are set, without reporting, to what is in effect: the quality preset (low, or high for
// any other), full screen, bloom and film grain. A change of a toggle applies and stores its choice
// at once; the quality toggles choose through the scene's MainMenu. The tilt sensitivity slider
// shows and sets the control preferences' full-tilt angle, and the sphere-marker switch the
// preferences key "SphereMarker" (the marker reads it every frame, so it shows or hides at
// once). Each control may be empty. Main thread only.
#pragma once

#include "platform/core/TypeRegistry.hpp"

namespace pw::platform::ui {
class Slider;
class Toggle;
}  // namespace pw::platform::ui

namespace pw::ui {

class SettingsScreen : public platform::core::Component {
  PW_COMPONENT(SettingsScreen)
 public:
  static constexpr const char* PREF_KEY_FULL_SCREEN = "FullScreen";
  static constexpr const char* PREF_KEY_BLOOM = "Bloom";
  static constexpr const char* PREF_KEY_FILM_GRAIN = "FilmGrain";

  platform::core::Ref<platform::ui::Toggle> lowQuality;
  platform::core::Ref<platform::ui::Toggle> highQuality;
  platform::core::Ref<platform::ui::Toggle> fullScreen;
  platform::core::Ref<platform::ui::Toggle> bloom;
  platform::core::Ref<platform::ui::Toggle> filmGrain;
  platform::core::Ref<platform::ui::Toggle> sphereMarker;
  /// Degrees of tilt that steer fully (15..90; smaller is more sensitive).
  platform::core::Ref<platform::ui::Slider> tiltSensitivity;

  /// On: MainMenu.Low (off does nothing: the other quality toggle reports).
  void OnLowQualityChanged(bool activated);
  /// On: MainMenu.High.
  void OnHighQualityChanged(bool activated);
  void OnFullScreenChanged(bool activated);
  void OnBloomChanged(bool activated);
  void OnFilmGrainChanged(bool activated);
  /// Stores "SphereMarker" (1 on, 0 off) and saves.
  void OnSphereMarkerChanged(bool activated);
  /// The control preferences' full-tilt angle, stored and saved (whole degrees, 15..90).
  void OnTiltSensitivityChanged(float degrees);

  static void Describe(platform::core::TypeBuilder<SettingsScreen>& t);

 protected:
  void OnStart() override;
};

}  // namespace pw::ui
