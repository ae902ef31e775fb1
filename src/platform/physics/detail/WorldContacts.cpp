// Contacts and triggers: gathered from Bullet during and after the step, compared with
// the previous step's, and delivered as begin/end and enter/leave calls once the step is
// over. Pairs are kept in order of the colliders' ids, so delivery order repeats run to run.
#include <algorithm>
#include <cmath>

#include "platform/core/Scene.hpp"
#include "platform/physics/Collider.hpp"
#include "platform/physics/RigidBody.hpp"
#include "platform/physics/WheelCollider.hpp"
#include "platform/physics/detail/BodyState.hpp"
#include "platform/physics/detail/ColliderState.hpp"
#include "platform/physics/detail/Convert.hpp"
#include "platform/physics/detail/World.hpp"

namespace pw::platform::physics::detail {
namespace {

std::uint64_t PairKey(std::uint32_t first, std::uint32_t second) {
  return (static_cast<std::uint64_t>(first) << 32) | second;
}

/// Marks the pair of a body's wheels with the ground, apart from its colliders' own pairs
/// with the same ground: a strike of the fuselage while the wheels roll begins a contact.
constexpr std::uint64_t WHEEL_PAIR = std::uint64_t{1} << 63;

/// Keeps whether a closest-point query found the shapes touching; adds no contact.
struct TouchResult : btManifoldResult {
  TouchResult(const btCollisionObjectWrapper* a, const btCollisionObjectWrapper* b)
      : btManifoldResult(a, b) {}
  void addContactPoint(const btVector3& /*normal*/, const btVector3& /*point*/,
                       btScalar depth) override {
    if (depth <= 0) touched = true;
  }
  bool touched = false;
};

/// Whether a box of these half extents at boxPose holds the shape at pose wholly inside
/// (its bounds, turned into the box's frame): then the two touch, with no contact test.
bool BoxHolds(const btVector3& half, const btTransform& boxPose, const btCollisionShape* shape,
              const btTransform& pose) {
  btVector3 lo, hi;
  shape->getAabb(pose, lo, hi);
  const btVector3 centre = boxPose.invXform((lo + hi) * btScalar(0.5));
  const btVector3 extent = (hi - lo) * btScalar(0.5);
  const btMatrix3x3 turn = boxPose.getBasis().transpose().absolute();
  const btVector3 reach = turn * extent;
  for (int i = 0; i < 3; ++i) {
    if (std::abs(centre[i]) + reach[i] >= half[i]) return false;
  }
  return true;
}

/// Whether the bounds of the two shapes at their poses are apart: then they cannot touch.
bool BoundsApart(const btCollisionShape* a, const btTransform& poseA, const btCollisionShape* b,
                 const btTransform& poseB) {
  btVector3 loA, hiA, loB, hiB;
  a->getAabb(poseA, loA, hiA);
  b->getAabb(poseB, loB, hiB);
  // A hair of slack: a contact at distance 0 sits on both bounds.
  const btScalar slack = btScalar(1e-3);
  for (int i = 0; i < 3; ++i) {
    if (loA[i] > hiB[i] + slack || loB[i] > hiA[i] + slack) return true;
  }
  return false;
}

core::SceneObject& BodyObject(const Collider& c) {
  RigidBody* body = World::BodyOf(c);
  return body != nullptr ? body->Owner() : c.Owner();
}

}  // namespace

bool World::ShapesTouch(const btCollisionObject* objectA, const btCollisionShape* shapeA,
                        const btTransform& poseA, const btCollisionObject* objectB,
                        const btCollisionShape* shapeB, const btTransform& poseB) {
  btCollisionObjectWrapper a(nullptr, shapeA, objectA, poseA, -1, -1);
  btCollisionObjectWrapper b(nullptr, shapeB, objectB, poseB, -1, -1);
  btCollisionAlgorithm* algorithm =
      _dispatcher->findAlgorithm(&a, &b, nullptr, BT_CLOSEST_POINT_ALGORITHMS);
  if (algorithm == nullptr) return false;
  TouchResult result(&a, &b);
  algorithm->processCollision(&a, &b, _world->getDispatchInfo(), &result);
  algorithm->~btCollisionAlgorithm();
  _dispatcher->freeCollisionAlgorithm(algorithm);
  return result.touched;
}

void World::GatherContacts() {
  const int manifolds = _dispatcher->getNumManifolds();
  for (int i = 0; i < manifolds; ++i) {
    const btPersistentManifold* m = _dispatcher->getManifoldByIndexInternal(i);
    const btCollisionObject* body0 = m->getBody0();
    const btCollisionObject* body1 = m->getBody1();
    for (int j = 0; j < m->getNumContacts(); ++j) {
      const btManifoldPoint& p = m->getContactPoint(j);
      if (!(p.getDistance() <= 0 || p.getAppliedImpulse() > 0)) continue;
      Collider* a = ColliderOf(body0, p.m_index0);
      Collider* b = ColliderOf(body1, p.m_index1);
      if (a == nullptr || b == nullptr || a == b) continue;
      btVector3 normal = p.m_normalWorldOnB;  // points from b toward a
      if (a->_state->id > b->_state->id) {
        std::swap(a, b);
        normal = -normal;
      }
      _points.push_back(ContactPoint{PairKey(a->_state->id, b->_state->id), a, b,
                                     p.getAppliedImpulse(), normal * p.getAppliedImpulse(),
                                     p.getPositionWorldOnB(), normal});
    }
  }
}

void World::AddWheelContacts(float dt) {
  // A wheel rolling on the runway is the aeroplane touching the runway: the take-off and
  // the crash handling hear it as a collision of the body with the ground's object, with
  // the suspension's impulse of this step. The wheels of a body on one ground are one
  // contact, kept apart from the body's colliders touching that ground.
  for (const WheelCollider* wheel : _wheels) {
    if (!wheel->_grounded || wheel->_groundCollider == nullptr || wheel->_body == nullptr) continue;
    Collider* own = nullptr;
    for (Collider* c : _colliders) {
      if (!c->isTrigger && BodyOf(*c) == wheel->_body) {
        own = c;
        break;
      }
    }
    Collider* ground = wheel->_groundCollider;
    if (own == nullptr || own == ground || !own->_state || !ground->_state) continue;
    Collider* a = own;
    Collider* b = ground;
    btVector3 normal = ToBullet(wheel->_hit.normal);  // from the ground toward the body
    if (a->_state->id > b->_state->id) {
      std::swap(a, b);
      normal = -normal;
    }
    const auto impulse = static_cast<btScalar>(wheel->_hit.force * dt);
    _points.push_back(ContactPoint{PairKey(a->_state->id, b->_state->id) | WHEEL_PAIR, a, b,
                                   impulse, normal * impulse, ToBullet(wheel->_hit.point), normal});
  }
}

void World::FinishContacts() {
  std::sort(_points.begin(), _points.end(),
            [](const ContactPoint& x, const ContactPoint& y) { return x.key < y.key; });
  _contacts.clear();
  for (std::size_t i = 0; i < _points.size();) {
    const ContactPoint& first = _points[i];
    btScalar sizes = 0;
    btVector3 push(0, 0, 0), weighted(0, 0, 0), normal(0, 0, 0);
    std::size_t j = i;
    for (; j < _points.size() && _points[j].key == first.key; ++j) {
      sizes += _points[j].impulse;
      push += _points[j].push;
      weighted += _points[j].point * _points[j].impulse;
      normal += _points[j].normal;
    }
    // The contact's impulse is the length of the points' summed impulses: the walls of a
    // groove push a ball from two sides, and what stopped it is their sum, not their sizes.
    const btScalar impulse = push.length();
    const btVector3 point = sizes > 0 ? weighted / sizes : first.point;
    const btScalar length = normal.length();
    normal = length > 0 ? normal / length : first.normal;
    _contacts.push_back(
        Pair{first.key, first.a, first.b, impulse, FromBullet(point), FromBullet(normal)});
    i = j;
  }

  // Both lists are in key order: walk them together.
  std::size_t now = 0, was = 0;
  while (now < _contacts.size() || was < _contactsWas.size()) {
    const bool takeNow = was == _contactsWas.size() ||
                         (now < _contacts.size() && _contacts[now].key < _contactsWas[was].key);
    const bool takeWas = now == _contacts.size() ||
                         (was < _contactsWas.size() && _contactsWas[was].key < _contacts[now].key);
    if (takeNow) {
      const Pair& p = _contacts[now++];
      _events.push_back(Event{EventKind::CollisionBegin, p.a, p.b, p.impulse, p.point, p.normal});
    } else if (takeWas) {
      const Pair& p = _contactsWas[was++];
      _events.push_back(Event{EventKind::CollisionEnd, p.a, p.b, 0, p.point, p.normal});
    } else {
      ++now;
      ++was;
    }
  }
  _contacts.swap(_contactsWas);
}

void World::TestTriggers() {
  _inside.clear();
  if (!_triggers.empty()) {
    // Bullet found its pairs from the bounds before the step moved anything: bring them up
    // to the poses after it, so a collider is a candidate on the step it arrives.
    _world->updateAabbs();
    _world->computeOverlappingPairs();
  }
  for (Collider* trigger : _triggers) {
    ColliderState& ts = *trigger->_state;
    const auto* ghost = static_cast<const btGhostObject*>(ts.object.get());
    const btTransform& pose = ghost->getWorldTransform();
    const btCollisionShape* shape = ts.shape.shape.get();
    const bool box = ts.shape.kind == ShapeKind::Box;
    auto test = [&](Collider* other, const btCollisionObject* object, const btTransform& at) {
      const btCollisionShape* otherShape = other->_state->shape.shape.get();
      // A box that holds the other shape (the level's bounds around the aeroplane) needs
      // no contact test; nor do shapes whose bounds are apart (the wider bounds of moving
      // triggers pair them early).
      bool touches = false;
      if (box && BoxHolds(ts.shape.halfExtents, pose, otherShape, at)) {
        touches = true;
      } else if (!BoundsApart(shape, pose, otherShape, at)) {
        touches = ShapesTouch(ghost, shape, pose, object, otherShape, at);
      }
      if (touches) {
        _inside.push_back(Pair{PairKey(ts.id, other->_state->id), trigger, other, 0, math::Vec3(0),
                               math::Vec3(0)});
      }
    };
    for (int i = 0; i < ghost->getNumOverlappingObjects(); ++i) {
      const btCollisionObject* object = ghost->getOverlappingObject(i);
      if (object->getUserIndex() == KIND_BODY) {
        const BodyState& bs = *static_cast<const RigidBody*>(object->getUserPointer())->_state;
        for (Collider* part : bs.parts) {
          test(part, object, object->getWorldTransform() * part->_state->local);
        }
      } else if (object->getUserIndex() == KIND_STATIC) {
        test(static_cast<Collider*>(object->getUserPointer()), object, object->getWorldTransform());
      }
    }
  }
  std::sort(_inside.begin(), _inside.end(),
            [](const Pair& x, const Pair& y) { return x.key < y.key; });

  std::size_t now = 0, was = 0;
  while (now < _inside.size() || was < _insideWas.size()) {
    const bool takeNow = was == _insideWas.size() ||
                         (now < _inside.size() && _inside[now].key < _insideWas[was].key);
    const bool takeWas = now == _inside.size() ||
                         (was < _insideWas.size() && _insideWas[was].key < _inside[now].key);
    if (takeNow) {
      const Pair& p = _inside[now++];
      _events.push_back(Event{EventKind::TriggerEnter, p.a, p.b, 0, p.point, p.normal});
    } else if (takeWas) {
      const Pair& p = _insideWas[was++];
      _events.push_back(Event{EventKind::TriggerLeave, p.a, p.b, 0, p.point, p.normal});
    } else {
      ++now;
      ++was;
    }
  }
  _inside.swap(_insideWas);
}

void World::Forget(const Collider& collider) {
  auto involves = [&collider](const Pair& p) { return p.a == &collider || p.b == &collider; };
  std::erase_if(_contactsWas, involves);
  std::erase_if(_insideWas, involves);
  // Leaving the world is silent: no end or leave call for its pairs, to anyone.
  for (Event& e : _events) {
    if (e.a == &collider || e.b == &collider) e.a = e.b = nullptr;
  }
}

namespace {

/// Every live component of the collider's object and of its body's object, each once.
template <class F>
void ForEachReceiver(core::Scene& scene, const Collider& collider, F&& call) {
  core::SceneObject& own = collider.Owner();
  core::SceneObject& body = BodyObject(collider);
  auto deliver = [&](core::SceneObject& object) {
    if (object.IsDestroying()) return;
    scene.ForEachLiveComponent(object, [&](core::Component& c) {
      if (!c.IsDestroying()) call(c);
    });
  };
  deliver(own);
  if (&body != &own) deliver(body);
}

}  // namespace

void World::DeliverCollision(std::size_t index) {
  const Event e = _events[index];
  const bool begin = e.kind == EventKind::CollisionBegin;
  auto velocityBefore = [](const Collider& c) {
    const RigidBody* body = World::BodyOf(c);
    return body != nullptr ? FromBullet(body->_state->velocityBeforeStep) : math::Vec3(0);
  };
  const math::Vec3 relative = velocityBefore(*e.b) - velocityBefore(*e.a);
  core::Collision toA;
  toA.other = &BodyObject(*e.b);
  toA.otherCollider = &e.b->Owner();
  toA.impulse = e.impulse;
  toA.point = e.point;
  toA.normal = e.normal;
  toA.relativeVelocity = relative;
  core::Collision toB = toA;
  toB.other = &BodyObject(*e.a);
  toB.otherCollider = &e.a->Owner();
  toB.normal = -e.normal;
  toB.relativeVelocity = -relative;
  ForEachReceiver(*_scene, *e.a, [&](core::Component& c) {
    begin ? core::ComponentCalls::CollisionBegin(c, toA)
          : core::ComponentCalls::CollisionEnd(c, toA);
  });
  if (_events[index].a == nullptr) return;  // a call above took a collider out
  ForEachReceiver(*_scene, *e.b, [&](core::Component& c) {
    begin ? core::ComponentCalls::CollisionBegin(c, toB)
          : core::ComponentCalls::CollisionEnd(c, toB);
  });
}

void World::DeliverTrigger(std::size_t index) {
  const Event e = _events[index];
  const bool enter = e.kind == EventKind::TriggerEnter;
  core::TriggerContact toTrigger{&e.b->Owner(), &BodyObject(*e.b), e.a};
  core::TriggerContact toOther{&e.a->Owner(), &BodyObject(*e.a), e.b};
  ForEachReceiver(*_scene, *e.a, [&](core::Component& c) {
    enter ? core::ComponentCalls::TriggerEnter(c, toTrigger)
          : core::ComponentCalls::TriggerLeave(c, toTrigger);
  });
  if (_events[index].a == nullptr) return;
  ForEachReceiver(*_scene, *e.b, [&](core::Component& c) {
    enter ? core::ComponentCalls::TriggerEnter(c, toOther)
          : core::ComponentCalls::TriggerLeave(c, toOther);
  });
}

void World::Deliver() {
  _delivering = true;
  // Calls may take colliders out (their events are then blanked) but never add events.
  for (std::size_t i = 0; i < _events.size(); ++i) {
    if (_events[i].a == nullptr) continue;
    switch (_events[i].kind) {
      case EventKind::CollisionBegin:
      case EventKind::CollisionEnd:
        DeliverCollision(i);
        break;
      case EventKind::TriggerEnter:
      case EventKind::TriggerLeave:
        DeliverTrigger(i);
        break;
    }
  }
  _events.clear();
  _delivering = false;
}

}  // namespace pw::platform::physics::detail
