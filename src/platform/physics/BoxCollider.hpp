// A box-shaped collider.
#pragma once

#include "platform/physics/Collider.hpp"

namespace pw::platform::physics {

class BoxCollider : public Collider {
  PW_COMPONENT(BoxCollider)
 public:
  /// Full extents along the object's local axes, metres (before the object's scale).
  math::Vec3 size{1, 1, 1};

  static void Describe(core::TypeBuilder<BoxCollider>& t) {
    DescribeCommon(t);
    t.Field("size", &BoxCollider::size);
  }

 protected:
  bool BuildShape(detail::ShapeBuild& out, const math::Vec3& scale) const override;
};

}  // namespace pw::platform::physics
