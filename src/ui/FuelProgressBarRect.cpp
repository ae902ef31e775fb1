// FuelProgressBarRect: the slider, the low bar's edge, blend, blink.
#include "ui/FuelProgressBarRect.hpp"

#include "pickups/FuelController.hpp"
#include "platform/core/SceneObject.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Slider.hpp"

namespace pw::ui {

using platform::ui::Image;
using platform::ui::RectTransform;
using platform::ui::Slider;

PW_DEFINE_COMPONENT(FuelProgressBarRect)

void FuelProgressBarRect::Describe(platform::core::TypeBuilder<FuelProgressBarRect>& t) {
  DescribeBars(t);
  DescribeBlend(t);
  t.Method<&FuelProgressBarRect::HandleSliderValueChanged>("HandleSliderValueChanged");
}

void FuelProgressBarRect::OnStart() {
  // Looked up only when the fuel was found; otherwise the gauge has disabled itself and _slider
  // stays empty.
  if (StartGauge()) _slider = GetComponent<Slider>();
}

void FuelProgressBarRect::OnUpdate() {
  const pickups::FuelController* fuel = Fuel();
  if (fuel == nullptr) return;
  const float f = fuel->fuelAmount();
  // There is no blend call here, unlike in the other gauges: a change of the slider's value
  // reaches BlendFullBar through HandleSliderValueChanged.
  if (Slider* slider = _slider.Get()) slider->SetValue(f);
  Blink(f, true);
}

void FuelProgressBarRect::HandleSliderValueChanged() {
  Image* full = barFuelFull.Get();
  Image* low = barFuelLow.Get();
  auto* fullRect = full != nullptr ? full->GetComponent<RectTransform>() : nullptr;
  auto* lowRect = low != nullptr ? low->GetComponent<RectTransform>() : nullptr;
  // Copies the full bar's anchor as it stands now, so the fill must have been moved before this
  // call. Both rects are needed; with either missing, only the blend runs.
  if (fullRect != nullptr && lowRect != nullptr) lowRect->anchorMax = fullRect->anchorMax;
  if (const Slider* slider = _slider.Get()) BlendFullBar(slider->Value());
}

}  // namespace pw::ui
