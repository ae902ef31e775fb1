// Sphere against box, sphere and capsule.
#include "platform/physics/detail/Overlap.hpp"

#include <algorithm>

namespace pw::platform::physics::detail {

// Moves the sphere's centre into the shape's frame, finds the nearest point of the box or of the
// capsule's straight part, and compares squared distances; mere touching counts.
bool SphereTouches(const btVector3& center, btScalar radius, const ShapeBuild& shape,
                   const btTransform& pose) {
  const btVector3 local = pose.invXform(center);
  switch (shape.kind) {
    case ShapeKind::Sphere: {
      const btScalar reach = radius + shape.radius;
      return local.length2() <= reach * reach;
    }
    case ShapeKind::Box: {
      const btVector3& h = shape.halfExtents;
      // A centre inside the box clamps to itself: distance 0, a hit.
      btVector3 nearest(std::clamp(local.x(), -h.x(), h.x()), std::clamp(local.y(), -h.y(), h.y()),
                        std::clamp(local.z(), -h.z(), h.z()));
      return (local - nearest).length2() <= radius * radius;
    }
    case ShapeKind::Capsule: {
      btVector3 nearest(0, 0, 0);
      nearest[shape.axis] = std::clamp(local[shape.axis], -shape.halfHeight, shape.halfHeight);
      const btScalar reach = radius + shape.radius;
      return (local - nearest).length2() <= reach * reach;
    }
    case ShapeKind::Mesh:
    case ShapeKind::Heightfield:
      break;
  }
  // Meshes and heightfields are not tested at all, so false for them does not mean apart.
  return false;
}

}  // namespace pw::platform::physics::detail
