// SliderFill: the bar's edge.
#include "ui/SliderFill.hpp"

#include "platform/core/SceneObject.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Slider.hpp"

namespace pw::ui {

using platform::ui::RectTransform;
using platform::ui::Slider;

// Copies the normalised value of the slider on the same object into the bar's `anchorMax.x`, at
// start and whenever the registered `UpdateFill` is called; with no slider or no bar it changes
// nothing.
PW_DEFINE_COMPONENT(SliderFill)

void SliderFill::Describe(platform::core::TypeBuilder<SliderFill>& t) {
  t.Field("fillRect", &SliderFill::fillRect).Method<&SliderFill::UpdateFill>("UpdateFill");
}

void SliderFill::UpdateFill() {
  const auto* slider = GetComponent<Slider>();
  RectTransform* bar = fillRect.Get();
  if (slider == nullptr || bar == nullptr) return;
  bar->anchorMax.x = slider->NormalizedValue();
}

}  // namespace pw::ui
