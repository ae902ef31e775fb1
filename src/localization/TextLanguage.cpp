// TextLanguage: the stored code, the field it picks, the label.
#include "localization/TextLanguage.hpp"

#include "localization/Languages.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/SceneObject.hpp"
#include "platform/ui/TextLabel.hpp"

namespace pw::localization {

PW_DEFINE_COMPONENT(TextLanguage)

void TextLanguage::Describe(platform::core::TypeBuilder<TextLanguage>& t) {
  DescribeTwelveTexts(t);
}

void TextLanguage::OnStart() {
  text =
      platform::core::Ref<platform::ui::TextLabel>(Owner().GetComponent<platform::ui::TextLabel>());
  if (!text) {
    platform::core::Log::Error("TextLanguage on '" + Owner().Path() +
                               "': the object has no TextLabel to translate; switched off");
    SetEnabled(false);
    return;
  }
  Show();
}

void TextLanguage::OnEnable() {
  // The first enable comes before Start, which finds the label.
  Show();
}

void TextLanguage::OnFixedUpdate() {
  Show();
}

void TextLanguage::Show() {
  if (!text) return;
  language = StoredLanguage();
  const std::string* picked = Pick(language);
  if (picked == nullptr) return;
  // Shown again every step: a copy of a text that has not changed would cost an
  // allocation each time.
  if (text->Text() != *picked) text->SetText(*picked);
  const Language* lang = FindLanguage(language);
  if (lang != nullptr && text->language != lang->hint) text->language = lang->hint;
}

}  // namespace pw::localization
