// Makes a bar show a slider's value, the way a fill does: the bar's right edge (its
// anchorMax.x, inside the slider's rectangle) sits at the value's place from the left
// end. UpdateFill goes first in the slider's onValueChanged calls, so later calls see
// the bar already moved; it also runs when the component starts.
#pragma once

#include "platform/core/TypeRegistry.hpp"

namespace pw::platform::ui {
class RectTransform;
}

namespace pw::ui {

class SliderFill : public platform::core::Component {
  PW_COMPONENT(SliderFill)
 public:
  /// The bar; a child of the slider's object with anchorMin.x = 0.
  platform::core::Ref<platform::ui::RectTransform> fillRect;

  /// Moves the bar's right edge to the value of the slider on this object.
  void UpdateFill();

  static void Describe(platform::core::TypeBuilder<SliderFill>& t);

 protected:
  void OnStart() override { UpdateFill(); }
};

}  // namespace pw::ui
