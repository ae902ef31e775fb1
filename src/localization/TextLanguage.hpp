// A label in the game's twelve languages: it holds the label's text in each and, once per
// physics step (and when it starts or is switched on again, so no frame shows the
// scene's English or an earlier choice), shows the one for the stored "Language" code, setting the
// label's language hint with it (Japanese kanji in their Japanese forms, Chinese in the Chinese
// ones; the Hindi and Korean fonts). A missing code is English; a code outside the twelve leaves
// the label as it is. An unchanged text costs nothing: the label keeps its version and
// the canvas its bitmap. While time stands still (pause, the end of a failed run) there
// are no physics steps, so a language chosen then shows when time runs again.
#pragma once

#include <string>

#include "localization/TwelveTexts.hpp"
#include "platform/core/TypeRegistry.hpp"

namespace pw::platform::ui {
class TextLabel;
}

namespace pw::localization {

class TextLanguage : public platform::core::Component, public TwelveTexts {
  PW_COMPONENT(TextLanguage)
 public:
  /// The code read at the last update.
  std::string language;
  /// The label on the same object, found when the component starts.
  platform::core::Ref<platform::ui::TextLabel> text;

  static void Describe(platform::core::TypeBuilder<TextLanguage>& t);

 protected:
  void OnStart() override;
  void OnEnable() override;
  void OnFixedUpdate() override;

 private:
  void Show();
};

}  // namespace pw::localization
