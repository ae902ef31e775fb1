// Makes a text pulse: once per physics step its colour alpha follows a triangle wave of
// the scaled time, 0 to 2 and back over 4 s. Drawn opacity saturates at 1, so the text is
// fully visible for about half of each period and fades out and in over a second at each
// end. With the game paused there are no physics steps and the text keeps its alpha.
#pragma once

#include "platform/core/TypeRegistry.hpp"

namespace pw::platform::ui {
class TextLabel;
}

namespace pw::ui {

class TextFade : public platform::core::Component {
  PW_COMPONENT(TextFade)
 public:
  /// The text on this object, found when the component starts.
  platform::core::Ref<platform::ui::TextLabel> txt;

 protected:
  void OnStart() override;
  void OnFixedUpdate() override;
};

}  // namespace pw::ui
