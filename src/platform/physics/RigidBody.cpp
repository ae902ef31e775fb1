// RigidBody: joining and leaving the world, and the calls game code makes on a body.
#include "platform/physics/RigidBody.hpp"

#include "platform/core/Log.hpp"
#include "platform/physics/PhysicsSystem.hpp"
#include "platform/physics/detail/BodyState.hpp"
#include "platform/physics/detail/Convert.hpp"
#include "platform/physics/detail/World.hpp"

namespace pw::platform::physics {

using detail::FromBullet;
using detail::ToBullet;

// Connects the component's fields and calls to a Bullet body through _state, which is null while
// the body is in no world. OnEnable asks the scene's world to add the body; OnDisable and the
// destructor have it removed. Without _state, velocity reads give zero and pose calls use the
// transform, while velocity writes, forces and kinematic moves are dropped through CheckSimulated.
// Setters for mass, kinematic state and centre of mass go through Rebuild, but drag is just
// stored.
PW_DEFINE_COMPONENT(RigidBody)

RigidBody::RigidBody() = default;

RigidBody::~RigidBody() {
  // Covers a body that is destroyed while it still has its state.
  if (_state) _state->world->RemoveBody(*this);
}

void RigidBody::OnEnable() {
  PhysicsSystem* system = PhysicsSystem::Current();
  if (system == nullptr) {
    detail::WarnNoPhysicsSystem(*this);
    return;
  }
  // Written as a negation so that NaN is replaced as well. The field itself is overwritten, so
  // later reads of mass give 1.
  if (!(mass > 0)) {
    core::Log::Warning("RigidBody on '" + Owner().Path() + "': mass must be above 0; using 1");
    mass = 1;
  }
  _warned = false;
  system->WorldFor(GetScene()).AddBody(*this);
}

void RigidBody::OnDisable() {
  if (_state) _state->world->RemoveBody(*this);
}

// Outside a world there is nothing to rebuild, and the changed field simply stays in the
// component.
void RigidBody::Rebuild() {
  if (!_state) return;
  _state->world->Settle();
  _state->world->RebuildBody(*this);
}

bool RigidBody::IsSimulated() const {
  return _state != nullptr;
}

bool RigidBody::CheckSimulated(const char* call) const {
  if (_state) {
    _warned = false;
    return true;
  }
  // The flag is shared by all guarded calls: after a warning from SetVelocity, a dropped AddForce
  // logs nothing.
  if (!_warned) {
    _warned = true;
    core::Log::Warning(std::string("RigidBody.") + call + " on '" + Owner().Path() +
                       "': the body is not simulated (disabled, inactive or no physics system)");
  }
  return false;
}

math::Vec3 RigidBody::Velocity() const {
  return _state ? FromBullet(_state->body->getLinearVelocity()) : math::VEC3_ZERO;
}

void RigidBody::SetVelocity(const math::Vec3& velocity) {
  if (!CheckSimulated("SetVelocity")) return;
  _state->body->setLinearVelocity(ToBullet(velocity));
}

math::Vec3 RigidBody::AngularVelocity() const {
  return _state ? FromBullet(_state->body->getAngularVelocity()) : math::VEC3_ZERO;
}

void RigidBody::SetAngularVelocity(const math::Vec3& angularVelocity) {
  if (!CheckSimulated("SetAngularVelocity")) return;
  _state->body->setAngularVelocity(ToBullet(angularVelocity));
}

math::Vec3 RigidBody::Position() const {
  return GetTransform().Position();
}

void RigidBody::SetPosition(const math::Vec3& position) {
  if (_state) {
    // A teleport takes a whole pose, so the rotation is filled in from the transform and stays as
    // it is.
    _state->world->TeleportBody(*this, position, GetTransform().Rotation());
  } else {
    GetTransform().SetPosition(position);
  }
}

math::Quat RigidBody::Rotation() const {
  return GetTransform().Rotation();
}

void RigidBody::SetRotation(const math::Quat& rotation) {
  if (_state) {
    _state->world->TeleportBody(*this, GetTransform().Position(), rotation);
  } else {
    GetTransform().SetRotation(rotation);
  }
}

math::Vec3 RigidBody::WorldCenterOfMass() const {
  if (_state) _state->world->Settle();
  // Tests _state again instead of assuming that the body is still in the world after Settle.
  if (_state) return FromBullet(_state->body->getCenterOfMassPosition());
  return GetTransform().TransformPoint(centerOfMass);
}

void RigidBody::SetDrag(float d) {
  // Negative values and NaN become 0. With a step of 0.02 s, a drag of -50 would make the damping
  // divisor 1 + drag * dt zero.
  drag = d > 0 ? d : 0.0f;
}

void RigidBody::SetAngularDrag(float d) {
  angularDrag = d > 0 ? d : 0.0f;
}

void RigidBody::SetMass(float m) {
  if (!(m > 0)) {
    core::Log::Warning("RigidBody.SetMass on '" + Owner().Path() + "': " + std::to_string(m) +
                       " is not above 0; the mass stays " + std::to_string(mass));
    return;
  }
  mass = m;
  Rebuild();
}

void RigidBody::SetKinematic(bool kinematic) {
  // An unchanged value returns early and spares the rebuild.
  if (isKinematic == kinematic) return;
  isKinematic = kinematic;
  Rebuild();
}

void RigidBody::SetCenterOfMass(const math::Vec3& local) {
  centerOfMass = local;
  Rebuild();
}

void RigidBody::AddForce(const math::Vec3& force, ForceMode mode) {
  // The simulated check runs first, so an inert kinematic body still logs; a simulated one ignores
  // the force silently.
  if (!CheckSimulated("AddForce") || isKinematic) return;
  btRigidBody& rb = *_state->body;
  const btVector3 f = ToBullet(force);
  switch (mode) {
    case ForceMode::Force:
      rb.applyCentralForce(f);
      break;
    case ForceMode::Acceleration:
      // Multiplying by mass cancels Bullet's division by it: 3 m/s^2 on a 2 kg body is applied as
      // 6 N.
      rb.applyCentralForce(f * mass);
      break;
    case ForceMode::Impulse:
      rb.applyCentralImpulse(f);
      break;
    case ForceMode::VelocityChange:
      // Changes the velocity directly, so mass plays no part and the result can be read back at
      // once.
      rb.setLinearVelocity(rb.getLinearVelocity() + f);
      break;
  }
}

void RigidBody::AddTorque(const math::Vec3& torque, ForceMode mode) {
  if (!CheckSimulated("AddTorque") || isKinematic) return;
  btRigidBody& rb = *_state->body;
  const btVector3 t = ToBullet(torque);
  // The world inertia times t: what turns the body at t rad/s^2 (or rad/s).
  auto scaledByInertia = [&] {
    const btMatrix3x3& basis = rb.getWorldTransform().getBasis();
    // Inertia is stored along the body's axes, so t is turned into them by the transpose (a
    // rotation's inverse), multiplied per axis and turned back. For an unrotated body with inertia
    // (1, 2, 3), t = (0, 5, 0) gives (0, 10, 0).
    return basis * (_state->inertia * (basis.transpose() * t));
  };
  switch (mode) {
    case ForceMode::Force:
      rb.applyTorque(t);
      break;
    case ForceMode::Acceleration:
      rb.applyTorque(scaledByInertia());
      break;
    case ForceMode::Impulse:
      rb.applyTorqueImpulse(t);
      break;
    case ForceMode::VelocityChange:
      rb.setAngularVelocity(rb.getAngularVelocity() + t);
      break;
  }
}

void RigidBody::AddForceAtPosition(const math::Vec3& force, const math::Vec3& position,
                                   ForceMode mode) {
  if (!CheckSimulated("AddForceAtPosition") || isKinematic) return;
  btRigidBody& rb = *_state->body;
  // Bullet wants the offset from the centre of mass, in world axes, not the world point: a centre
  // at x = 1 and a point at x = 3 give an offset of 2.
  const btVector3 rel = ToBullet(position) - rb.getCenterOfMassPosition();
  const btVector3 f = ToBullet(force);
  switch (mode) {
    case ForceMode::Force:
      rb.applyForce(f, rel);
      break;
    case ForceMode::Acceleration:
      rb.applyForce(f * mass, rel);
      break;
    case ForceMode::Impulse:
      rb.applyImpulse(f, rel);
      break;
    case ForceMode::VelocityChange:
      // Goes through an impulse instead of setting the velocity, so that the offset also turns the
      // body.
      rb.applyImpulse(f * mass, rel);
      break;
  }
}

math::Vec3 RigidBody::PointVelocity(const math::Vec3& worldPoint) const {
  if (!_state) return math::VEC3_ZERO;
  const btRigidBody& rb = *_state->body;
  // Adds the spin's share, angular velocity cross offset: turning at (0, 0, 2) with no linear
  // velocity, a point at offset (1, 0, 0) moves at (0, 2, 0).
  return FromBullet(
      rb.getVelocityInLocalPoint(ToBullet(worldPoint) - rb.getCenterOfMassPosition()));
}

void RigidBody::MovePosition(const math::Vec3& position) {
  if (!CheckSimulated("MovePosition")) return;
  if (!isKinematic) {
    core::Log::Warning("RigidBody.MovePosition on '" + Owner().Path() +
                       "': only kinematic bodies are moved this way (use SetPosition)");
    return;
  }
  // Only records the target; a second call before it is used replaces the first. Rotation has its
  // own flag, so either can be moved alone.
  _state->hasMovePosition = true;
  _state->movePosition = position;
}

void RigidBody::MoveRotation(const math::Quat& rotation) {
  if (!CheckSimulated("MoveRotation")) return;
  if (!isKinematic) {
    core::Log::Warning("RigidBody.MoveRotation on '" + Owner().Path() +
                       "': only kinematic bodies are moved this way (use SetRotation)");
    return;
  }
  _state->hasMoveRotation = true;
  _state->moveRotation = rotation;
}

math::Vec3 RigidBody::InertiaTensor() const {
  if (_state) _state->world->Settle();
  return _state ? FromBullet(_state->inertia) : math::VEC3_ZERO;
}

void RigidBody::WakeUp() {
  if (_state) _state->body->activate(true);
}

Pose RigidBody::InterpolatedPose(float fraction) const {
  if (!_state) return Pose{GetTransform().Position(), GetTransform().Rotation()};
  if (!interpolate) return _state->current;
  // With previous x = 1, current x = 2 and a fraction of 0.25, the drawn x is 1.25.
  return Interpolate(_state->previous, _state->current, fraction);
}

}  // namespace pw::platform::physics
