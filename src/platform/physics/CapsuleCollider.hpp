// A capsule-shaped collider: a cylinder with half-sphere ends along one local axis.
#pragma once

#include "platform/physics/Collider.hpp"

namespace pw::platform::physics {

class CapsuleCollider : public Collider {
  PW_COMPONENT(CapsuleCollider)
 public:
  /// Metres (before the object's scale; the larger of the two cross axes' scales).
  float radius = 0.5f;
  /// Total length end to end, metres; a height below 2 * radius makes a sphere.
  float height = 2;
  /// The long axis: 0 = local x, 1 = local y, 2 = local z.
  int direction = 1;

  static void Describe(core::TypeBuilder<CapsuleCollider>& t) {
    DescribeCommon(t);
    t.Field("radius", &CapsuleCollider::radius)
        .Field("height", &CapsuleCollider::height)
        .Field("direction", &CapsuleCollider::direction);
  }

 protected:
  bool BuildShape(detail::ShapeBuild& out, const math::Vec3& scale) const override;
};

}  // namespace pw::platform::physics
