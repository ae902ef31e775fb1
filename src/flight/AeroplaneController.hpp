// The arcade flight model of the player's aeroplane. It works on the rigid body of its
// own object; once per physics step the pilot input calls Move with five control
// values, and Move runs a fixed pipeline: throttle and thrust, auto-levelling, speed-
// dependent damping and air brakes, the aerodynamic alignment of nose and velocity,
// thrust plus lift, control torques, the altitude probe and the speed cap.
// Angles in radians; positive roll = right wing down, positive pitch = nose down.
// Main thread, inside the physics step.
#pragma once

#include "platform/core/Object.hpp"
#include "platform/core/TypeRegistry.hpp"

namespace pw::platform::physics {
class RigidBody;
}

namespace pw::flight {

class AeroplaneController : public platform::core::Component {
  PW_COMPONENT(AeroplaneController)
 public:
  // Tuning, set per scene.
  float m_MaxEnginePower = 40;          // thrust at full throttle
  float m_Lift = 0.002f;                // lift per forward speed squared
  float m_ZeroLiftSpeed = 300;          // forward speed at which lift has faded to zero
  float m_RollEffect = 1;               // roll torque per unit of roll input
  float m_PitchEffect = 1;              // pitch torque per unit of pitch input
  float m_YawEffect = 0.2f;             // yaw torque per unit of yaw input
  float m_BankedTurnEffect = 0.5f;      // yaw torque per unit of the sine of the bank
  float m_AerodynamicEffect = 0.02f;    // rate at which velocity and nose come together
  float m_AutoTurnPitch = 0.5f;         // nose-up input in a bank without pitch input
  float m_AutoRollLevel = 0.2f;         // wing-levelling gain without roll input
  float m_AutoPitchLevel = 0.2f;        // nose-levelling gain without pitch input
  float m_AirBrakesEffect = 3;          // linear damping multiplier with the air brakes on
  float m_ThrottleChangeSpeed = 0.3f;   // throttle change per second per unit of input
  float m_DragIncreaseFactor = 0.001f;  // extra linear damping per unit of speed
  float m_MaxSpeed = 10;                // hard speed limit, units per second

  static void Describe(platform::core::TypeBuilder<AeroplaneController>& t);

  /// One step of the flight model, once per physics step; inputs nominally in [-1, 1].
  void Move(float rollInput, float pitchInput, float yawInput, float throttleInput, bool airBrakes);
  /// Winds the throttle down for good, whatever the pilot does.
  void Immobilize() { m_Immobilized = true; }
  /// Called by name by the object resetter after it restored the pose.
  void Reset() { m_Immobilized = false; }

  float Altitude() const { return _altitude; }
  float Throttle() const { return _throttle; }
  bool AirBrakes() const { return _airBrakes; }
  float ForwardSpeed() const { return _forwardSpeed; }
  float EnginePower() const { return _enginePower; }
  float RollAngle() const { return _rollAngle; }
  float PitchAngle() const { return _pitchAngle; }
  float RollInput() const { return _rollInput; }
  float PitchInput() const { return _pitchInput; }
  float YawInput() const { return _yawInput; }
  float ThrottleInput() const { return _throttleInput; }
  float MaxEnginePower() const { return m_MaxEnginePower; }
  float MaxSpeed() const { return m_MaxSpeed; }
  float AerodynamicEffect() const { return m_AerodynamicEffect; }
  void SetAerodynamicEffect(float value) { m_AerodynamicEffect = value; }
  /// Alignment of nose and velocity, 0 to 1.
  float AeroFactor() const { return m_AeroFactor; }
  bool IsImmobilized() const { return m_Immobilized; }

  /// Motor torque given to the wheels under the aeroplane when it starts.
  static constexpr float WHEEL_MOTOR_TORQUE = 0.18f;

 protected:
  void OnStart() override;

 private:
  void ClampInputs();
  void CalculateRollAndPitchAngles();
  void AutoLevel();
  void CalculateForwardSpeed();
  void ControlThrottle(float dt);
  void CalculateDrag();
  void CaluclateAerodynamicEffect(float dt);
  void CalculateLinearForces();
  void CalculateTorque();
  void CalculateAltitude();
  void LimitVelocity();

  float _altitude = 0;
  float _throttle = 0;
  bool _airBrakes = false;
  float _forwardSpeed = 0;
  float _enginePower = 0;
  float _rollAngle = 0;
  float _pitchAngle = 0;
  float _rollInput = 0;
  float _pitchInput = 0;
  float _yawInput = 0;
  float _throttleInput = 0;
  float m_OriginalDrag = 0;
  float m_OriginalAngularDrag = 0;
  float m_AeroFactor = 0;
  bool m_Immobilized = false;
  float m_BankedTurnAmount = 0;
  platform::core::Ref<platform::physics::RigidBody> m_Rigidbody;
};

}  // namespace pw::flight
