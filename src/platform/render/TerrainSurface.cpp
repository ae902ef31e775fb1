// TerrainSurface's registration and its grid built in code; the drawing is the window
// back end's.
#include "platform/render/TerrainSurface.hpp"

#include <utility>

namespace pw::platform::render {

PW_DEFINE_COMPONENT(TerrainSurface)

void TerrainSurface::SetHeights(int gridColumns, int gridRows, std::vector<float> gridHeights,
                                const math::Vec3& gridSize) {
  columns = gridColumns;
  rows = gridRows;
  heights = std::move(gridHeights);
  size = gridSize;
}

}  // namespace pw::platform::render
