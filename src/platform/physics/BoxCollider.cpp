// BoxCollider's shape.
#include "platform/physics/BoxCollider.hpp"

#include <algorithm>
#include <cmath>

#include "platform/core/Log.hpp"
#include "platform/physics/detail/Convert.hpp"
#include "platform/physics/detail/ShapeBuild.hpp"

namespace pw::platform::physics {

// Turns the box's size and the object's scale into a Bullet box shape, and records kind, half
// extents and volume beside it in the ShapeBuild. Unusable sizes are refused before anything is
// written there.
PW_DEFINE_COMPONENT(BoxCollider)

bool BoxCollider::BuildShape(detail::ShapeBuild& out, const math::Vec3& scale) const {
  // Absolute values let a mirrored object keep its box: size 2 with scale -3 gives 6.
  const math::Vec3 full = glm::abs(size * scale);
  // Negating the whole test refuses NaN as well as zero.
  if (!(full.x > 0 && full.y > 0 && full.z > 0)) {
    core::Log::Warning("BoxCollider on '" + Owner().Path() +
                       "': size must be above 0 on every axis; it does not collide");
    return false;
  }
  const btVector3 half = detail::ToBullet(full * 0.5f);
  auto box = std::make_unique<btBoxShape>(half);
  // Bullet keeps the margin inside the box: thin boxes need a thinner one.
  box->setMargin(std::min(btScalar(0.04), half[half.minAxis()] * btScalar(0.5)));
  out.kind = detail::ShapeKind::Box;
  out.halfExtents = half;
  out.volume = 8 * half.x() * half.y() * half.z();
  out.shape = std::move(box);
  return true;
}

}  // namespace pw::platform::physics
