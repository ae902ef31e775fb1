// What every collider shares: the trigger flag and the local offset of its shape, and
// where it belongs. A collider on an object with a RigidBody, or below one with no body of
// its own in between, is part of that body's shape; with no body above it, it is static.
// A trigger has no contact response: it reports colliders that enter and leave it.
//
// A collider joins its world lazily, at the first physics step or query after it is
// enabled, so fields set right after AddComponent count. Its shape fields and the object's
// lossy scale are read then (and when its body changes); call Rebuild after changing them
// later. Fields that describe no shape log one line, and the collider waits for a Rebuild.
// Main thread only.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/core/TypeRegistry.hpp"
#include "platform/math/Types.hpp"

namespace pw::platform::physics {

class RigidBody;

namespace detail {
struct ColliderState;
struct ShapeBuild;
class World;
}  // namespace detail

class Collider : public core::Component {
 public:
  Collider();
  ~Collider() override;

  bool isTrigger = false;
  /// Offset of the shape in the object's local frame (scaled with the object), metres.
  math::Vec3 center{0, 0, 0};

  /// The body this collider is part of (or rides on, for a trigger), or nullptr when it is
  /// static or not in a world.
  RigidBody* AttachedBody() const;
  /// Whether the collider is in a physics world now.
  bool IsInWorld() const;
  /// Rebuilds the shape from the current fields and scale (and the body's mass properties).
  void Rebuild();

 protected:
  template <class T>
  static void DescribeCommon(core::TypeBuilder<T>& t) {
    t.template Field<bool>("isTrigger", &T::isTrigger)
        .template Field<math::Vec3>("center", &T::center);
  }
  void OnEnable() override;
  void OnDisable() override;

  /// Makes the Bullet shape for the given world scale of the object; false (after a log
  /// line) when the fields describe no usable shape.
  virtual bool BuildShape(detail::ShapeBuild& out, const math::Vec3& scale) const = 0;

 private:
  friend class detail::World;
  friend class RigidBody;
  std::unique_ptr<detail::ColliderState> _state;
};

}  // namespace pw::platform::physics
