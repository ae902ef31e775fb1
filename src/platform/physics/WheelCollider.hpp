// A ray-cast suspension wheel, on a child object of a rigid body. Each physics step,
// before Bullet's step, it casts a ray from its object's position along the body's down
// over suspensionDistance + radius (ignoring the body's own colliders and triggers); when
// that hits, it pushes the body at the contact point with
//   - a spring-damper along the contact normal: spring * compression - damper * the
//     point's speed along the normal (never pulling),
//   - a sideways friction against the slip of the contact point across the wheel,
//   - a rolling resistance and the brake against rolling, and
//   - the motor: motorTorque / radius along the wheel's forward (its object's +z) laid on
//     the ground plane,
// the along-ground forces held within the friction coefficients times the suspension
// force. The defaults hold a 1 kg body on three wheels still on flat ground.
// Main thread only.
#pragma once

#include "platform/core/TypeRegistry.hpp"
#include "platform/physics/WheelHit.hpp"

namespace pw::platform::physics {

class RigidBody;
class Collider;

namespace detail {
class World;
}

class WheelCollider : public core::Component {
  PW_COMPONENT(WheelCollider)
 public:
  /// Metres.
  float radius = 0.3f;
  /// How far the wheel can travel below its object's position, metres.
  float suspensionDistance = 0.2f;
  /// N/m of compression.
  float spring = 50;
  /// N per m/s of the contact point's speed along the normal.
  float damper = 6;
  /// Grip along the wheel (motor and brake), times the suspension force.
  float forwardFriction = 1;
  /// Grip across the wheel, times the suspension force.
  float sidewaysFriction = 1;
  /// N m; positive pushes the body along the wheel's forward.
  float motorTorque = 0;
  /// N m; slows the rolling, never reverses it.
  float brakeTorque = 0;

  static void Describe(core::TypeBuilder<WheelCollider>& t) {
    t.Field("radius", &WheelCollider::radius)
        .Field("suspensionDistance", &WheelCollider::suspensionDistance)
        .Field("spring", &WheelCollider::spring)
        .Field("damper", &WheelCollider::damper)
        .Field("forwardFriction", &WheelCollider::forwardFriction)
        .Field("sidewaysFriction", &WheelCollider::sidewaysFriction)
        .Field("motorTorque", &WheelCollider::motorTorque)
        .Field("brakeTorque", &WheelCollider::brakeTorque);
  }

  float MotorTorque() const { return motorTorque; }
  void SetMotorTorque(float torque) { motorTorque = torque; }
  float BrakeTorque() const { return brakeTorque; }
  void SetBrakeTorque(float torque) { brakeTorque = torque; }

  /// Whether the wheel touched the ground in the last physics step.
  bool IsGrounded() const { return _grounded; }
  /// The last step's contact; meaningful while IsGrounded.
  const WheelHit& GroundHit() const { return _hit; }

  /// Rolling resistance: this fraction of the suspension force opposes rolling.
  static constexpr float ROLLING_RESISTANCE = 0.02f;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 public:
  ~WheelCollider() override;

 private:
  friend class detail::World;
  detail::World* _world = nullptr;
  RigidBody* _body = nullptr;  // found each step
  bool _grounded = false;
  Collider* _groundCollider = nullptr;  // what the wheel stands on, this step
  WheelHit _hit;
};

}  // namespace pw::platform::physics
