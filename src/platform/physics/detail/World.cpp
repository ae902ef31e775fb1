// The world's set-up and membership: bodies with their compound shapes and mass
// properties, static colliders, trigger ghosts, wheels.
#include "platform/physics/detail/World.hpp"

#include <algorithm>

#include "platform/core/Log.hpp"
#include "platform/core/ProcessState.hpp"
#include "platform/math/Rotation.hpp"
#include "platform/physics/Collider.hpp"
#include "platform/physics/Physics.hpp"
#include "platform/physics/PhysicsSystem.hpp"
#include "platform/physics/RigidBody.hpp"
#include "platform/physics/WheelCollider.hpp"
#include "platform/physics/detail/BodyState.hpp"
#include "platform/physics/detail/ColliderState.hpp"
#include "platform/physics/detail/Convert.hpp"
#include "platform/physics/detail/Inertia.hpp"

namespace pw::platform::physics::detail {
namespace {

/// Pairs only what can make a call or a push: layers that collide, at least one dynamic
/// body (or, with a trigger, at least one body), and never a body with its own trigger.
struct PairFilter : btOverlapFilterCallback {
  // Bullet asks this when two bounds begin to overlap and then keeps the pair. A changed layer or
  // kinematic state therefore takes effect by removing the object and adding it again, as
  // RebuildBody does. Each side's mask must accept the other's group.
  bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
    if ((p0->m_collisionFilterGroup & p1->m_collisionFilterMask) == 0 ||
        (p1->m_collisionFilterGroup & p0->m_collisionFilterMask) == 0) {
      return false;
    }
    const World::Role a = World::RoleOf(static_cast<const btCollisionObject*>(p0->m_clientObject));
    const World::Role b = World::RoleOf(static_cast<const btCollisionObject*>(p1->m_clientObject));
    if (a.trigger && b.trigger) return false;
    if (a.body != nullptr && a.body == b.body) return false;
    if (a.trigger || b.trigger)
      return a.motion != World::Motion::Static || b.motion != World::Motion::Static;
    // A kinematic body against a static collider or another kinematic body gets no pair here,
    // though the same body against a trigger does.
    return a.motion == World::Motion::Dynamic || b.motion == World::Motion::Dynamic;
  }
};

/// Triggers are tested after the step by their own pass; Bullet need not collide them.
void NearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher,
                  const btDispatcherInfo& info) {
  const auto* a = static_cast<const btCollisionObject*>(pair.m_pProxy0->m_clientObject);
  const auto* b = static_cast<const btCollisionObject*>(pair.m_pProxy1->m_clientObject);
  // The pair itself stays in the cache; only the contact computation is skipped.
  if (a->getUserIndex() == KIND_TRIGGER || b->getUserIndex() == KIND_TRIGGER) return;
  btCollisionDispatcher::defaultNearCallback(pair, dispatcher, info);
}

// Fills the gap with the last element, so the list's order is not kept. An item that is not in the
// list changes nothing.
template <class T>
void EraseOne(std::vector<T*>& list, const T* item) {
  auto it = std::find(list.begin(), list.end(), item);
  if (it == list.end()) return;
  *it = list.back();
  list.pop_back();
}

// Scale is left out because a btTransform here is rigid; it goes into the shapes, centres and
// offsets instead.
btTransform ObjectFrame(const core::SceneObject& object) {
  const core::Transform& t = object.GetTransform();
  return ToBullet(t.Position(), t.Rotation());
}

}  // namespace

// The Bullet world keeps raw pointers to the configuration, dispatcher, broadphase and solver, so
// they must outlive it. The same holds for the filter and the ghost callback in the pair cache.
World::World(core::Scene& scene, PhysicsSystem& system)
    : _scene(&scene), _system(&system), _matrixVersion(Physics::LayerMatrixVersion()) {
  _configuration = std::make_unique<btDefaultCollisionConfiguration>();
  _dispatcher = std::make_unique<btCollisionDispatcher>(_configuration.get());
  _dispatcher->setNearCallback(&NearCallback);
  _broadphase = std::make_unique<btDbvtBroadphase>();
  _solver = std::make_unique<btSequentialImpulseConstraintSolver>();
  _world = std::make_unique<btDiscreteDynamicsWorld>(_dispatcher.get(), _broadphase.get(),
                                                     _solver.get(), _configuration.get());
  _filter = std::make_unique<PairFilter>();
  _ghostPairs = std::make_unique<btGhostPairCallback>();
  btOverlappingPairCache* pairs = _broadphase->getOverlappingPairCache();
  pairs->setOverlapFilterCallback(_filter.get());
  pairs->setInternalGhostPairCallback(_ghostPairs.get());
  _world->setGravity(ToBullet(Physics::Gravity()));
  // Static colliders and triggers update their bounds themselves when they move.
  _world->setForceUpdateAllAabbs(false);
  // Bullet keeps this pointer for its tick callback, so the World must stay at one address.
  _world->setInternalTickCallback(&World::OnInternalTick, this);

  _querySphere = std::make_unique<btSphereShape>(1.0f);
  _queryObject = std::make_unique<btCollisionObject>();
  _queryObject->setCollisionShape(_querySphere.get());
  _queryObject->setUserIndex(KIND_QUERY);
}

// Bullet holds raw pointers to the objects, so each is removed from its world before its state
// frees it. Bodies go first, while the collider states still own the shapes that the compounds
// point to.
World::~World() {
  for (RigidBody* body : _bodies) {
    _world->removeRigidBody(body->_state->body.get());
    body->_state.reset();
  }
  for (Collider* collider : _colliders) {
    ColliderState& s = *collider->_state;
    // A part of a body or a collider still waiting in _pending has no object of its own.
    if (s.object) _world->removeCollisionObject(s.object.get());
    collider->_state.reset();
  }
  for (WheelCollider* wheel : _wheels) {
    wheel->_world = nullptr;
    wheel->_grounded = false;
  }
}

// --- Roles and look-ups ----------------------------------------------------------------------

RigidBody* World::BodyOfObject(const btCollisionObject* object) {
  // The user pointer is untyped, so the user index must be read before casting. A static collider
  // ends in null as well, because its state's body is null.
  switch (object->getUserIndex()) {
    case KIND_BODY:
      return static_cast<RigidBody*>(object->getUserPointer());
    case KIND_STATIC:
    case KIND_TRIGGER:
      return static_cast<Collider*>(object->getUserPointer())->_state->body;
    default:
      return nullptr;
  }
}

// Null covers a collider that is still waiting as well as a static one.
RigidBody* World::BodyOf(const Collider& collider) {
  return collider._state && collider._state->attached ? collider._state->body : nullptr;
}

// A trigger riding on a body takes that body's motion. Motion is read from Bullet's flag, not from
// isKinematic, so a direct write to the field counts only after UpdateMassProperties has applied
// it.
World::Role World::RoleOf(const btCollisionObject* object) {
  Role role;
  role.trigger = object->getUserIndex() == KIND_TRIGGER;
  const RigidBody* body = BodyOfObject(object);
  role.body = body;
  if (body != nullptr) {
    role.motion = body->_state->body->isKinematicObject() ? Motion::Kinematic : Motion::Dynamic;
  }
  return role;
}

// A child index can be used directly in parts because UpdateMassProperties adds the compound's
// children in that order. For static colliders and triggers the index is ignored.
Collider* World::ColliderOf(const btCollisionObject* object, int childIndex) const {
  switch (object->getUserIndex()) {
    case KIND_BODY: {
      const auto& parts = static_cast<RigidBody*>(object->getUserPointer())->_state->parts;
      if (parts.empty()) return nullptr;
      // A mesh part reports its triangle, not its place in the compound.
      if (childIndex < 0 || childIndex >= static_cast<int>(parts.size())) return parts.front();
      return parts[static_cast<std::size_t>(childIndex)];
    }
    case KIND_STATIC:
    case KIND_TRIGGER:
      return static_cast<Collider*>(object->getUserPointer());
    default:
      return nullptr;
  }
}

// Needs a built shape, since it reads the shape's offset. With center (0, 1, 0), scale 2, no
// offset and an unrotated object at (5, 0, 0), the pose's origin is (5, 2, 0).
btTransform World::ColliderPose(const Collider& collider) {
  const core::Transform& t = collider.GetTransform();
  const math::Vec3 scale = t.LossyScale();
  const btTransform frame = ToBullet(t.Position(), t.Rotation());
  const btVector3 local = ToBullet(collider.center * scale) + collider._state->shape.offset;
  return btTransform(frame.getRotation(), frame * local);
}

// One bit per layer: layer 3 gives 8. The shift is unsigned so that layer 31 can use the top bit;
// a layer outside 0 to 31 would be undefined.
int World::FilterGroup(int layer) const {
  return static_cast<int>(1u << layer);
}

int World::FilterMask(int layer) const {
  return static_cast<int>(Physics::LayerCollisionMask(layer));
}

// Walks from the collider's own object up to the root, so the nearest body wins. Bodies without
// state or in another world are passed over, which is how RemoveBody's colliders find the next one
// up.
RigidBody* World::FindBodyFor(const Collider& collider) const {
  for (const core::SceneObject* o = &collider.Owner(); o != nullptr; o = o->Parent()) {
    for (const auto& component : o->Components()) {
      auto* body = core::ComponentAs<RigidBody>(component.get());
      if (body != nullptr && body->_state && body->_state->world == this) return body;
    }
  }
  return nullptr;
}

// --- Bodies ----------------------------------------------------------------------------------

void World::AddBody(RigidBody& body) {
  // The state and its world are set first because FindBodyFor, used further down, only accepts a
  // body that has both.
  body._state = std::make_unique<BodyState>();
  BodyState& s = *body._state;
  s.world = this;
  s.compound = std::make_unique<btCompoundShape>(false, 4);
  // Mass 1 and unit inertia are placeholders until RebuildBody sets the real values.
  btRigidBody::btRigidBodyConstructionInfo info(1.0f, nullptr, s.compound.get(),
                                                btVector3(1, 1, 1));
  info.m_linearDamping = 0;  // our own damping law replaces Bullet's
  info.m_angularDamping = 0;
  s.body = std::make_unique<btRigidBody>(info);
  s.body->setUserPointer(&body);
  s.body->setUserIndex(KIND_BODY);
  s.body->setActivationState(DISABLE_DEACTIVATION);
  // Gravity is set per step (useGravity), and no gyroscopic term: the flight model is
  // tuned on plain Euler steps of the angular velocity.
  s.body->setFlags(BT_DISABLE_WORLD_GRAVITY);
  s.layer = body.Owner().Layer();
  const core::Transform& t = body.GetTransform();
  s.current = s.previous = Pose{t.Position(), t.Rotation()};
  s.lastPosition = s.current.position;
  s.lastRotation = s.current.rotation;
  _bodies.push_back(&body);

  // Colliders already in the world below this body now belong to it (waiting ones join
  // it when they settle).
  std::vector<Collider*> below;
  body.Owner().GetComponentsInChildren(below);
  for (Collider* c : below) {
    // The last test leaves alone the colliders that have a nearer body of their own between them
    // and this one.
    if (!c->_state || c->_state->world != this || FindBodyFor(*c) != &body) continue;
    if (c->_state->attached) Detach(*c);
    // Takes in waiting colliders too; Settle later skips them as already attached. Passing false
    // puts off the rebuild, so the body is rebuilt once after the loop.
    Attach(*c, false);
  }
  // This also puts the new body into Bullet's world for the first time.
  RebuildBody(body);
}

void World::RemoveBody(RigidBody& body) {
  BodyState& s = *body._state;
  _world->removeRigidBody(s.body.get());
  // A copy, because both lists are emptied before the colliders are attached again at the end.
  std::vector<Collider*> riders = s.parts;
  riders.insert(riders.end(), s.triggers.begin(), s.triggers.end());
  for (Collider* c : s.parts) {  // the compound goes with the body: no rebuild
    Forget(*c);
    c->_state->attached = false;
    c->_state->body = nullptr;
  }
  s.parts.clear();
  // Detach erases from s.triggers, so the loop must run over a copy.
  std::vector<Collider*> triggers = s.triggers;
  for (Collider* c : triggers) Detach(*c);
  EraseOne(_bodies, &body);
  // The state has to be gone before the colliders are attached again, or FindBodyFor would hand
  // them back to this body.
  body._state.reset();
  // Its colliders join the next body up, or become static, unless they are going too.
  for (Collider* c : riders) {
    if (c->_state && !c->IsDestroying() && !c->Owner().IsDestroying()) Attach(*c);
  }
}

// Refills the compound from parts and derives mass and inertia from the parts' volumes. Riding
// triggers only get a new local pose: they take no mass and are not in the compound.
void World::UpdateMassProperties(RigidBody& body) {
  BodyState& s = *body._state;
  const math::Vec3 scale = body.GetTransform().LossyScale();
  s.appliedCenterOfMass = body.centerOfMass;
  s.comOffset = ToBullet(body.centerOfMass * scale);
  const btTransform frame = ObjectFrame(body.Owner());
  const btTransform frameInverse = frame.inverse();

  while (s.compound->getNumChildShapes() > 0) {
    s.compound->removeChildShapeByIndex(s.compound->getNumChildShapes() - 1);
  }
  btScalar volume = 0;
  for (Collider* part : s.parts) {
    ColliderState& ps = *part->_state;
    ps.local = frameInverse * ColliderPose(*part);
    // Bullet takes a body's origin as its centre of mass, so child poses are shifted by it: a part
    // at x = 2 with the centre of mass at x = 0.5 gets x = 1.5.
    ps.local.setOrigin(ps.local.getOrigin() - s.comOffset);
    s.compound->addChildShape(ps.local, ps.shape.shape.get());
    volume += ps.shape.volume;
  }
  for (Collider* rider : s.triggers) {
    ColliderState& rs = *rider->_state;
    rs.local = frameInverse * ColliderPose(*rider);
    rs.local.setOrigin(rs.local.getOrigin() - s.comOffset);
  }

  // Bullet treats mass 0 as immovable, so a zero or negative mass becomes 1 kg.
  const btScalar mass = body.mass > 0 ? body.mass : btScalar(1);
  // Keeps the field as written, not the corrected mass, so that a comparison with body.mass finds
  // no difference while nobody writes to it.
  s.appliedMass = body.mass;
  btMatrix3x3 tensor(0, 0, 0, 0, 0, 0, 0, 0, 0);
  if (volume > 0) {
    for (Collider* part : s.parts) {
      ColliderState& ps = *part->_state;
      // Such a part still collides through the compound but adds no inertia.
      if (ps.shape.volume <= 0) continue;
      // With 6 kg over volumes 1 and 2, the parts get 2 kg and 4 kg.
      const btScalar share = mass * ps.shape.volume / volume;
      btVector3 principal(0, 0, 0);
      ps.shape.shape->calculateLocalInertia(share, principal);
      AddPartInertia(tensor, principal, share, ps.local);
    }
  } else {
    // A solid sphere's 2/5 m r^2: 1 kg at radius 0.5 gives 0.1 kg m^2. Used when no part has
    // volume, not only when there are no parts.
    const btScalar moment = btScalar(0.4) * mass * SHAPELESS_RADIUS * SHAPELESS_RADIUS;
    tensor = btMatrix3x3(moment, 0, 0, 0, moment, 0, 0, 0, moment);
  }
  // Bullet takes three moments along the body's own axes, so just the diagonal is passed on.
  s.inertia = btVector3(tensor[0][0], tensor[1][1], tensor[2][2]);

  s.appliedKinematic = body.isKinematic;
  // The flags are written before setMassProps because that call itself sets the static flag for
  // mass 0 and clears it otherwise. In the other order, the old flag would be written back when a
  // kinematic body turns dynamic.
  int flags = s.body->getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT;
  if (body.isKinematic) {
    s.body->setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
    s.body->setMassProps(0, btVector3(0, 0, 0));
  } else {
    s.body->setCollisionFlags(flags);
    s.body->setMassProps(mass, s.inertia);
  }
  // setMassProps changes the local inverse inertia; this brings the world-space tensor into line
  // with it.
  s.body->updateInertiaTensor();
}

// Takes the body out of Bullet's world for the change and adds it back, since Bullet reads bounds,
// filter bits and the static flag when a body is added. The pose must therefore be set before
// addRigidBody.
void World::RebuildBody(RigidBody& body) {
  BodyState& s = *body._state;
  if (s.body->isInWorld()) _world->removeRigidBody(s.body.get());
  UpdateMassProperties(body);
  const btTransform frame = ObjectFrame(body.Owner());
  // The body's origin is the centre of mass, not the object's position: the offset is rotated with
  // the object and then added.
  const btTransform pose(frame.getRotation(), frame * s.comOffset);
  s.body->setWorldTransform(pose);
  s.body->setInterpolationWorldTransform(pose);
  s.body->setCenterOfMassTransform(pose);
  s.layer = body.Owner().Layer();
  _world->addRigidBody(s.body.get(), FilterGroup(s.layer), FilterMask(s.layer));
  s.body->setActivationState(DISABLE_DEACTIVATION);
  const core::Transform& t = body.GetTransform();
  s.lastPosition = t.Position();
  s.lastRotation = t.Rotation();
  for (Collider* rider : s.triggers) {
    // Ghosts are separate Bullet objects that do not move with the body, so each is placed from
    // the body's pose and its own local pose.
    btCollisionObject& ghost = *rider->_state->object;
    ghost.setWorldTransform(pose * rider->_state->local);
    MoveTriggerBounds(*rider->_state);
  }
}

void World::TeleportBody(RigidBody& body, const math::Vec3& position, const math::Quat& rotation) {
  BodyState& s = *body._state;
  core::Transform& t = body.GetTransform();
  t.SetPositionAndRotation(position, rotation);
  // Reads the pose back instead of keeping the arguments, since the transform may return slightly
  // rounded values.
  s.lastPosition = t.Position();
  s.lastRotation = t.Rotation();
  const btTransform frame = ToBullet(s.lastPosition, s.lastRotation);
  const btTransform pose(frame.getRotation(), frame * s.comOffset);
  s.body->setCenterOfMassTransform(pose);
  // Must follow setCenterOfMassTransform, which for a kinematic body leaves the old pose here.
  // Bullet derives a kinematic body's velocity from this transform, so the jump would count as
  // speed.
  s.body->setInterpolationWorldTransform(pose);
  // Refreshes the broadphase at once, so the body can be found at its new place before the next
  // step.
  _world->updateSingleAabb(s.body.get());
  // Equal poses leave no path from the old place to the new one, and waiting move requests are
  // dropped. Velocities are not touched here.
  s.current = s.previous = Pose{s.lastPosition, s.lastRotation};
  s.hasMovePosition = s.hasMoveRotation = false;
  for (Collider* rider : s.triggers) {
    btCollisionObject& ghost = *rider->_state->object;
    ghost.setWorldTransform(pose * rider->_state->local);
    MoveTriggerBounds(*rider->_state);
  }
}

// --- Colliders -------------------------------------------------------------------------------

void World::AddCollider(Collider& collider) {
  // No shape or Bullet object is made yet: the collider waits in _pending until Settle, or until
  // AddBody takes it in.
  collider._state = std::make_unique<ColliderState>();
  collider._state->world = this;
  _colliders.push_back(&collider);
  _pending.push_back(&collider);
}

void World::RemoveCollider(Collider& collider) {
  if (collider._state->attached) Detach(collider);
  EraseOne(_colliders, &collider);
  // Unlike EraseOne this keeps the order, which Settle follows when it attaches the waiting
  // colliders.
  _pending.erase(std::remove(_pending.begin(), _pending.end(), &collider), _pending.end());
  collider._state.reset();
}

void World::Settle() {
  if (_pending.empty()) return;
  // In the order they were enabled; each body rebuilt once however many parts it gains.
  std::vector<Collider*> joining;
  // Swapping the list out keeps the loop valid even if _pending gains entries meanwhile.
  joining.swap(_pending);
  std::vector<RigidBody*> grown;
  for (Collider* c : joining) {
    if (!c->_state || c->_state->attached) continue;
    Attach(*c, false);
    RigidBody* body = c->_state->body;
    // The body is null for a static collider and for one whose shape could not be built.
    if (body != nullptr && std::find(grown.begin(), grown.end(), body) == grown.end()) {
      grown.push_back(body);
    }
  }
  for (RigidBody* body : grown) RebuildBody(*body);
  joining.clear();
  if (_pending.empty()) _pending.swap(joining);  // keep the capacity
}

void World::RebuildCollider(Collider& collider) {
  ColliderState& s = *collider._state;
  // Bullet must let go of the shape before it is freed; for a part, Detach does so by rebuilding
  // the body.
  if (s.attached) Detach(collider);
  // The shape goes before its mesh, and both before the assignment, which replaces members in
  // declaration order and would otherwise free the arrays while the shape still points into them.
  s.shape.shape.reset();
  s.shape.mesh.reset();
  s.shape = ShapeBuild{};
  Attach(collider);
}

void World::Attach(Collider& collider, bool rebuildBody) {
  ColliderState& s = *collider._state;
  // Detach leaves the shape in place, so a collider that moves between bodies is not built again.
  if (!s.shape.shape && !collider.BuildShape(s.shape, collider.GetTransform().LossyScale())) {
    s.shape = ShapeBuild{};
    return;  // the collider said what is wrong; it waits for a Rebuild
  }
  s.id = _nextId++;
  s.layer = collider.Owner().Layer();
  s.lastPosition = collider.GetTransform().Position();
  s.lastRotation = collider.GetTransform().Rotation();
  // Set before any object enters Bullet's world: adding one runs PairFilter, which reads the body
  // through RoleOf.
  s.body = FindBodyFor(collider);
  // Remembers how it was attached, so Detach undoes the right kind even if isTrigger has changed
  // since.
  s.trigger = collider.isTrigger;
  s.attached = true;
  if (s.trigger) {
    auto ghost = std::make_unique<btGhostObject>();
    ghost->setCollisionShape(s.shape.shape.get());
    ghost->setCollisionFlags(btCollisionObject::CF_NO_CONTACT_RESPONSE |
                             btCollisionObject::CF_STATIC_OBJECT);
    ghost->setUserPointer(&collider);
    ghost->setUserIndex(KIND_TRIGGER);
    ghost->setWorldTransform(ColliderPose(collider));
    s.object = std::move(ghost);
    _triggers.push_back(&collider);
    _world->addCollisionObject(s.object.get(), FilterGroup(s.layer), FilterMask(s.layer));
    // Asleep, so Bullet skips its bounds in each step's update: the trigger pass tests the
    // pairs itself (Bullet's near phase never does), and MoveTriggerBounds keeps the
    // broadphase's bounds of a moving trigger.
    s.object->setActivationState(ISLAND_SLEEPING);
    s.wideValid = false;
    if (s.body != nullptr) {
      s.body->_state->triggers.push_back(&collider);
      if (rebuildBody) RebuildBody(*s.body);  // places the ghost on the body
    }
  } else if (s.body != nullptr) {
    s.body->_state->parts.push_back(&collider);
    if (rebuildBody) RebuildBody(*s.body);
  } else {
    AddStaticObject(collider);
  }
}

// Needs an attached collider. Its shape is kept, so Attach can use it again.
void World::Detach(Collider& collider) {
  ColliderState& s = *collider._state;
  Forget(collider);
  if (s.trigger) {
    if (s.body != nullptr) EraseOne(s.body->_state->triggers, &collider);
    _world->removeCollisionObject(s.object.get());
    s.object.reset();
    EraseOne(_triggers, &collider);
  } else if (s.body != nullptr) {
    auto& parts = s.body->_state->parts;
    // Must come before the rebuild, which refills the compound from this list.
    parts.erase(std::remove(parts.begin(), parts.end(), &collider), parts.end());
    RebuildBody(*s.body);  // the compound lets go of this collider's shape here
  } else {
    RemoveStaticObject(collider);
  }
  s.attached = false;
  s.trigger = false;
  s.body = nullptr;
}

// Expects a built shape and the layer, both set by Attach. The index and user pointer are in place
// before the object is added, because the pair filter reads them.
void World::AddStaticObject(Collider& collider) {
  ColliderState& s = *collider._state;
  auto object = std::make_unique<btCollisionObject>();
  object->setCollisionShape(s.shape.shape.get());
  object->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
  object->setUserPointer(&collider);
  object->setUserIndex(KIND_STATIC);
  object->setWorldTransform(ColliderPose(collider));
  s.object = std::move(object);
  _world->addCollisionObject(s.object.get(), FilterGroup(s.layer), FilterMask(s.layer));
  // Asleep, so Bullet skips its bounds each step; PushStatics updates them when it moves.
  s.object->setActivationState(ISLAND_SLEEPING);
  _statics.push_back(&collider);
}

void World::RemoveStaticObject(Collider& collider) {
  ColliderState& s = *collider._state;
  // Bullet's world holds a raw pointer, so the object leaves it before being freed.
  _world->removeCollisionObject(s.object.get());
  s.object.reset();
  EraseOne(_statics, &collider);
}

// Bullet copies the group and mask when an object is added and keeps the pairs it has made, so a
// new layer matrix takes hold by taking everything out and adding it again. Bodies reread their
// layer in RebuildBody; statics and triggers use the one recorded in their state.
void World::ReaddAll() {
  for (RigidBody* body : _bodies) RebuildBody(*body);
  auto readd = [this](Collider* c) {
    ColliderState& s = *c->_state;
    _world->removeCollisionObject(s.object.get());
    _world->addCollisionObject(s.object.get(), FilterGroup(s.layer), FilterMask(s.layer));
    s.object->setActivationState(ISLAND_SLEEPING);
    s.wideValid = false;  // Bullet took its bounds afresh
  };
  for (Collider* c : _statics) readd(c);
  for (Collider* c : _triggers) readd(c);
}

// --- Wheels ----------------------------------------------------------------------------------

void World::AddWheel(WheelCollider& wheel) {
  // A wheel has no Bullet object or shape; it is just listed here.
  wheel._world = this;
  _wheels.push_back(&wheel);
}

void World::RemoveWheel(WheelCollider& wheel) {
  EraseOne(_wheels, &wheel);
  wheel._world = nullptr;
  // Otherwise IsGrounded would go on reporting the last step's contact.
  wheel._grounded = false;
}

}  // namespace pw::platform::physics::detail

namespace pw::platform::physics::detail {

void WarnNoPhysicsSystem(const core::Component& component) {
  // Held by an object of the scene warned about, so a later scene is warned again.
  struct Warned {
    core::Ref<core::SceneObject> object;
    const core::Scene* scene = nullptr;
  };
  Warned& warned = core::ProcessState::Slot<Warned>();
  // Comparing the scene's address alone could match a later scene at the same address, so the held
  // object must be there too.
  if (warned.object && warned.scene == &component.GetScene()) return;
  warned.object = &component.Owner();
  warned.scene = &component.GetScene();
  core::Log::Warning("no physics system: " + std::string(component.TypeName()) + " on '" +
                     component.Owner().Path() +
                     "' stays inert (make a PhysicsSystem for the engine)");
}

}  // namespace pw::platform::physics::detail
