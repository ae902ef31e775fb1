// Exact sphere tests against the simple shapes, for OverlapSphere: they need no Bullet
// collision algorithm, so they cost little and allocate nothing.
#pragma once

#include "platform/physics/detail/Bullet.hpp"
#include "platform/physics/detail/ShapeBuild.hpp"

namespace pw::platform::physics::detail {

/// Whether a sphere (world centre, radius) touches or overlaps a box, sphere or capsule
/// at pose. Only for shape.IsConvex().
bool SphereTouches(const btVector3& center, btScalar radius, const ShapeBuild& shape,
                   const btTransform& pose);

}  // namespace pw::platform::physics::detail
