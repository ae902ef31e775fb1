// The pilot input's mapping from named axes to the flight model's Move.
#include "flight/AirplaneUserControl.hpp"

#include "flight/AeroplaneController.hpp"
#include "flight/ControlsPrefs.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/SceneObject.hpp"
#include "platform/input/VirtualInput.hpp"
#include "platform/math/Scalar.hpp"

namespace pw::flight {

using namespace platform::core;
using platform::input::VirtualInput;
using platform::math::Clamp;

// Feeds the flight model from the named input axes. OnCreate looks up the controller on the same
// object, OnStart launches a routine that suspends the aerodynamic effect for a while, and each
// physics step turns the axes into remaining errors and passes them to Move. Without a controller
// the component logs an error and stays idle.
PW_DEFINE_COMPONENT(AirplaneUserControl)

void AirplaneUserControl::OnCreate() {
  _airplane = GetComponent<AeroplaneController>();
  if (!_airplane) {
    Log::Error("AirplaneUserControl on '" + Owner().Path() +
               "' needs an AeroplaneController on its object");
  }
}

void AirplaneUserControl::OnStart() {
  // The routine dereferences the controller at once, so it starts only when one was found.
  if (_airplane) StartRoutine(HoldAerodynamicEffect());
}

Routine AirplaneUserControl::HoldAerodynamicEffect() {
  // The first seconds after the pilot takes over: no alignment of nose and velocity.
  float effect = _airplane->AerodynamicEffect();
  _airplane->SetAerodynamicEffect(0);
  co_await WaitSeconds{AERODYNAMIC_HOLD_SECONDS};
  // Fetched again because the controller may have gone during the wait; the saved effect lives on
  // in the routine.
  if (AeroplaneController* airplane = _airplane.Get()) airplane->SetAerodynamicEffect(effect);
}

void AirplaneUserControl::OnFixedUpdate() {
  AeroplaneController* airplane = _airplane.Get();
  if (airplane == nullptr) return;
  float mouse = ControlsPrefs::IsMouseEnabled() ? VirtualInput::GetAxis("Mouse Y") : 0.0f;
  float pitchSign = ControlsPrefs::IsInversePitch() ? -1.0f : 1.0f;
  // Inversion flips only the "Pitch" axis; the mouse is added with its own sign.
  float pitch = mouse + pitchSign * VirtualInput::GetAxis("Pitch");
  float yaw = VirtualInput::GetAxis("Yaw");
  bool airBrakes = VirtualInput::GetButton("Brakes");
  float throttle = airBrakes ? -1.0f : 1.0f;
  float roll = VirtualInput::GetAxis("Roll");
  AdjustInputForMobileControls(roll, pitch, throttle);
  airplane->Move(roll, pitch, yaw, throttle, airBrakes);
}

void AirplaneUserControl::AdjustInputForMobileControls(float& roll, float& pitch,
                                                       float& throttle) const {
  const AeroplaneController& airplane = *_airplane;
  // The error is in radians and saturates at 1, about 57 degrees. A roll of 0.5 asks for 40
  // degrees, or 0.698; at a present angle of 0.5 the command is 0.198.
  roll = Clamp(roll * maxRollAngle * DEGREES_TO_RADIANS - airplane.RollAngle(), -1, 1);
  pitch = Clamp(pitch * maxPitchAngle * DEGREES_TO_RADIANS - airplane.PitchAngle(), -1, 1);
  // Maps -1..1 to a target of 0..1, then subtracts the present throttle: at 0.7, braking gives
  // -0.7 and not braking gives 0.3.
  throttle = Clamp(throttle * 0.5f + 0.5f - airplane.Throttle(), -1, 1);
}

}  // namespace pw::flight
