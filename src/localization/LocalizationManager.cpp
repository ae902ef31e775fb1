// LocalizationManager: a string write and a save.
#include "localization/LocalizationManager.hpp"

#include "localization/Languages.hpp"
#include "platform/prefs/PreferencesStore.hpp"

namespace pw::localization {

PW_DEFINE_COMPONENT(LocalizationManager)

void LocalizationManager::Choose(std::string_view code) {
  platform::prefs::PreferencesStore& store = platform::prefs::PreferencesStore::Current();
  store.SetString(LANGUAGE_KEY, code);
  // A failed save is the store's warning; the choice stays in memory for the next save.
  store.Save();
}

}  // namespace pw::localization
