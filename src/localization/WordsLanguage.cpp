// WordsLanguage: the stored code, the words it picks, handed to their writer.
#include "localization/WordsLanguage.hpp"

#include "localization/Languages.hpp"
#include "platform/core/SceneObject.hpp"
#include "platform/ui/TextLabel.hpp"

namespace pw::localization {

PW_DEFINE_COMPONENT(WordsLanguage)

void WordsLanguage::Describe(platform::core::TypeBuilder<WordsLanguage>& t) {
  t.Field("onLanguage", &WordsLanguage::onLanguage).Field("labels", &WordsLanguage::labels);
  DescribeTwelveTexts(t);
}

void WordsLanguage::Hand(bool always) {
  const std::string code = StoredLanguage();
  // The flag is needed because `language` starts empty, which is also a code that picks English:
  // without it, an empty code following an unknown one at the first enable would look already
  // handed over.
  if (!always && _handed && code == language) return;
  const std::string* picked = Pick(code);
  // Leaving `language` untouched here means that going back from an unknown code to the previous
  // one hands nothing over again.
  if (picked == nullptr) return;
  language = code;
  _handed = true;
  platform::core::InvokeAll(onLanguage, platform::core::CallValue{*picked});
  const Language* lang = FindLanguage(code);
  if (lang == nullptr) return;
  const std::string hint(lang->hint);
  if (auto* own = GetComponent<platform::ui::TextLabel>()) own->language = hint;
  for (const auto& label : labels) {
    if (platform::ui::TextLabel* l = label.Get()) l->language = hint;
  }
}

}  // namespace pw::localization
