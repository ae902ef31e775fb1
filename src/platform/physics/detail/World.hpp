// One scene's Bullet world and everything in it: bodies, static colliders, trigger
// ghosts and wheels; the physics step; contact and trigger tracking; queries.
// Components join on enable and leave on disable; the world never keeps a component that
// left. Main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/Object.hpp"
#include "platform/core/Scene.hpp"
#include "platform/math/Types.hpp"
#include "platform/physics/RaycastHit.hpp"
#include "platform/physics/detail/Bullet.hpp"

namespace pw::platform::physics {
class Collider;
class RigidBody;
class WheelCollider;
class PhysicsSystem;
}  // namespace pw::platform::physics

namespace pw::platform::physics::detail {

struct BodyState;
struct ColliderState;

/// Logs that a physics component stays inert for want of a physics system, once a scene.
void WarnNoPhysicsSystem(const core::Component& component);

class World {
 public:
  World(core::Scene& scene, PhysicsSystem& system);
  /// Takes out whatever is still in the world; those components become inert.
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  core::Scene& GetScene() const { return *_scene; }
  btDiscreteDynamicsWorld& Bullet() { return *_world; }

  // --- Membership (components' enable and disable calls) -----------------------------------
  void AddBody(RigidBody& body);
  void RemoveBody(RigidBody& body);
  void AddCollider(Collider& collider);
  void RemoveCollider(Collider& collider);
  void RebuildCollider(Collider& collider);
  /// Puts colliders enabled since the last call into the world. Colliders join lazily, so
  /// fields set right after AddComponent count; the step and every query call this first.
  void Settle();
  void AddWheel(WheelCollider& wheel);
  void RemoveWheel(WheelCollider& wheel);

  /// Rebuilds the body's compound, centre of mass, mass and inertia from its fields and
  /// parts, and puts it back into Bullet at its object's pose with its current filter.
  void RebuildBody(RigidBody& body);
  /// Moves a body at once (SetPosition, SetRotation).
  void TeleportBody(RigidBody& body, const math::Vec3& position, const math::Quat& rotation);

  // --- The step ----------------------------------------------------------------------------
  void Step(float dt);
  /// Bullet's own step alone (PhysicsSystem::StepBulletAlone).
  void StepBulletAlone(float dt);
  std::int64_t StepCount() const { return _steps; }

  // --- Queries -----------------------------------------------------------------------------
  struct RayQuery {
    math::Vec3 origin{0, 0, 0};
    math::Vec3 direction{0, -1, 0};  // unit length
    float maxDistance = 0;
    int layerMask = -1;
    bool hitTriggers = true;
    const btCollisionObject* ignore = nullptr;  // a body's own object
  };
  bool Raycast(const RayQuery& query, RaycastHit& hit, Collider** hitCollider = nullptr);
  int OverlapSphere(const math::Vec3& center, float radius,
                    std::vector<core::Ref<core::SceneObject>>& out, int layerMask,
                    bool hitTriggers);

  // --- Used by the pieces of the world -----------------------------------------------------
  /// The collider of a Bullet object; for a body, its part at childIndex.
  Collider* ColliderOf(const btCollisionObject* object, int childIndex) const;
  static RigidBody* BodyOfObject(const btCollisionObject* object);
  /// The body a collider in the world belongs to, or nullptr (no settling on the way).
  static RigidBody* BodyOf(const Collider& collider);
  /// Whether the two shapes at these poses touch or overlap (a point at distance <= 0).
  bool ShapesTouch(const btCollisionObject* objectA, const btCollisionShape* shapeA,
                   const btTransform& poseA, const btCollisionObject* objectB,
                   const btCollisionShape* shapeB, const btTransform& poseB);
  /// How a Bullet object takes part in contacts, for the pair filter.
  enum class Motion { Static, Kinematic, Dynamic };
  struct Role {
    bool trigger = false;
    Motion motion = Motion::Static;
    const RigidBody* body = nullptr;
  };
  static Role RoleOf(const btCollisionObject* object);
  /// The shape's pose of a collider in the world.
  static btTransform ColliderPose(const Collider& collider);

 private:
  // Membership
  RigidBody* FindBodyFor(const Collider& collider) const;
  void Attach(Collider& collider, bool rebuildBody = true);
  void Detach(Collider& collider);
  void UpdateMassProperties(RigidBody& body);
  void AddStaticObject(Collider& collider);
  void RemoveStaticObject(Collider& collider);
  void ReaddAll();
  int FilterGroup(int layer) const;
  int FilterMask(int layer) const;

  // The step
  void PushBodies(float dt);
  void PushStatics();
  void PullBodies(float dt);
  void FollowBodies();
  /// Gives a moved trigger's new bounds to the broadphase when its shape has left the
  /// wider bounds the broadphase holds (MOVING_TRIGGER_MARGIN).
  void MoveTriggerBounds(ColliderState& s);
  void StepWheels(float dt);
  /// Grounded wheels count as contacts of their body with what they stand on.
  void AddWheelContacts(float dt);
  static void OnInternalTick(btDynamicsWorld* world, btScalar timeStep);

  // Contacts and triggers
  void GatherContacts();
  void FinishContacts();
  void TestTriggers();
  void Deliver();
  void Forget(const Collider& collider);

  struct ContactPoint {
    std::uint64_t key;
    Collider* a;
    Collider* b;
    float impulse;   // the point's size
    btVector3 push;  // the point's impulse as a vector, onto a
    btVector3 point;
    btVector3 normal;  // from b toward a
  };
  struct Pair {
    std::uint64_t key;
    Collider* a;
    Collider* b;
    float impulse;
    math::Vec3 point;
    math::Vec3 normal;
  };
  enum class EventKind { CollisionBegin, CollisionEnd, TriggerEnter, TriggerLeave };
  struct Event {
    EventKind kind;
    Collider* a;  // for triggers: the trigger
    Collider* b;
    float impulse;
    math::Vec3 point;
    math::Vec3 normal;
  };
  void DeliverCollision(std::size_t index);
  void DeliverTrigger(std::size_t index);

  core::Scene* _scene;
  PhysicsSystem* _system;
  std::unique_ptr<btDefaultCollisionConfiguration> _configuration;
  std::unique_ptr<btCollisionDispatcher> _dispatcher;
  std::unique_ptr<btBroadphaseInterface> _broadphase;
  std::unique_ptr<btSequentialImpulseConstraintSolver> _solver;
  std::unique_ptr<btOverlapFilterCallback> _filter;
  std::unique_ptr<btGhostPairCallback> _ghostPairs;
  std::unique_ptr<btDiscreteDynamicsWorld> _world;
  std::unique_ptr<btSphereShape> _querySphere;
  std::unique_ptr<btCollisionObject> _queryObject;

  std::vector<RigidBody*> _bodies;
  std::vector<Collider*> _colliders;  // every enabled collider, in the world or waiting
  std::vector<Collider*> _pending;    // enabled, not yet put in
  std::vector<Collider*> _statics;    // static solid colliders
  std::vector<Collider*> _triggers;
  std::vector<WheelCollider*> _wheels;
  std::uint32_t _nextId = 1;
  std::uint64_t _matrixVersion;
  std::int64_t _steps = 0;

  std::vector<ContactPoint> _points;
  std::vector<Pair> _contacts;     // this step's touching solid pairs, by key
  std::vector<Pair> _contactsWas;  // the previous step's
  std::vector<Pair> _inside;       // this step's (trigger, collider) pairs, by key
  std::vector<Pair> _insideWas;
  std::vector<Event> _events;
  bool _delivering = false;
};

}  // namespace pw::platform::physics::detail
