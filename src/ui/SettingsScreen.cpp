// SettingsScreen: the graphics choices, stored and applied.
#include "ui/SettingsScreen.hpp"

#include "flight/ControlsPrefs.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/ProcessState.hpp"
#include "platform/core/Scene.hpp"
#include "platform/core/SceneObject.hpp"
#include "platform/prefs/PreferencesStore.hpp"
#include "platform/render/QualitySettings.hpp"
#include "platform/render/Screen.hpp"
#include "platform/ui/Slider.hpp"
#include "platform/ui/Toggle.hpp"
#include "ui/MainMenu.hpp"
#include "ui/SphereMarker.hpp"

namespace pw::ui {

using namespace platform::core;
using platform::prefs::PreferencesStore;
using platform::render::QualitySettings;
using platform::render::Screen;
using platform::ui::Slider;
using platform::ui::Toggle;

// Applies the stored graphics choices when the scene starts, sets the controls to match, and then
// handles each change the player makes. Quality picks go through the scene's MainMenu and the tilt
// angle through the control preferences; the other choices are written here as 1 or 0. OnStart
// applies before it fills the controls, because several of them show the value in force and not
// the stored one.
PW_DEFINE_COMPONENT(SettingsScreen)

void SettingsScreen::Describe(TypeBuilder<SettingsScreen>& t) {
  t.Field("lowQuality", &SettingsScreen::lowQuality)
      .Field("highQuality", &SettingsScreen::highQuality)
      .Field("fullScreen", &SettingsScreen::fullScreen)
      .Field("bloom", &SettingsScreen::bloom)
      .Field("filmGrain", &SettingsScreen::filmGrain)
      .Field("sphereMarker", &SettingsScreen::sphereMarker)
      .Field("tiltSensitivity", &SettingsScreen::tiltSensitivity)
      .Method<&SettingsScreen::OnLowQualityChanged>("OnLowQualityChanged")
      .Method<&SettingsScreen::OnHighQualityChanged>("OnHighQualityChanged")
      .Method<&SettingsScreen::OnFullScreenChanged>("OnFullScreenChanged")
      .Method<&SettingsScreen::OnBloomChanged>("OnBloomChanged")
      .Method<&SettingsScreen::OnFilmGrainChanged>("OnFilmGrainChanged")
      .Method<&SettingsScreen::OnSphereMarkerChanged>("OnSphereMarkerChanged")
      .Method<&SettingsScreen::OnTiltSensitivityChanged>("OnTiltSensitivityChanged");
}

namespace {

// A type of its own gives this flag its own slot in the process state, where it outlasts scene
// loads; a field of the component would start at false in every scene.
struct FullScreenApplied {
  bool done = false;
};

// Set without notifying, so that filling the screen does not run the change handlers and store
// choices the player never made.
void Show(const Ref<Toggle>& toggle, bool on) {
  if (Toggle* t = toggle.Get()) t->SetIsOnWithoutNotify(on);
}

// Saved on every change, so a choice does not depend on the game ending normally.
void Store(const char* key, bool on) {
  PreferencesStore& store = PreferencesStore::Current();
  store.SetInt(key, on ? 1 : 0);
  store.Save();
}

}  // namespace

void SettingsScreen::OnStart() {
  const PreferencesStore& store = PreferencesStore::Current();
  // The stored window mode once a run, so F11 in one level is not undone by the next.
  if (bool& applied = ProcessState::Slot<FullScreenApplied>().done;
      !applied && store.HasKey(PREF_KEY_FULL_SCREEN)) {
    Screen::SetFullScreen(store.GetInt(PREF_KEY_FULL_SCREEN) == 1);
    applied = true;
  }
  // Without a stored choice the effects are allowed: the camera's components decide.
  QualitySettings::SetBloomAllowed(!store.HasKey(PREF_KEY_BLOOM) ||
                                   store.GetInt(PREF_KEY_BLOOM) == 1);
  // The key is looked for first because a missing number would not compare equal to 1 and would
  // turn the effect off. No key or a stored 1 allows it; a stored 0 forbids it.
  QualitySettings::SetFilmGrainAllowed(!store.HasKey(PREF_KEY_FILM_GRAIN) ||
                                       store.GetInt(PREF_KEY_FILM_GRAIN) == 1);

  const bool low = QualitySettings::QualityLevel() == QualitySettings::LOW;
  Show(lowQuality, low);
  // Any level other than low shows as high, so exactly one of the pair is on.
  Show(highQuality, !low);
  Show(fullScreen, Screen::FullScreen());
  Show(bloom, QualitySettings::BloomAllowed());
  Show(filmGrain, QualitySettings::FilmGrainAllowed());
  // The marker counts as on until a 0 is stored, hence the default of 1.
  Show(sphereMarker, store.GetInt(SphereMarker::PREF_KEY_SPHERE_MARKER, 1) != 0);
  if (Slider* slider = tiltSensitivity.Get())
    slider->SetValueWithoutNotify(static_cast<float>(flight::ControlsPrefs::TiltFullAngle()));
}

void SettingsScreen::OnLowQualityChanged(bool activated) {
  // A toggle going off is not a pick; only the one going on sets the quality.
  if (!activated) return;
  // MainMenu stores the number and selects the preset together, so the two cannot drift apart
  // here. Without one in the scene the quality stays as it was and an error is logged.
  if (MainMenu* menu = GetScene().FindFirst<MainMenu>()) {
    menu->Low();
  } else {
    Log::Error("SettingsScreen on '" + Owner().Path() + "' finds no MainMenu to set the quality");
  }
}

void SettingsScreen::OnHighQualityChanged(bool activated) {
  if (!activated) return;
  if (MainMenu* menu = GetScene().FindFirst<MainMenu>()) {
    menu->High();
  } else {
    Log::Error("SettingsScreen on '" + Owner().Path() + "' finds no MainMenu to set the quality");
  }
}

void SettingsScreen::OnFullScreenChanged(bool activated) {
  Screen::SetFullScreen(activated);
  Store(PREF_KEY_FULL_SCREEN, activated);
}

void SettingsScreen::OnBloomChanged(bool activated) {
  QualitySettings::SetBloomAllowed(activated);
  Store(PREF_KEY_BLOOM, activated);
}

void SettingsScreen::OnFilmGrainChanged(bool activated) {
  QualitySettings::SetFilmGrainAllowed(activated);
  Store(PREF_KEY_FILM_GRAIN, activated);
}

void SettingsScreen::OnSphereMarkerChanged(bool activated) {
  // Only stored, with nothing applied here; the key is SphereMarker's own, the same one OnStart
  // reads for the toggle.
  Store(SphereMarker::PREF_KEY_SPHERE_MARKER, activated);
}

void SettingsScreen::OnTiltSensitivityChanged(float degrees) {
  // Handed on in degrees as the slider gives it, to the same preferences from which OnStart sets
  // the slider.
  flight::ControlsPrefs::SetTiltFullAngle(degrees);
}

}  // namespace pw::ui
