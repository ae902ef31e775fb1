// The flight model's pipeline, step by step in its fixed order.
#include "flight/AeroplaneController.hpp"

#include <cmath>

#include "platform/core/Log.hpp"
#include "platform/core/SceneObject.hpp"
#include "platform/core/Time.hpp"
#include "platform/math/Rotation.hpp"
#include "platform/math/Scalar.hpp"
#include "platform/math/Vector.hpp"
#include "platform/physics/Physics.hpp"
#include "platform/physics/RigidBody.hpp"
#include "platform/physics/WheelCollider.hpp"

namespace pw::flight {

using namespace platform::core;
using namespace platform::math;
using platform::physics::Physics;
using platform::physics::RaycastHit;
using platform::physics::RigidBody;
using platform::physics::WheelCollider;

PW_DEFINE_COMPONENT(AeroplaneController)

void AeroplaneController::Describe(TypeBuilder<AeroplaneController>& t) {
  using A = AeroplaneController;
  // The strings are the names by which scenes set the tuning and others call the methods, so they
  // must stay when a member is renamed.
  t.Field("m_MaxEnginePower", &A::m_MaxEnginePower)
      .Field("m_Lift", &A::m_Lift)
      .Field("m_ZeroLiftSpeed", &A::m_ZeroLiftSpeed)
      .Field("m_RollEffect", &A::m_RollEffect)
      .Field("m_PitchEffect", &A::m_PitchEffect)
      .Field("m_YawEffect", &A::m_YawEffect)
      .Field("m_BankedTurnEffect", &A::m_BankedTurnEffect)
      .Field("m_AerodynamicEffect", &A::m_AerodynamicEffect)
      .Field("m_AutoTurnPitch", &A::m_AutoTurnPitch)
      .Field("m_AutoRollLevel", &A::m_AutoRollLevel)
      .Field("m_AutoPitchLevel", &A::m_AutoPitchLevel)
      .Field("m_AirBrakesEffect", &A::m_AirBrakesEffect)
      .Field("m_ThrottleChangeSpeed", &A::m_ThrottleChangeSpeed)
      .Field("m_DragIncreaseFactor", &A::m_DragIncreaseFactor)
      .Field("m_MaxSpeed", &A::m_MaxSpeed)
      .Method<&A::Immobilize>("Immobilize")
      .Method<&A::Reset>("Reset");
}

void AeroplaneController::OnStart() {
  m_Rigidbody = GetComponent<RigidBody>();
  // The body's own damping is read once, before any Move changes it. CalculateDrag overwrites both
  // values in each step and builds them from these copies; starting from the body's current values
  // would compound them step after step.
  if (RigidBody* body = m_Rigidbody.Get()) {
    m_OriginalDrag = body->Drag();
    m_OriginalAngularDrag = body->AngularDrag();
  } else {
    Log::Error("AeroplaneController on '" + Owner().Path() + "' needs a RigidBody on its object");
  }
  // Only the wheels below the direct children: the aeroplane's own object is left alone.
  std::vector<WheelCollider*> wheels;
  for (Transform* child : GetTransform().Children()) {
    wheels.clear();
    child->Owner().GetComponentsInChildren(wheels);
    for (WheelCollider* wheel : wheels) wheel->motorTorque = WHEEL_MOTOR_TORQUE;
  }
}

void AeroplaneController::Move(float rollInput, float pitchInput, float yawInput,
                               float throttleInput, bool airBrakes) {
  // The steps below dereference the body without asking again, so this is their only guard.
  // Without a body the previous inputs and results stay as they were.
  if (!m_Rigidbody) return;
  _rollInput = rollInput;
  _pitchInput = pitchInput;
  _yawInput = yawInput;
  _throttleInput = throttleInput;
  _airBrakes = airBrakes;
  const float dt = Time::FixedDeltaTime();

  // Order matters: the pilot's inputs are clamped before AutoLevel replaces the zero ones, so its
  // corrections are not clamped themselves. The forward speed is read before throttle, damping,
  // lift and torque use it, and the alignment factor is refreshed before lift and torque are
  // scaled by it.
  ClampInputs();
  CalculateRollAndPitchAngles();
  AutoLevel();
  CalculateForwardSpeed();
  ControlThrottle(dt);
  CalculateDrag();
  CaluclateAerodynamicEffect(dt);
  CalculateLinearForces();
  CalculateTorque();
  CalculateAltitude();
  LimitVelocity();
}

void AeroplaneController::ClampInputs() {
  _rollInput = Clamp(_rollInput, -1, 1);
  _pitchInput = Clamp(_pitchInput, -1, 1);
  _yawInput = Clamp(_yawInput, -1, 1);
  _throttleInput = Clamp(_throttleInput, -1, 1);
}

// Takes the level forward and level right directions into the aeroplane's own frame and reads the
// angles off them. With the nose 30 degrees down, level forward lies above the nose at about (0,
// 0.5, 0.87), so atan2 gives +0.52 rad.
void AeroplaneController::CalculateRollAndPitchAngles() {
  const Transform& t = GetTransform();
  Vec3 flatForward = t.Forward();
  flatForward.y = 0;
  // Nose straight up or down: both angles keep their previous values.
  if (SqrMagnitude(flatForward) > 0) {
    flatForward = Normalized(flatForward);
    Vec3 local = t.InverseTransformDirection(flatForward);
    _pitchAngle = std::atan2(local.y, local.z);
    Vec3 flatRight = Cross(UP, flatForward);
    Vec3 localRight = t.InverseTransformDirection(flatRight);
    _rollAngle = std::atan2(localRight.y, localRight.x);
  }
}

void AeroplaneController::AutoLevel() {
  m_BankedTurnAmount = std::sin(_rollAngle);
  // Only an input of exactly zero hands the axis over to levelling. With a gain of 0.2, a right
  // bank of 0.5 rad gives a roll input of -0.1, which lifts the right wing again.
  if (_rollInput == 0.0f) _rollInput = -_rollAngle * m_AutoRollLevel;
  if (_pitchInput == 0.0f) {
    // The squared sine makes left and right banks pull the nose up alike. At 90 degrees of bank
    // and m_AutoTurnPitch 0.5 this takes 0.5 off the pitch input, and negative means nose up.
    _pitchInput = -_pitchAngle * m_AutoPitchLevel -
                  std::abs(m_BankedTurnAmount * m_BankedTurnAmount * m_AutoTurnPitch);
  }
}

void AeroplaneController::CalculateForwardSpeed() {
  Vec3 localVelocity = GetTransform().InverseTransformDirection(m_Rigidbody->Velocity());
  // Sliding backwards counts as zero, which also takes lift, control torque and angular damping to
  // zero.
  _forwardSpeed = std::max(0.0f, localVelocity.z);
}

void AeroplaneController::ControlThrottle(float dt) {
  // Replaces the pilot's input after clamping. At a change speed of 0.3 the throttle falls by 0.15
  // per second, so full throttle takes about 6.7 seconds to run out.
  if (m_Immobilized) _throttleInput = -0.5f;
  _throttle = Clamp(_throttle + _throttleInput * dt * m_ThrottleChangeSpeed, 0, 1);
  _enginePower = _throttle * m_MaxEnginePower;
}

void AeroplaneController::CalculateDrag() {
  RigidBody& body = *m_Rigidbody;
  float extra = Magnitude(body.Velocity()) * m_DragIncreaseFactor;
  body.SetDrag(_airBrakes ? (m_OriginalDrag + extra) * m_AirBrakesEffect : m_OriginalDrag + extra);
  body.SetAngularDrag(_forwardSpeed * m_OriginalAngularDrag);
}

void AeroplaneController::CaluclateAerodynamicEffect(float dt) {
  RigidBody& body = *m_Rigidbody;
  Vec3 velocity = body.Velocity();
  if (Magnitude(velocity) <= 0) return;  // at rest: the alignment keeps its last value
  const Transform& t = GetTransform();
  Vec3 forward = t.Forward();
  float alignment = Dot(forward, Normalized(velocity));
  // Squaring makes the factor drop quickly as the aeroplane slips: 1 when flying straight along
  // the nose, 0.25 at 60 degrees, 0 at 90.
  m_AeroFactor = alignment * alignment;
  // The clamp keeps the blend from carrying the velocity past its target, which is the forward
  // speed along the nose.
  float blend = Clamp(_forwardSpeed * m_AeroFactor * m_AerodynamicEffect * dt, 0, 1);
  velocity = velocity + (forward * _forwardSpeed - velocity) * blend;
  body.SetVelocity(velocity);
  // Above a tenth of the top speed the nose turns towards the velocity.
  double speedSquared = static_cast<double>(SqrMagnitude(velocity));
  double tenthOfMaxSquared =
      0.01 * static_cast<double>(m_MaxSpeed) * static_cast<double>(m_MaxSpeed);
  if (speedSquared > tenthOfMaxSquared) {
    // The aeroplane's present up direction is passed in so that turning the nose keeps the bank.
    Quat target = LookRotation(velocity, t.Up());
    body.SetRotation(Slerp(body.Rotation(), target, m_AerodynamicEffect * dt));
  }
}

void AeroplaneController::CalculateLinearForces() {
  RigidBody& body = *m_Rigidbody;
  const Transform& t = GetTransform();
  // Velocity crossed with the right wing points up in level flight and stays perpendicular to the
  // path, so lift bends the path rather than driving the aeroplane along it.
  Vec3 liftDirection = Normalized(Cross(body.Velocity(), t.Right()));
  float zeroLiftFactor =
      m_ZeroLiftSpeed == 0.0f
          ? 0.0f
          : Clamp((_forwardSpeed - m_ZeroLiftSpeed) / (0.0f - m_ZeroLiftSpeed), 0, 1);
  // With the default tuning and full alignment, a forward speed of 10 gives a fade factor of
  // 290/300, about 0.967, and a lift of 100 * 0.002 * 0.967, about 0.19.
  float liftPower = _forwardSpeed * _forwardSpeed * m_Lift * zeroLiftFactor * m_AeroFactor;
  body.AddForce(t.Forward() * _enginePower + liftDirection * liftPower);
}

void AeroplaneController::CalculateTorque() {
  const Transform& t = GetTransform();
  // The roll term is negated because a positive turn about the forward axis raises the right wing,
  // while positive roll input lowers it. The last term yaws the nose towards the lowered wing.
  Vec3 torque = t.Right() * (_pitchInput * m_PitchEffect) + t.Up() * (_yawInput * m_YawEffect) +
                t.Forward() * (-_rollInput * m_RollEffect) +
                t.Up() * (m_BankedTurnAmount * m_BankedTurnEffect);
  m_Rigidbody->AddTorque(torque * _forwardSpeed * m_AeroFactor);
}

void AeroplaneController::CalculateAltitude() {
  Vec3 position = GetTransform().Position();
  RaycastHit hit;
  // The ray starts 10 units below the aeroplane, so colliders nearer than that, its own included,
  // are passed over; the 10 is added back to the distance. A hit 25 units below the start gives an
  // altitude of 35.
  if (Physics::Raycast(position - Vec3{0, 10, 0}, DOWN, hit, std::numeric_limits<float>::infinity(),
                       Physics::DEFAULT_RAYCAST_LAYERS)) {
    _altitude = hit.distance + 10;
  } else {
    _altitude = position.y;
  }
}

// Runs after the alignment step has set its velocity. Falling counts towards the limit too, and
// the direction is kept: (0, -12, 16) has length 20 and becomes (0, -6, 8) at a limit of 10.
void AeroplaneController::LimitVelocity() {
  RigidBody& body = *m_Rigidbody;
  Vec3 velocity = body.Velocity();
  if (SqrMagnitude(velocity) > m_MaxSpeed * m_MaxSpeed) {
    body.SetVelocity(Normalized(velocity) * m_MaxSpeed);
  }
}

}  // namespace pw::flight
