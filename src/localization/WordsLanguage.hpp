// The words of a label that a component writes from code (the pitch hint, the level-complete
// banner's time and count, the crash line, the marker's metres) in the game's twelve
// languages. When it is switched on, and at each physics step after the stored "Language"
// changes, it hands the words of the stored language to that component through its scene
// calls (`onLanguage`, each getting the words, as "PitchHint.SetWords" does), and gives the
// labels it names, and the label on its own object, the language's hint (Japanese kanji in
// their Japanese forms, the Hindi and Korean fonts). A code outside the twelve leaves the
// words as they are. The words may hold "{}" where the component puts its number. Main
// thread only.
#pragma once

#include <string>
#include <vector>

#include "localization/TwelveTexts.hpp"
#include "platform/core/TypeRegistry.hpp"

namespace pw::platform::ui {
class TextLabel;
}

namespace pw::localization {

class WordsLanguage : public platform::core::Component, public TwelveTexts {
  PW_COMPONENT(WordsLanguage)
 public:
  /// The code handed over last ("" before the first time).
  std::string language;
  /// Each gets the words of the stored language.
  platform::core::SceneCalls onLanguage;
  /// The labels that show the words (besides one on this object), for their language hint.
  std::vector<platform::core::Ref<platform::ui::TextLabel>> labels;

  static void Describe(platform::core::TypeBuilder<WordsLanguage>& t);

 protected:
  void OnEnable() override { Hand(true); }
  void OnFixedUpdate() override { Hand(false); }

 private:
  /// Hands the words over when the code changed since the last time, or always.
  void Hand(bool always);
  bool _handed = false;
};

}  // namespace pw::localization
