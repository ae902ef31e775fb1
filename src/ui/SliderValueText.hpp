// Shows a slider's value on a label beside it, as the player reads it: the value times
// `scale`, rounded to a whole number, then `suffix` ("80%" for a volume of 0.8 with scale
// 100 and suffix "%", "40°" for degrees). The slider is the one on this object; the label
// follows every change, also one made from code, while the object is active.
#pragma once

#include <string>

#include "platform/core/TypeRegistry.hpp"

namespace pw::platform::ui {
class TextLabel;
}

namespace pw::ui {

class SliderValueText : public platform::core::Component {
  PW_COMPONENT(SliderValueText)
 public:
  platform::core::Ref<platform::ui::TextLabel> text;
  float scale = 1;
  std::string suffix;

  /// The words for a value: "80%".
  std::string Words(float value) const;

  static void Describe(platform::core::TypeBuilder<SliderValueText>& t);

 protected:
  void OnEnable() override { Show(); }
  void OnUpdate() override { Show(); }

 private:
  void Show();
};

}  // namespace pw::ui
