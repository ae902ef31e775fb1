// The dial fuel gauge: a needle turned in the screen plane from -90 degrees at a full
// tank through 0 at half to +90 when empty (counter-clockwise positive), over a full face
// that fades into the low face below half a tank. Its low-fuel blink pauses with the game.
#pragma once

#include <algorithm>

#include "ui/FuelGauge.hpp"

namespace pw::ui {

class FuelProgressBarDial : public FuelGauge {
  PW_COMPONENT(FuelProgressBarDial)
 public:
  /// The needle; its object's world rotation about the forward axis is set.
  platform::core::Ref<platform::ui::Image> dialHand;

  /// The needle's angle in degrees for a fuel fraction. A dial shows at most a full tank:
  /// the tank itself may hold more (spheres fill it without a limit), which at 2 would
  /// otherwise swing the needle round to E.
  static float HandDegrees(float fuel) { return 90.0f - 180.0f * std::clamp(fuel, 0.0f, 1.0f); }

  static void Describe(platform::core::TypeBuilder<FuelProgressBarDial>& t);

 protected:
  void OnStart() override { StartGauge(); }
  void OnUpdate() override;
};

}  // namespace pw::ui
