// The platform's own panels (the ad card, the leaderboard card, the toasts) in the game's
// twelve languages. Each PanelWord holds one English text of theirs and its translations;
// while a PanelWordsLanguage is on (one in every scene, beside its PanelWords), the panels
// show the words of the stored "Language", with its language hint. Words it has no
// entry for, an empty translation and a code outside the twelve stay English.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "localization/TwelveTexts.hpp"
#include "platform/core/TypeRegistry.hpp"

namespace pw::platform::ui {
struct PanelWords;
}

namespace pw::localization {

class PanelWord : public platform::core::Component, public TwelveTexts {
  PW_COMPONENT(PanelWord)
 public:
  /// The words as the panel writes them; "{}" where it puts a number.
  std::string english;

  static void Describe(platform::core::TypeBuilder<PanelWord>& t);
};

class PanelWordsLanguage : public platform::core::Component {
  PW_COMPONENT(PanelWordsLanguage)
 public:
  /// The translation of the English words in the stored language, from the PanelWords
  /// on this object, or nullopt.
  std::optional<platform::ui::PanelWords> Translate(std::string_view english) const;

  static void Describe(platform::core::TypeBuilder<PanelWordsLanguage>& t);

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace pw::localization
