// The wheels' suspension and tyre forces, applied before Bullet's step so the step
// integrates them.
#include <algorithm>

#include "platform/math/Vector.hpp"
#include "platform/physics/RigidBody.hpp"
#include "platform/physics/WheelCollider.hpp"
#include "platform/physics/detail/BodyState.hpp"
#include "platform/physics/detail/Convert.hpp"
#include "platform/physics/detail/World.hpp"

namespace pw::platform::physics::detail {
namespace {

/// 1 / the mass the body shows to a push along dir at offset rel from its centre of mass.
btScalar InverseMassAlong(const btRigidBody& rb, const btVector3& rel, const btVector3& dir) {
  // Turning adds to what a push can move: the angular part is zero when dir passes through the
  // centre of mass, which leaves plain inverse mass, and grows with the lever arm. An off-centre
  // push therefore meets less apparent mass than a central one.
  const btVector3 turn = rb.getInvInertiaTensorWorld() * rel.cross(dir);
  return rb.getInvMass() + dir.dot(turn.cross(rel));
}

}  // namespace

// Works in two passes over the wheels. The first finds each wheel's body and ground, the second
// turns that into forces, because the load share needs the grounded state of all wheels to be
// final. The negated test also turns away a NaN dt, and dt is a divisor further down.
void World::StepWheels(float dt) {
  if (_wheels.empty() || !(dt > 0)) return;

  // Rays first, so each wheel knows how many share its body's weight.
  for (WheelCollider* wheel : _wheels) {
    // Clears the last step's result. A null _body is also what keeps the search below running,
    // while _hit keeps old contents and so means something only when _grounded is set.
    wheel->_grounded = false;
    wheel->_groundCollider = nullptr;
    wheel->_body = nullptr;
    // Climbs from the wheel's own object to the root, and the nearest body that lives in this
    // world wins. The break leaves only the component loop; the _body test in the condition ends
    // the climb.
    for (core::SceneObject* o = &wheel->Owner(); o != nullptr && !wheel->_body; o = o->Parent()) {
      for (const auto& component : o->Components()) {
        auto* body = core::ComponentAs<RigidBody>(component.get());
        if (body != nullptr && body->_state && body->_state->world == this) {
          wheel->_body = body;
          break;
        }
      }
    }
    RigidBody* body = wheel->_body;
    // A kinematic body stays recorded in _body, but its wheels never become grounded, so the
    // second pass skips them.
    if (body == nullptr || body->isKinematic) continue;
    const BodyState& bs = *body->_state;
    RayQuery ray;
    ray.origin = wheel->GetTransform().Position();
    // Down is the body's own down, not the world's, so the suspension tilts with the vehicle.
    ray.direction = FromBullet(bs.body->getWorldTransform().getBasis() * btVector3(0, -1, 0));
    ray.maxDistance = std::max(0.0f, wheel->suspensionDistance) + std::max(0.0f, wheel->radius);
    ray.layerMask = FilterMask(bs.layer);
    ray.hitTriggers = false;
    ray.ignore = bs.body.get();
    if (!(ray.maxDistance > 0)) continue;
    RaycastHit hit;
    Collider* ground = nullptr;
    if (!Raycast(ray, hit, &ground)) continue;
    wheel->_grounded = true;
    wheel->_groundCollider = ground;
    WheelHit& h = wheel->_hit;
    h.object = hit.object;
    h.point = hit.point;
    h.normal = hit.normal;
    // Measured from full extension: with a reach of 0.3 + 0.4 = 0.7 and ground at 0.5, the
    // compression is 0.2.
    h.compression = ray.maxDistance - hit.distance;
  }

  for (WheelCollider* wheel : _wheels) {
    if (!wheel->_grounded) continue;
    // The wheel counts itself, so sharing is at least 1 and can be divided by.
    int sharing = 0;
    for (const WheelCollider* other : _wheels) {
      sharing += other->_grounded && other->_body == wheel->_body ? 1 : 0;
    }
    btRigidBody& rb = *wheel->_body->_state->body;
    WheelHit& h = wheel->_hit;
    const btVector3 normal = ToBullet(h.normal);
    const btVector3 rel = ToBullet(h.point) - rb.getCenterOfMassPosition();
    const btVector3 velocity = rb.getVelocityInLocalPoint(rel);

    // The damper adds force while the body sinks and removes it while it rises. With spring 20000,
    // compression 0.1 and damper 1000, a normal speed of -0.5 gives 2500, while +3 would give
    // -1000 and is held at 0, since the ground cannot pull.
    const btScalar suspension =
        std::max(btScalar(0), wheel->spring * h.compression - wheel->damper * velocity.dot(normal));
    btVector3 force = normal * suspension;

    const math::Vec3 along =
        math::Normalized(math::ProjectOnPlane(wheel->GetTransform().Forward(), h.normal));
    h.force = suspension;
    // A wheel pointing straight along the normal has no rolling direction, so it gets the
    // suspension push alone.
    if (along != math::VEC3_ZERO) {
      const btVector3 forward = ToBullet(along);
      const btVector3 side = normal.cross(forward);  // the wheel's right
      const btScalar forwardSpeed = velocity.dot(forward);
      const btScalar sideSpeed = velocity.dot(side);
      h.forwardDir = along;
      h.sidewaysDir = FromBullet(side);
      h.forwardSlip = forwardSpeed;
      h.sidewaysSlip = sideSpeed;
      // What would stop the slip within this step, shared between the wheels on the ground.
      auto stopping = [&](const btVector3& dir, btScalar speed) {
        // A force F changes the speed by F * inverse * dt. For speed 1, inverse 0.001, dt 0.02 and
        // four wheels, each asks for -12500. An inverse of 0 means the push cannot move the body,
        // so there is nothing to ask for.
        const btScalar inverse = InverseMassAlong(rb, rel, dir);
        return inverse > 0 ? -speed / (inverse * dt * static_cast<btScalar>(sharing)) : 0;
      };
      // Grip scales with the load on the wheel. Keeping it at zero or above also gives std::clamp
      // the ordered bounds it requires.
      const btScalar sideGrip = std::max(btScalar(0), wheel->sidewaysFriction) * suspension;
      const btScalar sideForce = std::clamp(stopping(side, sideSpeed), -sideGrip, sideGrip);

      const bool hasRadius = wheel->radius > 0;
      const btScalar resistance =
          (hasRadius ? std::max(btScalar(0), wheel->brakeTorque) / wheel->radius : 0) +
          WheelCollider::ROLLING_RESISTANCE * suspension;
      const btScalar motor = hasRadius ? wheel->motorTorque / wheel->radius : 0;
      const btScalar grip = std::max(btScalar(0), wheel->forwardFriction) * suspension;
      // Resistance may at most stop the wheel, never reverse it, so it is clamped before the motor
      // joins in. With stopping -500, resistance 300, motor 1000 and grip 600, the steps give
      // -300, 700 and finally 600.
      const btScalar forwardForce =
          std::clamp(std::clamp(stopping(forward, forwardSpeed), -resistance, resistance) + motor,
                     -grip, grip);
      force += side * sideForce + forward * forwardForce;
    }
    // Bullet only accumulates the force here. Velocities stay as they were until the step, so the
    // order of the wheels does not affect the slip each one sees.
    rb.applyForce(force, rel);
  }
}

}  // namespace pw::platform::physics::detail
