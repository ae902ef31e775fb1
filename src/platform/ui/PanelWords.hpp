// The words of the platform's own panels (the ad card, the leaderboard card, the toasts),
// written in English. The game hands over a translator for its languages; without one,
// and for words it does not know, they stay as written. Main thread only.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace pw::platform::core {
class SceneObject;
}

namespace pw::platform::ui {

class TextLabel;

struct PanelWords {
  std::string text;
  /// The label's language hint for them ("ja"), or empty to leave it.
  std::string language;
};

/// Given the English words, their translation, or nullopt to keep them.
using PanelTranslator = std::function<std::optional<PanelWords>(std::string_view english)>;

/// The running game's translator (an empty one: none).
void SetPanelTranslator(PanelTranslator translator);

/// The words in the current language; "{}" in them stands for value.
PanelWords TranslatePanelWords(std::string_view english, std::string_view value = {});

/// Shows the words on the label in the current language, with their language hint.
void ShowPanelWords(TextLabel& label, std::string_view english, std::string_view value = {});

/// Every label under root (a panel just shown) in the current language: its text is read
/// as the English words.
void TranslatePanel(core::SceneObject& root);

}  // namespace pw::platform::ui
