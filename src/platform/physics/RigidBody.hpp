// A rigid body: makes its scene object move under gravity, forces and contacts. Its shape
// is the compound of every collider on its object and on descendants that have no rigid
// body of their own, each at its pose relative to the body; the inertia comes from those
// shapes. Dynamic bodies never fall asleep. Main thread only.
//
// Scene fields are read every physics step, so code may also write them directly; the
// Set* calls apply at once. Velocity and force calls belong in OnFixedUpdate (or anywhere
// before the physics step that should see them).
//
// Damping: each physics step of length dt, after Bullet's step, the velocity is divided by
// (1 + drag * dt) and the angular velocity by (1 + angularDrag * dt), for any drag >= 0.
#pragma once

#include <memory>

#include "platform/core/TypeRegistry.hpp"
#include "platform/math/Types.hpp"
#include "platform/physics/ForceMode.hpp"
#include "platform/physics/Pose.hpp"

namespace pw::platform::physics {

namespace detail {
struct BodyState;
class World;
}  // namespace detail

class RigidBody : public core::Component {
  PW_COMPONENT(RigidBody)
 public:
  RigidBody();
  ~RigidBody() override;

  /// kg; must be above 0.
  float mass = 1;
  /// Linear damping, 1/s (0: none).
  float drag = 0;
  /// Angular damping, 1/s.
  float angularDrag = 0.05f;
  bool useGravity = true;
  /// Moved only by code (MovePosition, MoveRotation, the transform); pushes dynamic bodies.
  bool isKinematic = false;
  /// In the object's local frame (scaled with it); default the object's origin.
  math::Vec3 centerOfMass{0, 0, 0};
  /// Whether InterpolatedPose blends between the last two steps (else the latest pose).
  bool interpolate = true;

  static void Describe(core::TypeBuilder<RigidBody>& t) {
    t.Field("mass", &RigidBody::mass)
        .Field("drag", &RigidBody::drag)
        .Field("angularDrag", &RigidBody::angularDrag)
        .Field("useGravity", &RigidBody::useGravity)
        .Field("isKinematic", &RigidBody::isKinematic)
        .Field("centerOfMass", &RigidBody::centerOfMass)
        .Field("interpolate", &RigidBody::interpolate)
        .Method<&RigidBody::WakeUp>("WakeUp");
  }

  /// Whether the body is in a physics world (enabled, active, and a physics system runs).
  bool IsSimulated() const;

  /// m/s, world space. A write is read back at once.
  math::Vec3 Velocity() const;
  void SetVelocity(const math::Vec3& velocity);
  /// rad/s, world space. A write is read back at once.
  math::Vec3 AngularVelocity() const;
  void SetAngularVelocity(const math::Vec3& angularVelocity);

  /// The object's world position and rotation. Setting them moves the body and the
  /// transform at once (a teleport: velocities are kept).
  math::Vec3 Position() const;
  void SetPosition(const math::Vec3& position);
  math::Quat Rotation() const;
  void SetRotation(const math::Quat& rotation);
  /// The centre of mass in the world.
  math::Vec3 WorldCenterOfMass() const;

  float Drag() const { return drag; }
  void SetDrag(float d);
  float AngularDrag() const { return angularDrag; }
  void SetAngularDrag(float d);
  float Mass() const { return mass; }
  /// A mass of 0 or less is refused with a log line.
  void SetMass(float m);
  bool UseGravity() const { return useGravity; }
  void SetUseGravity(bool use) { useGravity = use; }
  bool IsKinematic() const { return isKinematic; }
  void SetKinematic(bool kinematic);
  math::Vec3 CenterOfMass() const { return centerOfMass; }
  void SetCenterOfMass(const math::Vec3& local);

  /// World-space force at the centre of mass (see ForceMode for units).
  void AddForce(const math::Vec3& force, ForceMode mode = ForceMode::Force);
  /// World-space torque.
  void AddTorque(const math::Vec3& torque, ForceMode mode = ForceMode::Force);
  /// A world-space force at a world point: also turns the body.
  void AddForceAtPosition(const math::Vec3& force, const math::Vec3& position,
                          ForceMode mode = ForceMode::Force);
  /// Velocity of the body at a world point, m/s.
  math::Vec3 PointVelocity(const math::Vec3& worldPoint) const;

  /// Kinematic bodies: where the next physics step moves them, with the velocity that
  /// takes (so they push dynamic bodies). Logged and ignored on a dynamic body.
  void MovePosition(const math::Vec3& position);
  void MoveRotation(const math::Quat& rotation);

  /// Principal moments of inertia about the centre of mass along the body's local axes,
  /// kg m^2 (the diagonal of the tensor from the shapes).
  math::Vec3 InertiaTensor() const;
  /// Dynamic bodies never sleep; this is here for code that asks anyway.
  void WakeUp();

  /// The object's pose between the previous physics step (f = 0) and the last one (f = 1);
  /// the last pose when interpolate is off. For drawing: pass PhysicsSystem's StepFraction.
  Pose InterpolatedPose(float fraction) const;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class detail::World;
  /// Mass properties and Bullet's copy of the body, after a field that shapes them changed.
  void Rebuild();
  /// Logs one line per misuse spell (until the body is simulated again); false when inert.
  bool CheckSimulated(const char* call) const;

  std::unique_ptr<detail::BodyState> _state;
  mutable bool _warned = false;
};

}  // namespace pw::platform::physics
