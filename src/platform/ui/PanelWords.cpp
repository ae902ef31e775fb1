/*
 * Looks up English panel text through one installed translator, falls back to the English itself,
 * fills in a value and puts the result on labels. The translator sits in a process-state slot read
 * at each lookup, so replacing it changes later lookups but not labels already filled.
 */
#include "platform/ui/PanelWords.hpp"

#include <vector>

#include "platform/core/ProcessState.hpp"
#include "platform/core/SceneObject.hpp"
#include "platform/ui/TextLabel.hpp"

namespace pw::platform::ui {

namespace {
struct TranslatorSlot {
  PanelTranslator translator;
};
}  // namespace

void SetPanelTranslator(PanelTranslator translator) {
  core::ProcessState::Slot<TranslatorSlot>().translator = std::move(translator);
}

PanelWords TranslatePanelWords(std::string_view english, std::string_view value) {
  const PanelTranslator& translator = core::ProcessState::Slot<TranslatorSlot>().translator;
  std::optional<PanelWords> words;
  if (translator) words = translator(english);
  if (!words) words = PanelWords{std::string(english), {}};
  // Filled after the lookup, so the translator sees the pattern and may move the gap: "Rank {}"
  // with value 7 gives "Rank 7". Only the first "{}" is replaced; an empty value removes it.
  if (const std::size_t at = words->text.find("{}"); at != std::string::npos) {
    words->text.replace(at, 2, value);
  }
  return *words;
}

void ShowPanelWords(TextLabel& label, std::string_view english, std::string_view value) {
  PanelWords words = TranslatePanelWords(english, value);
  if (!words.language.empty()) label.language = std::move(words.language);
  label.SetText(std::move(words.text));
}

void TranslatePanel(core::SceneObject& root) {
  std::vector<TextLabel*> labels;
  root.GetComponentsInChildren(labels, true);
  for (TextLabel* label : labels) {
    if (label->Text().empty()) continue;
    const std::string english = label->Text();
    ShowPanelWords(*label, english);
  }
}

}  // namespace pw::platform::ui
