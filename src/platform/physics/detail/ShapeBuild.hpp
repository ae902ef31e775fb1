// A collider's Bullet shape with what the queries need to know about it, and the data the
// shape points into (Bullet's mesh and terrain shapes do not copy their arrays).
#pragma once

#include <memory>
#include <vector>

#include "platform/physics/detail/Bullet.hpp"

namespace pw::platform::physics::detail {

enum class ShapeKind { Box, Sphere, Capsule, Mesh, Heightfield };

struct ShapeBuild {
  ShapeKind kind = ShapeKind::Box;
  /// Box: half extents. Metres, the object's scale included.
  btVector3 halfExtents{0, 0, 0};
  /// Sphere and capsule radius.
  btScalar radius = 0;
  /// Capsule: half the length of its straight part, along axis (0, 1, 2).
  btScalar halfHeight = 0;
  int axis = 1;
  /// Where the shape's own origin sits in the collider's frame (after center): the
  /// terrain's origin is the middle of its bounding box, not its corner.
  btVector3 offset{0, 0, 0};
  /// m^3, for sharing a body's mass between its shapes (0: takes no mass).
  btScalar volume = 0;

  // Declared before the shape, so the shape goes first.
  std::vector<btScalar> vertexData;
  std::vector<int> indexData;
  std::vector<float> heightData;
  std::unique_ptr<btTriangleIndexVertexArray> mesh;
  std::unique_ptr<btCollisionShape> shape;

  bool IsConvex() const {
    return kind == ShapeKind::Box || kind == ShapeKind::Sphere || kind == ShapeKind::Capsule;
  }
};

}  // namespace pw::platform::physics::detail
