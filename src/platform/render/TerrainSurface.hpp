// TerrainSurface: on a terrain object (a MeshRenderer of mesh "terrain"), the ground's
// heights as the renderer draws them: a grid over the object's local frame, x from 0 to
// size.x and z from 0 to size.z, a grid point standing at heights[row * columns + column]
// * size.y above the object (column along x, row along z). The same grid as the ground's
// collider, kept apart so drawing needs no physics: whatever grows the ground (the
// level's terrain generator) fills both. Scenes may also write one:
//   {"type": "TerrainSurface", "columns": 2, "rows": 2, "heights": [0, 0, 1, 1],
//    "size": [100, 10, 100]}
#pragma once

#include <vector>

#include "platform/core/TypeRegistry.hpp"
#include "platform/math/Types.hpp"

namespace pw::platform::render {

class TerrainSurface : public core::Component {
  PW_COMPONENT(TerrainSurface)
 public:
  /// Grid points along x and along z (each at least 2 for anything to be drawn).
  int columns = 0;
  int rows = 0;
  /// columns * rows heights, row after row.
  std::vector<float> heights;
  /// x extent, height multiplier, z extent (metres, before the object's scale).
  math::Vec3 size{1, 1, 1};

  static void Describe(core::TypeBuilder<TerrainSurface>& t) {
    t.Field("columns", &TerrainSurface::columns)
        .Limit(core::limits::GRID_SIDE)
        .Field("rows", &TerrainSurface::rows)
        .Limit(core::limits::GRID_SIDE)
        .Field("heights", &TerrainSurface::heights)
        .Field("size", &TerrainSurface::size)
        .Limit(core::limits::EXTENT);
  }

  /// Sets the grid built in code; the renderer sees the change at its next frame.
  void SetHeights(int gridColumns, int gridRows, std::vector<float> gridHeights,
                  const math::Vec3& gridSize);
};

}  // namespace pw::platform::render
