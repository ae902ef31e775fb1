// HeightfieldCollider's shape: Bullet's terrain, its origin moved from the middle of its
// bounds to our corner.
#include "platform/physics/HeightfieldCollider.hpp"

#include <algorithm>
#include <cmath>

#include "platform/core/Log.hpp"
#include "platform/physics/detail/ShapeBuild.hpp"

namespace pw::platform::physics {

// Checks a grid of heights, scales it into a buffer owned by the ShapeBuild and wraps a Bullet
// terrain shape around that buffer. The offset recorded with the shape makes up for Bullet
// centring the terrain on its bounds.
PW_DEFINE_COMPONENT(HeightfieldCollider)

void HeightfieldCollider::SetHeights(int gridColumns, int gridRows, std::vector<float> gridHeights,
                                     const math::Vec3& gridSize) {
  columns = gridColumns;
  rows = gridRows;
  heights = std::move(gridHeights);
  size = gridSize;
  // Comes last so that the new shape is built from all four new values together.
  Rebuild();
}

bool HeightfieldCollider::BuildShape(detail::ShapeBuild& out, const math::Vec3& scale) const {
  auto refuse = [this](const std::string& why) {
    core::Log::Warning("HeightfieldCollider on '" + Owner().Path() + "': " + why +
                       "; it does not collide");
    return false;
  };
  if (columns < 2 || rows < 2) return refuse("the grid needs at least 2 columns and 2 rows");
  // Widening before multiplying keeps a large grid's product from overflowing int.
  if (heights.size() != static_cast<std::size_t>(columns) * static_cast<std::size_t>(rows)) {
    return refuse("the grid of " + std::to_string(columns) + " x " + std::to_string(rows) +
                  " needs " + std::to_string(columns * rows) + " heights, not " +
                  std::to_string(heights.size()));
  }
  const math::Vec3 extent = glm::abs(size * scale);
  if (!(extent.x > 0 && extent.z > 0)) return refuse("size.x and size.z must be above 0");
  // Unlike the extents this keeps its sign, so a negative scale.y turns hills into hollows.
  const float multiplier = size.y * scale.y;
  out.heightData.resize(heights.size());
  for (std::size_t i = 0; i < heights.size(); ++i) out.heightData[i] = heights[i] * multiplier;
  const auto [low, high] = std::minmax_element(out.heightData.begin(), out.heightData.end());
  const float minHeight = *low, maxHeight = *high;
  if (!std::isfinite(minHeight) || !std::isfinite(maxHeight))
    return refuse("a height is not a number");

  // Bullet keeps a pointer to the heights and does not copy them, so the buffer must outlive the
  // shape and must not be resized.
  auto terrain = std::make_unique<btHeightfieldTerrainShape>(columns, rows, out.heightData.data(),
                                                             minHeight, maxHeight, 1, false);
  // Bullet spaces grid points one unit apart. Five columns have four gaps, so an extent of 20
  // gives a scale of 5; y stays 1 because the heights are already scaled.
  terrain->setLocalScaling(btVector3(extent.x / static_cast<float>(columns - 1), 1,
                                     extent.z / static_cast<float>(rows - 1)));
  terrain->setMargin(0);
  terrain->buildAccelerator();
  out.kind = detail::ShapeKind::Heightfield;
  // Heights from 2 to 10 put Bullet's origin at 6, so the shape moves up by 6 and by half the
  // extent along x and z.
  out.offset = btVector3(extent.x / 2, (minHeight + maxHeight) / 2, extent.z / 2);
  out.volume = 0;
  out.shape = std::move(terrain);
  return true;
}

}  // namespace pw::platform::physics
