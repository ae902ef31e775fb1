// MainMenu: storing and restoring the graphics quality.
#include "ui/MainMenu.hpp"

#include "platform/core/Log.hpp"
#include "platform/prefs/PreferencesStore.hpp"
#include "platform/render/QualitySettings.hpp"

namespace pw::ui {

using platform::core::Log;
using platform::prefs::PreferencesStore;
using platform::render::QualitySettings;

// Turns a menu pick into a stored number and a selected preset. Low and High both go through
// Choose, and OnStart maps the stored number back to its preset.
PW_DEFINE_COMPONENT(MainMenu)

namespace {
void Choose(int stored, int preset) {
  PreferencesStore& store = PreferencesStore::Current();
  store.SetInt(MainMenu::PREF_KEY_QUALITY, stored);
  store.Save();  // the player's choice survives a crash
  QualitySettings::SetQualityLevel(preset);
}
}  // namespace

void MainMenu::OnStart() {
  const int stored = PreferencesStore::Current().GetInt(PREF_KEY_QUALITY);
  // The stored numbers are kept apart from the preset constants, so this mapping must pair them as
  // Low and High do, or a restart would select another preset than the one picked.
  if (stored == QUALITY_LOW) QualitySettings::SetQualityLevel(QualitySettings::LOW);
  if (stored == QUALITY_HIGH) QualitySettings::SetQualityLevel(QualitySettings::HIGH);
}

void MainMenu::Low() {
  Choose(QUALITY_LOW, QualitySettings::LOW);
  Log::Info("Changed Quality, low");
}

void MainMenu::High() {
  Choose(QUALITY_HIGH, QualitySettings::HIGH);
  Log::Info("Changed Quality, high");
}

}  // namespace pw::ui
