// FuelProgressBarCircle: fill or scale, blend, blink.
#include "ui/FuelProgressBarCircle.hpp"

#include "pickups/FuelController.hpp"
#include "platform/core/SceneObject.hpp"
#include "platform/ui/Image.hpp"

namespace pw::ui {

using platform::ui::Image;

// The fuel is polled each frame, so a refill shows without any event.
PW_DEFINE_COMPONENT(FuelProgressBarCircle)

void FuelProgressBarCircle::Describe(platform::core::TypeBuilder<FuelProgressBarCircle>& t) {
  DescribeBars(t);
  DescribeBlend(t);
  t.Field("decreaseByScaling", &FuelProgressBarCircle::decreaseByScaling);
}

void FuelProgressBarCircle::OnUpdate() {
  const pickups::FuelController* fuel = Fuel();
  if (fuel == nullptr) return;
  const float f = fuel->fuelAmount();
  Image* full = barFuelFull.Get();
  Image* low = barFuelLow.Get();
  if (decreaseByScaling) {
    for (Image* bar : {full, low}) {
      // Only x and y shrink; at 0.4 both bars get the scale (0.4, 0.4, 1).
      if (bar != nullptr) bar->GetTransform().SetLocalScale({f, f, 1});
    }
  } else if (full != nullptr) {
    full->SetFillAmount(f);
    // Read back from the full bar, so both bars share the fill that image actually holds. Without
    // a full bar the low one is not updated in this mode.
    if (low != nullptr) low->SetFillAmount(full->FillAmount());
  }
  BlendFullBar(f);
  Blink(f, false);
}

}  // namespace pw::ui
