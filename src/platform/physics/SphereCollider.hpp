// A sphere-shaped collider. A non-uniform object scale takes its largest axis.
#pragma once

#include "platform/physics/Collider.hpp"

namespace pw::platform::physics {

class SphereCollider : public Collider {
  PW_COMPONENT(SphereCollider)
 public:
  /// Metres (before the object's scale).
  float radius = 0.5f;

  static void Describe(core::TypeBuilder<SphereCollider>& t) {
    DescribeCommon(t);
    t.Field("radius", &SphereCollider::radius);
  }

 protected:
  bool BuildShape(detail::ShapeBuild& out, const math::Vec3& scale) const override;
};

}  // namespace pw::platform::physics
