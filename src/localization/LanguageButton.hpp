// A button of the language menu: it marks itself when its language is the one stored,
// and, before the player has chosen any (no "Language" key, or a code outside the
// twelve), when its language is the system's (the first of the system's preferred
// languages that the game speaks), as a suggestion one click takes. Nothing is stored
// until the player clicks. Checked every frame, so it follows a click at once, even with
// time standing still.
#pragma once

#include <string>

#include "platform/core/TypeRegistry.hpp"

namespace pw::localization {

class LanguageButton : public platform::core::Component {
  PW_COMPONENT(LanguageButton)
 public:
  /// The language's code ("Jp").
  std::string code;
  /// Shown while this is the stored language.
  platform::core::Ref<platform::core::SceneObject> currentMark;
  /// Shown while nothing is chosen and this is the system's language.
  platform::core::Ref<platform::core::SceneObject> suggestedMark;

  enum class Mark { None, Current, Suggested };
  /// What this button shows for the stored preferences and the system's languages now.
  Mark MarkNow() const;

  static void Describe(platform::core::TypeBuilder<LanguageButton>& t) {
    t.Field("code", &LanguageButton::code)
        .Field("currentMark", &LanguageButton::currentMark)
        .Field("suggestedMark", &LanguageButton::suggestedMark);
  }

 protected:
  void OnEnable() override { Refresh(); }
  void OnUpdate() override { Refresh(); }

 private:
  void Refresh();
};

}  // namespace pw::localization
