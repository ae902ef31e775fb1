// SliderValueText: the value in words.
#include "ui/SliderValueText.hpp"

#include <algorithm>
#include <cmath>

#include "platform/core/SceneObject.hpp"
#include "platform/ui/Slider.hpp"
#include "platform/ui/TextLabel.hpp"

namespace pw::ui {

// Reads the slider on this object when enabled and again every frame, so a change made from code
// needs no callback to reach the label.
PW_DEFINE_COMPONENT(SliderValueText)

void SliderValueText::Describe(platform::core::TypeBuilder<SliderValueText>& t) {
  t.Field("text", &SliderValueText::text)
      .Field("scale", &SliderValueText::scale)
      .Field("suffix", &SliderValueText::suffix);
}

std::string SliderValueText::Words(float value) const {
  // Halves round away from zero. A volume of 0.8 with scale 100 is a hair above 80 once widened to
  // double, and rounds to 80.
  const double shown = std::round(static_cast<double>(value) * static_cast<double>(scale));
  // Whatever the scale, a number the label can hold: no "-0", no "nan".
  const long long whole =
      std::isfinite(shown) ? static_cast<long long>(std::clamp(shown, -1e15, 1e15)) : 0;
  return std::to_string(whole) + suffix;
}

void SliderValueText::Show() {
  const auto* slider = GetComponent<platform::ui::Slider>();
  platform::ui::TextLabel* label = text.Get();
  if (slider == nullptr || label == nullptr) return;
  label->SetText(Words(slider->Value()));
}

}  // namespace pw::ui
