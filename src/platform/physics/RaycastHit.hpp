// What Physics::Raycast found: the collider's object, its body, where and how far.
#pragma once

#include "platform/core/Object.hpp"
#include "platform/core/SceneObject.hpp"
#include "platform/math/Types.hpp"

namespace pw::platform::physics {

struct RaycastHit {
  /// The scene object of the collider that was hit.
  core::Ref<core::SceneObject> object;
  /// The object of the rigid body that collider belongs to; empty for a static collider.
  core::Ref<core::SceneObject> body;
  /// From the ray's origin to the hit point, in metres.
  float distance = 0;
  math::Vec3 point{0, 0, 0};
  /// The surface normal at the hit point (unit length, facing the ray).
  math::Vec3 normal{0, 1, 0};
};

}  // namespace pw::platform::physics
