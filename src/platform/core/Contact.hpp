// What the physics tells components about contacts: a collision with its partner and
// the impulse that resolved it, and a collider entering or leaving a trigger volume.
#pragma once

#include "platform/core/Object.hpp"
#include "platform/math/Types.hpp"

namespace pw::platform::core {

class SceneObject;
class Component;

struct Collision {
  /// The other scene object of the contact (the rigid body's object for a child collider).
  Ref<SceneObject> other;
  /// The scene object of the other collider itself.
  Ref<SceneObject> otherCollider;
  /// Total impulse applied to resolve the contact (N s): the length of the sum of its
  /// points' impulses.
  float impulse = 0;
  math::Vec3 point{0, 0, 0};
  math::Vec3 normal{0, 1, 0};
  math::Vec3 relativeVelocity{0, 0, 0};
};

struct TriggerContact {
  /// The scene object whose collider entered or left the trigger volume.
  Ref<SceneObject> other;
  /// The rigid body's object of that collider (the same as other for a simple body).
  Ref<SceneObject> otherBody;
  /// The receiver's own collider of this contact (a body hears one call per collider of
  /// its own that enters or leaves); empty when not told.
  Ref<Component> collider;
};

}  // namespace pw::platform::core
