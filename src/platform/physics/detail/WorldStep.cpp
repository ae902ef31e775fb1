// One physics step: poses in, wheels, Bullet's single internal step, damping, poses out,
// then the contact and trigger calls of the step.
#include <algorithm>

#include "platform/core/Log.hpp"
#include "platform/physics/Collider.hpp"
#include "platform/physics/Physics.hpp"
#include "platform/physics/PhysicsSystem.hpp"
#include "platform/physics/RigidBody.hpp"
#include "platform/physics/detail/BodyState.hpp"
#include "platform/physics/detail/ColliderState.hpp"
#include "platform/physics/detail/Convert.hpp"
#include "platform/physics/detail/World.hpp"

namespace pw::platform::physics::detail {

namespace {
/// Metres a moving trigger's bounds in the broadphase reach beyond its shape: a bird at
/// 10 m/s is put back into Bullet's tree every fifth step instead of every step.
constexpr btScalar MOVING_TRIGGER_MARGIN = 1.0f;
}  // namespace

void World::MoveTriggerBounds(ColliderState& s) {
  btCollisionObject& object = *s.object;
  btVector3 lo, hi;
  object.getCollisionShape()->getAabb(object.getWorldTransform(), lo, hi);
  // What Bullet's own bounds update adds: contacts are kept within this distance.
  const btVector3 threshold(gContactBreakingThreshold, gContactBreakingThreshold,
                            gContactBreakingThreshold);
  lo -= threshold;
  hi += threshold;
  if (s.wideValid && s.wideMin.x() <= lo.x() && s.wideMin.y() <= lo.y() &&
      s.wideMin.z() <= lo.z() && hi.x() <= s.wideMax.x() && hi.y() <= s.wideMax.y() &&
      hi.z() <= s.wideMax.z()) {
    return;  // still inside what the broadphase holds
  }
  const btVector3 margin(MOVING_TRIGGER_MARGIN, MOVING_TRIGGER_MARGIN, MOVING_TRIGGER_MARGIN);
  s.wideMin = lo - margin;
  s.wideMax = hi + margin;
  s.wideValid = true;
  _broadphase->setAabb(object.getBroadphaseHandle(), s.wideMin, s.wideMax, _dispatcher.get());
}

void World::Step(float dt) {
  Settle();
  if (_matrixVersion != Physics::LayerMatrixVersion()) {
    _matrixVersion = Physics::LayerMatrixVersion();
    ReaddAll();
  }
  PushBodies(dt);
  PushStatics();
  StepWheels(dt);
  _points.clear();
  // Exactly one internal step of length dt, whatever dt is (the game scales it).
  _world->stepSimulation(dt, 1, dt);
  AddWheelContacts(dt);
  PullBodies(dt);
  FollowBodies();
  _events.clear();
  FinishContacts();
  TestTriggers();
  Deliver();
}

void World::StepBulletAlone(float dt) {
  Settle();
  _world->stepSimulation(dt, 1, dt);
  _points.clear();  // gathered by the tick; nobody hears them
}

void World::OnInternalTick(btDynamicsWorld* world, btScalar /*timeStep*/) {
  auto* self = static_cast<World*>(world->getWorldUserInfo());
  self->_steps++;
  self->_system->_stepCount++;  // counted before the step's calls are delivered
  self->GatherContacts();       // only gathered here; delivered after the step
}

void World::PushBodies(float /*dt*/) {
  const btVector3 gravity = ToBullet(Physics::Gravity());
  for (RigidBody* body : _bodies) {
    BodyState& s = *body->_state;
    if (!(body->mass > 0)) {
      core::Log::Warning("RigidBody on '" + body->Owner().Path() +
                         "': mass must be above 0; keeping " + std::to_string(s.appliedMass));
      body->mass = s.appliedMass;
    }
    if (body->mass != s.appliedMass || body->isKinematic != s.appliedKinematic ||
        body->centerOfMass != s.appliedCenterOfMass || body->Owner().Layer() != s.layer) {
      RebuildBody(*body);
    }
    const core::Transform& t = body->GetTransform();
    const math::Vec3 position = t.Position();
    const math::Quat rotation = t.Rotation();
    if (position != s.lastPosition || rotation != s.lastRotation) {
      TeleportBody(*body, position, rotation);  // game code moved the object
    }
    s.previous = s.current;
    btRigidBody& rb = *s.body;
    if (body->isKinematic) {
      if (s.hasMovePosition || s.hasMoveRotation) {
        const btTransform frame = ToBullet(s.hasMovePosition ? s.movePosition : s.current.position,
                                           s.hasMoveRotation ? s.moveRotation : s.current.rotation);
        // Bullet gives the body the velocity from its last pose to this one.
        rb.setWorldTransform(btTransform(frame.getRotation(), frame * s.comOffset));
        s.hasMovePosition = s.hasMoveRotation = false;
      }
    } else {
      rb.setGravity(body->useGravity ? gravity : btVector3(0, 0, 0));
    }
    s.velocityBeforeStep = rb.getLinearVelocity();
  }
}

void World::PushStatics() {
  auto push = [this](Collider& c) {
    ColliderState& s = *c._state;
    const core::Transform& t = c.GetTransform();
    if (c.Owner().Layer() != s.layer) {
      s.layer = c.Owner().Layer();
      _world->removeCollisionObject(s.object.get());
      _world->addCollisionObject(s.object.get(), FilterGroup(s.layer), FilterMask(s.layer));
      s.object->setActivationState(ISLAND_SLEEPING);
      s.wideValid = false;
    }
    const math::Vec3 position = t.Position();
    const math::Quat rotation = t.Rotation();
    if (position == s.lastPosition && rotation == s.lastRotation) return;
    s.lastPosition = position;
    s.lastRotation = rotation;
    s.object->setWorldTransform(ColliderPose(c));
    if (s.trigger) {
      MoveTriggerBounds(s);
    } else {
      _world->updateSingleAabb(s.object.get());
    }
  };
  for (Collider* c : _statics) push(*c);
  for (Collider* c : _triggers) {
    if (c->_state->body == nullptr) push(*c);
  }
}

void World::PullBodies(float dt) {
  for (RigidBody* body : _bodies) {
    BodyState& s = *body->_state;
    btRigidBody& rb = *s.body;
    if (!body->isKinematic) {
      // Our damping law, exact per step for any drag >= 0 (Bullet's own clamps to [0, 1]).
      const float linear = 1.0f / (1.0f + std::max(0.0f, body->drag) * dt);
      const float angular = 1.0f / (1.0f + std::max(0.0f, body->angularDrag) * dt);
      rb.setLinearVelocity(rb.getLinearVelocity() * linear);
      rb.setAngularVelocity(rb.getAngularVelocity() * angular);
    }
    const btTransform& pose = rb.getWorldTransform();
    core::Transform& t = body->GetTransform();
    t.SetPositionAndRotation(FromBullet(pose * -s.comOffset), FromBullet(pose.getRotation()));
    s.lastPosition = t.Position();
    s.lastRotation = t.Rotation();
    s.current = Pose{s.lastPosition, s.lastRotation};
  }
}

void World::FollowBodies() {
  for (Collider* c : _triggers) {
    ColliderState& s = *c->_state;
    if (s.body == nullptr) continue;
    s.object->setWorldTransform(s.body->_state->body->getWorldTransform() * s.local);
    MoveTriggerBounds(s);
  }
}

}  // namespace pw::platform::physics::detail
