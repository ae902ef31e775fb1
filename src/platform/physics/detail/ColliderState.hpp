// What the world keeps for a collider while it is in the world.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/math/Types.hpp"
#include "platform/physics/detail/Bullet.hpp"
#include "platform/physics/detail/ShapeBuild.hpp"

namespace pw::platform::physics {
class RigidBody;
}

namespace pw::platform::physics::detail {

class World;

/// Stored in btCollisionObject's user index, to tell what its user pointer is.
enum ObjectKind : int { KIND_BODY = 1, KIND_STATIC = 2, KIND_TRIGGER = 3, KIND_QUERY = 4 };

struct ColliderState {
  World* world = nullptr;
  ShapeBuild shape;
  /// A static collider's object or a trigger's ghost; null for a part of a body.
  std::unique_ptr<btCollisionObject> object;
  /// The body it is part of or rides on; null when static.
  RigidBody* body = nullptr;
  /// Pose of the shape in the body's centre-of-mass frame (while body is set).
  btTransform local = btTransform::getIdentity();
  /// Gives contact pairs a stable order; new on every attach.
  std::uint32_t id = 0;
  bool attached = false;
  /// Attached as a trigger ghost (isTrigger may have changed since).
  bool trigger = false;
  /// The object's pose and layer when last pushed to Bullet (static colliders, triggers).
  math::Vec3 lastPosition{0, 0, 0};
  math::Quat lastRotation{1, 0, 0, 0};
  int layer = 0;
  /// A trigger's bounds as the broadphase has them: wider than its shape by a margin, so
  /// a trigger that moves a little each step (a bird) is not put back into Bullet's tree
  /// every step. Not valid until the trigger first moves.
  btVector3 wideMin{0, 0, 0};
  btVector3 wideMax{0, 0, 0};
  bool wideValid = false;
};

}  // namespace pw::platform::physics::detail
