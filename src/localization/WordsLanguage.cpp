// WordsLanguage: the stored code, the words it picks, handed to their writer.
#include "localization/WordsLanguage.hpp"

#include "localization/Languages.hpp"
#include "platform/core/SceneObject.hpp"
#include "platform/ui/TextLabel.hpp"

namespace pw::localization {

PW_DEFINE_COMPONENT(WordsLanguage)

void WordsLanguage::Describe(platform::core::TypeBuilder<WordsLanguage>& t) {
  t.Field("onLanguage", &WordsLanguage::onLanguage)
      .Field("labels", &WordsLanguage::labels)
      .Field("textRu", &WordsLanguage::textRu)
      .Field("textUk", &WordsLanguage::textUk)
      .Field("textEng", &WordsLanguage::textEng)
      .Field("textFr", &WordsLanguage::textFr)
      .Field("textEsp", &WordsLanguage::textEsp)
      .Field("textPol", &WordsLanguage::textPol)
      .Field("textGe", &WordsLanguage::textGe)
      .Field("textPr", &WordsLanguage::textPr)
      .Field("textInd", &WordsLanguage::textInd)
      .Field("textKr", &WordsLanguage::textKr)
      .Field("textJp", &WordsLanguage::textJp)
      .Field("textCh", &WordsLanguage::textCh);
}

const std::string* WordsLanguage::Pick(const std::string& code) const {
  if (code.empty() || code == "Eng") return &textEng;
  if (code == "Ru") return &textRu;
  if (code == "Fr") return &textFr;
  if (code == "Esp") return &textEsp;
  if (code == "Uk") return &textUk;
  if (code == "Pol") return &textPol;
  if (code == "Ch") return &textCh;
  if (code == "Ge") return &textGe;
  if (code == "Pr") return &textPr;
  if (code == "Kr") return &textKr;
  if (code == "Jp") return &textJp;
  if (code == "Ind") return &textInd;
  return nullptr;
}

void WordsLanguage::Hand(bool always) {
  const std::string code = StoredLanguage();
  if (!always && _handed && code == language) return;
  const std::string* picked = Pick(code);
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
