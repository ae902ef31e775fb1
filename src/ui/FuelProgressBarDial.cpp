// FuelProgressBarDial: the needle, blend, blink.
#include "ui/FuelProgressBarDial.hpp"

#include "pickups/FuelController.hpp"
#include "platform/core/SceneObject.hpp"
#include "platform/math/Rotation.hpp"
#include "platform/ui/Image.hpp"

namespace pw::ui {

using platform::ui::Image;

// A missing needle skips only the rotation; the face still blends and blinks.
PW_DEFINE_COMPONENT(FuelProgressBarDial)

void FuelProgressBarDial::Describe(platform::core::TypeBuilder<FuelProgressBarDial>& t) {
  DescribeBars(t);
  t.Field("dialHand", &FuelProgressBarDial::dialHand);
  DescribeBlend(t);
}

void FuelProgressBarDial::OnUpdate() {
  const pickups::FuelController* fuel = Fuel();
  if (fuel == nullptr) return;
  const float f = fuel->fuelAmount();
  if (Image* hand = dialHand.Get()) {
    // An absolute angle, not a turn added to the last one, so no error builds up: 0.75 of a tank
    // gives 90 - 135 = -45 degrees.
    hand->GetTransform().SetRotation(
        platform::math::AngleAxis(HandDegrees(f), platform::math::FORWARD));
  }
  BlendFullBar(f);
  Blink(f, true);
}

}  // namespace pw::ui
