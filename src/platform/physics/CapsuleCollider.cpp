// CapsuleCollider's shape.
#include "platform/physics/CapsuleCollider.hpp"

#include <algorithm>
#include <cmath>

#include "platform/core/Log.hpp"
#include "platform/physics/detail/ShapeBuild.hpp"

namespace pw::platform::physics {

// Builds a Bullet capsule from radius, height and direction under the object's scale. A bad
// direction is replaced and the build goes on, while an unusable radius ends it with the output
// untouched.
PW_DEFINE_COMPONENT(CapsuleCollider)

bool CapsuleCollider::BuildShape(detail::ShapeBuild& out, const math::Vec3& scale) const {
  int axis = direction;
  if (axis < 0 || axis > 2) {
    core::Log::Warning("CapsuleCollider on '" + Owner().Path() + "': direction " +
                       std::to_string(direction) + " is not 0, 1 or 2; using 1 (y)");
    axis = 1;
  }
  const math::Vec3 s = glm::abs(scale);
  const float along = s[axis];
  // The cross-section has to stay round, so the larger scale wins. Radius 0.5 and height 2 along y
  // with scale (1, 2, 3) give r = 1.5 and straight = 1.
  const float across = std::max(s[(axis + 1) % 3], s[(axis + 2) % 3]);
  const float r = radius * across;
  if (!(r > 0)) {
    core::Log::Warning("CapsuleCollider on '" + Owner().Path() +
                       "': radius must be above 0; it does not collide");
    return false;
  }
  // Bullet takes the distance between the cap centres, so both caps come off the total length.
  const float straight = std::max(0.0f, height * along - 2 * r);
  out.kind = detail::ShapeKind::Capsule;
  out.radius = r;
  out.halfHeight = straight / 2;
  out.axis = axis;
  out.volume = SIMD_PI * r * r * straight + btScalar(4.0 / 3.0) * SIMD_PI * r * r * r;
  if (axis == 0) {
    out.shape = std::make_unique<btCapsuleShapeX>(r, straight);
  } else if (axis == 2) {
    out.shape = std::make_unique<btCapsuleShapeZ>(r, straight);
  } else {
    out.shape = std::make_unique<btCapsuleShape>(r, straight);
  }
  return true;
}

}  // namespace pw::platform::physics
