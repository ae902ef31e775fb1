// Says which way the pitch keys turn the nose, on a text label of the controls cards:
// "W nose down, S nose up", or the other way round while pitch is inverted (the control
// preferences). Follows a change of the setting while shown. The words are fields; the
// translated words come through SetWords and SetInvertedWords (a WordsLanguage).
#pragma once

#include <string>

#include "platform/core/TypeRegistry.hpp"

namespace pw::ui {

class PitchHint : public platform::core::Component {
  PW_COMPONENT(PitchHint)
 public:
  std::string words = "W nose down, S nose up";
  std::string invertedWords = "W nose up, S nose down";

  void SetWords(const std::string& text) {
    words = text;
    Show();
  }
  void SetInvertedWords(const std::string& text) {
    invertedWords = text;
    Show();
  }

  static void Describe(platform::core::TypeBuilder<PitchHint>& t) {
    t.Field("words", &PitchHint::words)
        .Field("invertedWords", &PitchHint::invertedWords)
        .Method<&PitchHint::SetWords>("SetWords")
        .Method<&PitchHint::SetInvertedWords>("SetInvertedWords");
  }

 protected:
  void OnEnable() override { Show(); }
  void OnUpdate() override { Show(); }

 private:
  void Show();
};

}  // namespace pw::ui
