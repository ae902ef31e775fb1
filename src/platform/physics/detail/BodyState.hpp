// What the world keeps for a rigid body while it is in the world.
#pragma once

#include <memory>
#include <vector>

#include "platform/math/Types.hpp"
#include "platform/physics/Pose.hpp"
#include "platform/physics/detail/Bullet.hpp"

namespace pw::platform::physics {
class Collider;
}

namespace pw::platform::physics::detail {

class World;

struct BodyState {
  World* world = nullptr;
  std::unique_ptr<btCompoundShape> compound;
  std::unique_ptr<btRigidBody> body;
  /// The solid colliders in the order of the compound's children.
  std::vector<Collider*> parts;
  /// Trigger colliders whose ghosts follow this body.
  std::vector<Collider*> triggers;
  /// Centre of mass in the object's unscaled frame, metres.
  btVector3 comOffset{0, 0, 0};
  btVector3 inertia{1, 1, 1};

  // The fields as last applied, to notice direct writes.
  float appliedMass = 1;
  bool appliedKinematic = false;
  math::Vec3 appliedCenterOfMass{0, 0, 0};
  int layer = 0;

  /// The transform's pose as read right after our last write: anything else means game
  /// code moved the object.
  math::Vec3 lastPosition{0, 0, 0};
  math::Quat lastRotation{1, 0, 0, 0};
  Pose previous;
  Pose current;

  bool hasMovePosition = false;
  bool hasMoveRotation = false;
  math::Vec3 movePosition{0, 0, 0};
  math::Quat moveRotation{1, 0, 0, 0};

  /// Velocity at the start of the step, for contacts' relative velocity.
  btVector3 velocityBeforeStep{0, 0, 0};
};

}  // namespace pw::platform::physics::detail
