// The ground's mesh, built from a heightfield grid (the TerrainSurface's columns,
// rows, heights and size) in the surface's local frame: x = column * size.x /
// (columns - 1), z = row * size.z / (rows - 1), y = height * size.y. The grid is cut into
// square chunks, culled one by one against the view; each chunk holds its full-detail
// vertices once and three index ranges over them, at every 1st, 2nd and 4th grid point
// (so far chunks cost a quarter or a sixteenth), with skirts hanging from its edges that
// hide the cracks where chunks of different detail meet. Vertex colours paint grass,
// rock, sand and snow by height and slope. The index buffer holds every chunk's finest
// range first, then the middle ones, then the coarsest, so that neighbouring chunks at
// one level are drawn in one call. Plain CPU data, built once per scene.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "platform/render/MeshData.hpp"

namespace pw::platform::render::gl {

/// Detail levels per chunk: 0 uses every grid point, 1 every second, 2 every fourth.
inline constexpr int TERRAIN_LODS = 3;

struct TerrainGrid {
  int columns = 0;
  int rows = 0;
  /// columns * rows heights, row after row (column along x, row along z).
  const float* heights = nullptr;
  std::size_t heightCount = 0;
  math::Vec3 size{1, 1, 1};
  /// World height of the grid's corner (the object's y), for the palette's levels.
  float baseHeight = 0;
};

/// Linear RGB colours and world heights (see TerrainPalette).
struct TerrainColors {
  math::Vec3 grass{0.35f, 0.55f, 0.25f};
  math::Vec3 rock{0.34f, 0.31f, 0.28f};
  math::Vec3 sand{0.78f, 0.7f, 0.5f};
  math::Vec3 snow{0.9f, 0.92f, 0.96f};
  float sandLevel = -10000;
  float snowLevel = 10000;
  /// Degrees.
  float rockSlope = 34;
};

struct TerrainChunk {
  /// Offsets (in indices) and counts of each detail level's triangles in the mesh.
  std::array<std::uint32_t, TERRAIN_LODS> firstIndex{};
  std::array<std::uint32_t, TERRAIN_LODS> indexCount{};
  /// Local bounds, skirts included.
  math::Vec3 boundsMin{0, 0, 0};
  math::Vec3 boundsMax{0, 0, 0};
};

struct TerrainMesh {
  MeshData mesh;
  std::vector<TerrainChunk> chunks;
  /// Grid cells along a chunk's side.
  int chunkCells = 0;

  bool Empty() const { return chunks.empty(); }
  /// Triangles when every chunk is drawn at this detail level.
  std::size_t TriangleCount(int lod) const;
};

/// The detail level of a chunk whose nearest point is `distance` metres from the eye:
/// `baseLod` (the quality's finest) up to lodDistance, one coarser beyond it, two beyond
/// 2.5 times it, never past the coarsest (TERRAIN_LODS - 1). The skirts hide the cracks
/// between neighbours whose levels differ.
int TerrainLodAt(float distance, int baseLod, float lodDistance);

/// Cells along a chunk's side when none is asked for.
inline constexpr int DEFAULT_CHUNK_CELLS = 16;

/// Empty when the grid is not at least 2 x 2 or has fewer heights than it needs.
TerrainMesh BuildTerrain(const TerrainGrid& grid, const TerrainColors& colors,
                         int chunkCells = DEFAULT_CHUNK_CELLS);

}  // namespace pw::platform::render::gl
