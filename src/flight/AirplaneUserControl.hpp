// Flies the aeroplane from the player's controls. Once per physics step it reads the
// axes "Roll", "Pitch", "Mouse Y" and "Yaw" and the button "Brakes", applies the control
// preferences, and turns them into attitude commands for the flight model: an axis of 1
// asks for a bank (or pitch) of maxRollAngle (maxPitchAngle) degrees, and the model gets
// the remaining angle error; the throttle target is full, or zero while braking.
#pragma once

#include "platform/core/Object.hpp"
#include "platform/core/TypeRegistry.hpp"

namespace pw::flight {

class AeroplaneController;

class AirplaneUserControl : public platform::core::Component {
  PW_COMPONENT(AirplaneUserControl)
 public:
  /// Bank in degrees asked for by a "Roll" of 1.
  float maxRollAngle = 80;
  /// Pitch in degrees asked for by a "Pitch" of 1.
  float maxPitchAngle = 80;

  /// Degrees to radians, as the attitude mapping uses it.
  static constexpr float DEGREES_TO_RADIANS = 0.0174533f;
  /// Scaled seconds after the start during which the flight model's alignment is off.
  static constexpr float AERODYNAMIC_HOLD_SECONDS = 3;

  static void Describe(platform::core::TypeBuilder<AirplaneUserControl>& t) {
    t.Field("maxRollAngle", &AirplaneUserControl::maxRollAngle)
        .Field("maxPitchAngle", &AirplaneUserControl::maxPitchAngle);
  }

 protected:
  void OnCreate() override;
  void OnStart() override;
  void OnFixedUpdate() override;

 private:
  platform::core::Routine HoldAerodynamicEffect();
  void AdjustInputForMobileControls(float& roll, float& pitch, float& throttle) const;

  platform::core::Ref<AeroplaneController> _airplane;
};

}  // namespace pw::flight
