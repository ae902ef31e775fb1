// LanguageButton: the stored code or the system's language, and two marks.
#include "localization/LanguageButton.hpp"

#include "localization/Languages.hpp"
#include "platform/core/SceneObject.hpp"
#include "platform/core/SystemLocale.hpp"
#include "platform/prefs/PreferencesStore.hpp"

namespace pw::localization {

PW_DEFINE_COMPONENT(LanguageButton)

LanguageButton::Mark LanguageButton::MarkNow() const {
  const platform::prefs::PreferencesStore& store = platform::prefs::PreferencesStore::Current();
  // A stored but empty code counts as a choice of English, since FindLanguage maps it there. An
  // unknown code falls through to the suggestion.
  if (store.HasKey(LANGUAGE_KEY)) {
    if (const Language* chosen = FindLanguage(store.GetString(LANGUAGE_KEY))) {
      return chosen->code == code ? Mark::Current : Mark::None;
    }
  }
  // English is suggested when no preferred locale matches, so a system set to Italian alone marks
  // the "Eng" button.
  const Language* system = LanguageOfLocales(platform::core::SystemLocale::Preferred());
  const Language& suggested = system != nullptr ? *system : English();
  return suggested.code == code ? Mark::Suggested : Mark::None;
}

void LanguageButton::Refresh() {
  const Mark mark = MarkNow();
  // Runs every frame, so SetActive is called only when the state differs. A mark that isn't set is
  // skipped.
  const auto show = [](platform::core::Ref<platform::core::SceneObject>& object, bool on) {
    if (object && object->ActiveSelf() != on) object->SetActive(on);
  };
  show(currentMark, mark == Mark::Current);
  show(suggestedMark, mark == Mark::Suggested);
}

}  // namespace pw::localization
