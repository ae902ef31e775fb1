// PanelWordsLanguage: the stored code, the panel words it picks, handed to the platform.
#include "localization/PanelWordsLanguage.hpp"

#include <vector>

#include "localization/Languages.hpp"
#include "platform/core/SceneObject.hpp"
#include "platform/ui/PanelWords.hpp"

namespace pw::localization {

PW_DEFINE_COMPONENT(PanelWord)
PW_DEFINE_COMPONENT(PanelWordsLanguage)

void PanelWord::Describe(platform::core::TypeBuilder<PanelWord>& t) {
  t.Field("english", &PanelWord::english);
  DescribeTwelveTexts(t);
}

// No fields to register: the words come from the PanelWord components on the same object, looked
// up at each call.
void PanelWordsLanguage::Describe(platform::core::TypeBuilder<PanelWordsLanguage>& /*t*/) {}

// One stored code drives both lookups, so the hint always belongs to the language of the text. The
// scan stops at the first entry whose English text is exactly equal: with two entries for the same
// words, an empty translation in the first gives nullopt and the second is not tried.
std::optional<platform::ui::PanelWords> PanelWordsLanguage::Translate(
    std::string_view english) const {
  const std::string code = StoredLanguage();
  const Language* language = FindLanguage(code);
  if (language == nullptr) return std::nullopt;
  std::vector<PanelWord*> words;
  Owner().GetComponents(words);
  for (const PanelWord* word : words) {
    if (word->english != english) continue;
    const std::string* picked = word->Pick(code);
    if (picked == nullptr || picked->empty()) return std::nullopt;
    return platform::ui::PanelWords{*picked, std::string(language->hint)};
  }
  return std::nullopt;
}

void PanelWordsLanguage::OnEnable() {
  // The platform keeps this function after the call returns, so it holds a Ref rather than a bare
  // pointer; once the component is gone it answers nullopt.
  platform::core::Ref<PanelWordsLanguage> self(this);
  platform::ui::SetPanelTranslator(
      [self](std::string_view english) -> std::optional<platform::ui::PanelWords> {
        const PanelWordsLanguage* me = self.Get();
        return me != nullptr ? me->Translate(english) : std::nullopt;
      });
}

void PanelWordsLanguage::OnDisable() {
  platform::ui::SetPanelTranslator({});
}

}  // namespace pw::localization
