// SphereCollider's shape.
#include "platform/physics/SphereCollider.hpp"

#include <algorithm>
#include <cmath>

#include "platform/core/Log.hpp"
#include "platform/physics/detail/ShapeBuild.hpp"

namespace pw::platform::physics {

// Builds a Bullet sphere from the radius and the object's scale, and records its volume in the
// ShapeBuild.
PW_DEFINE_COMPONENT(SphereCollider)

bool SphereCollider::BuildShape(detail::ShapeBuild& out, const math::Vec3& scale) const {
  const math::Vec3 s = glm::abs(scale);
  // Absolute values let a mirrored scale count by its size: radius 0.5 with scale (1, -3, 2) gives
  // 1.5.
  const float r = radius * std::max({s.x, s.y, s.z});
  // Also refuses NaN and a scale of zero on all axes.
  if (!(r > 0)) {
    core::Log::Warning("SphereCollider on '" + Owner().Path() +
                       "': radius must be above 0; it does not collide");
    return false;
  }
  out.kind = detail::ShapeKind::Sphere;
  out.radius = r;
  out.volume = btScalar(4.0 / 3.0) * SIMD_PI * r * r * r;
  out.shape = std::make_unique<btSphereShape>(r);
  return true;
}

}  // namespace pw::platform::physics
