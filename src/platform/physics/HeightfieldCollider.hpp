// A static terrain from a grid of heights. The object's position is the terrain's corner:
// the grid spans x from 0 to size.x and z from 0 to size.z in the object's local frame,
// and a point of the grid stands at heights[row * columns + column] * size.y above it
// (column along x, row along z). With size.y = 1 the heights are in metres.
#pragma once

#include <vector>

#include "platform/physics/Collider.hpp"

namespace pw::platform::physics {

class HeightfieldCollider : public Collider {
  PW_COMPONENT(HeightfieldCollider)
 public:
  /// Grid points along x and along z (each at least 2).
  int columns = 0;
  int rows = 0;
  /// columns * rows heights, row after row.
  std::vector<float> heights;
  /// x extent, height multiplier, z extent (metres, before the object's scale).
  math::Vec3 size{1, 1, 1};

  static void Describe(core::TypeBuilder<HeightfieldCollider>& t) {
    DescribeCommon(t);
    t.Field("columns", &HeightfieldCollider::columns)
        .Limit(core::limits::GRID_SIDE)
        .Field("rows", &HeightfieldCollider::rows)
        .Limit(core::limits::GRID_SIDE)
        .Field("heights", &HeightfieldCollider::heights)
        .Field("size", &HeightfieldCollider::size)
        .Limit(core::limits::EXTENT);
  }

  /// Sets the grid built in code and rebuilds the collider if it is in a world.
  void SetHeights(int gridColumns, int gridRows, std::vector<float> gridHeights,
                  const math::Vec3& gridSize);

 protected:
  bool BuildShape(detail::ShapeBuild& out, const math::Vec3& scale) const override;
};

}  // namespace pw::platform::physics
