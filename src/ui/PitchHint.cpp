// Picking the pitch words.
#include "ui/PitchHint.hpp"

#include "flight/ControlsPrefs.hpp"
#include "platform/ui/TextLabel.hpp"

namespace pw::ui {

// Picks one of two wordings by the pitch setting, on each update, and writes the label only when
// its text differs.
PW_DEFINE_COMPONENT(PitchHint)

void PitchHint::Show() {
  auto* label = GetComponent<platform::ui::TextLabel>();
  if (label == nullptr) return;
  const std::string& want = flight::ControlsPrefs::IsInversePitch() ? invertedWords : words;
  if (label->Text() != want) label->SetText(want);
}

}  // namespace pw::ui
