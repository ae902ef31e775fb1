// TotalSpheres: the prefix of the language read at start and the score read at start.
#include "localization/TotalSpheres.hpp"

#include "localization/Languages.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/SceneObject.hpp"
#include "platform/prefs/PreferencesStore.hpp"
#include "platform/ui/TextLabel.hpp"

namespace pw::localization {

PW_DEFINE_COMPONENT(TotalSpheres)

void TotalSpheres::Describe(platform::core::TypeBuilder<TotalSpheres>& t) {
  // The score and the code are not scene fields, since OnStart overwrites both.
  t.Field("text", &TotalSpheres::text);
}

// Both values are read before the label is tested, so they are filled in even when the component
// switches itself off. A missing score counts as 0.
void TotalSpheres::OnStart() {
  highScore = platform::prefs::PreferencesStore::Current().GetInt(SPHERE_KEY, 0);
  language = StoredLanguage();
  if (!text) {
    platform::core::Log::Error("TotalSpheres on '" + Owner().Path() +
                               "': no score label set in 'text'; switched off");
    SetEnabled(false);
    return;
  }
  Show();
}

void TotalSpheres::OnFixedUpdate() {
  Show();
}

void TotalSpheres::Show() {
  if (!text) return;
  const Language* lang = FindLanguage(language);
  if (lang == nullptr) return;
  // The text is built anew on each call from the values kept at start: the prefix "TOTAL SCORE: "
  // and a highScore of 42 give "TOTAL SCORE: 42".
  std::string words(lang->scorePrefix);
  words += std::to_string(highScore);
  text->SetText(std::move(words));
  if (text->language != lang->hint) text->language = lang->hint;
}

}  // namespace pw::localization
