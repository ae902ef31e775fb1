// Ray casts and sphere overlaps against the world, through Bullet's broadphase.
#include <algorithm>

#include "platform/physics/Collider.hpp"
#include "platform/physics/RigidBody.hpp"
#include "platform/physics/detail/BodyState.hpp"
#include "platform/physics/detail/ColliderState.hpp"
#include "platform/physics/detail/Convert.hpp"
#include "platform/physics/detail/Overlap.hpp"
#include "platform/physics/detail/World.hpp"

namespace pw::platform::physics::detail {
namespace {

// Tests the bit numbered layer: mask 5 (binary 101) passes layers 0 and 2, and -1 passes 0 to 31.
// The cast makes the shift bring in zeros for a negative mask; layer must stay within 0 to 31,
// since a wider shift is undefined.
bool OnMask(int layerMask, int layer) {
  return ((static_cast<std::uint32_t>(layerMask) >> layer) & 1u) != 0;
}

/// The nearest hit whose collider passes the layer mask, the trigger rule and the ignored
/// body. The collider is found here because a body's object does not say which part.
struct RayCallback : btCollisionWorld::ClosestRayResultCallback {
  RayCallback(const World& owner, const World::RayQuery& ray, const btVector3& from,
              const btVector3& to)
      : ClosestRayResultCallback(from, to), world(owner), query(ray) {
    // A body's triggers are Bullet objects of their own, so comparing with query.ignore alone
    // would still let the ray hit them; needsCollision compares their body with this one.
    ignoredBody = query.ignore != nullptr ? World::BodyOfObject(query.ignore) : nullptr;
  }

  // Replaces Bullet's own group and mask test without calling it, so the layer matrix has no say
  // in rays, only the query's fields.
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    if (object == query.ignore) return false;
    switch (object->getUserIndex()) {
      case KIND_BODY:
        // Parts may sit on objects with different layers, so the mask waits until addSingleResult
        // knows which part was hit.
        return true;  // its parts are checked one by one
      case KIND_TRIGGER:
        if (!query.hitTriggers) return false;
        if (ignoredBody != nullptr && World::BodyOfObject(object) == ignoredBody) return false;
        [[fallthrough]];
      case KIND_STATIC:
        return OnMask(query.layerMask,
                      static_cast<const Collider*>(object->getUserPointer())->Owner().Layer());
      default:
        return false;
    }
  }

  // Bullet reports a compound's child index in m_triangleIndex; a hit without shape info gives -1.
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool inWorldSpace) override {
    const int index =
        result.m_localShapeInfo != nullptr ? result.m_localShapeInfo->m_triangleIndex : -1;
    Collider* c = world.ColliderOf(result.m_collisionObject, index);
    // Returning the fraction unchanged rejects the hit without shortening the ray, so a collider
    // behind a masked-out part can still be found.
    if (c == nullptr || !OnMask(query.layerMask, c->Owner().Layer())) return m_closestHitFraction;
    // Bullet reports only hits no farther than the closest so far, so the last collider accepted
    // is the nearest.
    collider = c;
    return ClosestRayResultCallback::addSingleResult(result, inWorldSpace);
  }

  const World& world;
  const World::RayQuery& query;
  const RigidBody* ignoredBody;
  Collider* collider = nullptr;
};

}  // namespace

bool World::Raycast(const RayQuery& query, RaycastHit& hit, Collider** hitCollider) {
  Settle();
  const btVector3 from = ToBullet(query.origin);
  const btVector3 to = ToBullet(query.origin + query.direction * query.maxDistance);
  RayCallback callback(*this, query, from, to);
  _world->rayTest(from, to, callback);
  // A miss leaves hit and hitCollider untouched.
  if (!callback.hasHit() || callback.collider == nullptr) return false;
  Collider& c = *callback.collider;
  RigidBody* body = World::BodyOf(c);
  hit.object = &c.Owner();
  hit.body = body != nullptr ? &body->Owner() : nullptr;
  // The fraction runs from 0 to 1 along the segment: 0.25 of a 40 m ray is 10 m. This holds only
  // for a unit direction.
  hit.distance = callback.m_closestHitFraction * query.maxDistance;
  hit.point = FromBullet(callback.m_hitPointWorld);
  hit.normal = FromBullet(callback.m_hitNormalWorld.safeNormalize());
  if (hitCollider != nullptr) *hitCollider = &c;
  return true;
}

// Appends to out without clearing it and returns its whole size: with 2 entries beforehand and 3
// found, the result is 5.
int World::OverlapSphere(const math::Vec3& center, float radius,
                         std::vector<core::Ref<core::SceneObject>>& out, int layerMask,
                         bool hitTriggers) {
  Settle();
  struct Collector : btBroadphaseAabbCallback {
    bool process(const btBroadphaseProxy* proxy) override {
      const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
      switch (object->getUserIndex()) {
        case KIND_BODY: {
          const auto& parts =
              static_cast<const RigidBody*>(object->getUserPointer())->_state->parts;
          for (Collider* part : parts) {
            Test(*part, object, object->getWorldTransform() * part->_state->local);
          }
          break;
        }
        case KIND_TRIGGER:
          if (!hitTriggers) break;
          [[fallthrough]];
        case KIND_STATIC:
          Test(*static_cast<Collider*>(object->getUserPointer()), object,
               object->getWorldTransform());
          break;
        default:
          break;
      }
      return true;
    }
    void Test(Collider& c, const btCollisionObject* object, const btTransform& pose) {
      core::SceneObject& owner = c.Owner();
      if (!OnMask(layerMask, owner.Layer())) return;
      // Several colliders can share an owner. Looking first also spares the shape test for an
      // object already listed.
      for (const auto& ref : *out) {
        if (ref.Get() == &owner) return;  // each object once
      }
      const ShapeBuild& shape = c._state->shape;
      // Convex shapes take the direct sphere test; the others go through Bullet's closest-point
      // algorithms, with the shared query sphere standing in for the centre and radius.
      const bool touches =
          shape.IsConvex()
              ? SphereTouches(center, radius, shape, pose)
              : world->ShapesTouch(world->_queryObject.get(), world->_querySphere.get(),
                                   world->_queryObject->getWorldTransform(), object,
                                   shape.shape.get(), pose);
      if (touches) out->emplace_back(&owner);
    }
    // A local struct cannot use the enclosing function's variables, so the arguments are copied in
    // before aabbTest runs.
    World* world;
    btVector3 center;
    btScalar radius;
    int layerMask;
    bool hitTriggers;
    std::vector<core::Ref<core::SceneObject>>* out;
  };

  Collector collector;
  collector.world = this;
  collector.center = ToBullet(center);
  collector.radius = radius;
  collector.layerMask = layerMask;
  collector.hitTriggers = hitTriggers;
  collector.out = &out;
  // Radius 0 becomes 0.0001 here, for the shared sphere alone; the convex test and the bounds keep
  // the radius as given.
  _querySphere->setUnscaledRadius(std::max(radius, btScalar(1e-4)));
  _queryObject->setWorldTransform(btTransform(btQuaternion::getIdentity(), collector.center));
  const btVector3 reach(radius, radius, radius);
  // The box only picks candidates: its corners lie about 1.73 radii from the centre, so Test still
  // decides each one.
  _broadphase->aabbTest(collector.center - reach, collector.center + reach, collector);
  return static_cast<int>(out.size());
}

}  // namespace pw::platform::physics::detail
