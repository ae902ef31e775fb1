// Building the ground's chunks, their detail levels, skirts and colours.
#include "platform/render/gl/TerrainMesh.hpp"

#include <algorithm>
#include <cmath>
#include <utility>

namespace pw::platform::render::gl {

namespace {

// The edges may come in falling order: with edge0 above edge1 both differences change sign, so the
// result rises from 0 to 1 as x drops. Paint relies on this for slopes. The two edges must differ,
// as their difference is the divisor.
float Smooth(float edge0, float edge1, float x) {
  float t = std::clamp((x - edge0) / (edge1 - edge0), 0.0f, 1.0f);
  return t * t * (3 - 2 * t);
}

/// A repeatable value in 0..1 for a grid point (a little unevenness in the grass).
float Speckle(int column, int row) {
  // The casts to unsigned make negative coordinates and overflowing products wrap in a defined
  // way, so a grid point gets the same value in every chunk that holds it.
  auto x = static_cast<unsigned>(column) * 73856093u ^ static_cast<unsigned>(row) * 19349663u;
  x ^= x >> 13;
  x *= 1274126177u;
  x ^= x >> 16;
  return static_cast<float>(x & 0xffff) / 65535.0f;
}

/// Smooth value noise in 0..1 over the plane, one lattice cell per `cell` metres.
float Patches(float x, float z, float cell, unsigned salt) {
  x /= cell;
  z /= cell;
  // Floor, not a plain cast, keeps cells even below zero, where a cast would round towards zero.
  // For example x = 210 with cell = 140 gives 1.5: lattice column 1, halfway to column 2.
  const float fx = std::floor(x), fz = std::floor(z);
  const int ix = static_cast<int>(fx), iz = static_cast<int>(fz);
  auto corner = [&](int cx, int cz) {
    // The salt shifts the lattice, so layers with different salts do not show the same pattern.
    return Speckle(cx * 7 + static_cast<int>(salt), cz * 13 - static_cast<int>(salt));
  };
  const float tx = Smooth(0, 1, x - fx), tz = Smooth(0, 1, z - fz);
  const float a = corner(ix, iz) + (corner(ix + 1, iz) - corner(ix, iz)) * tx;
  const float b = corner(ix, iz + 1) + (corner(ix + 1, iz + 1) - corner(ix, iz + 1)) * tx;
  return a + (b - a) * tz;
}

// Chunk does the work, once per chunk: vertices go straight into the output mesh, indices into
// lodIndices, one list per level. BuildTerrain joins those lists once all chunks are done.
class Builder {
 public:
  Builder(const TerrainGrid& grid, const TerrainColors& colors) : _g(grid), _c(colors) {
    // Needs at least two columns and two rows, otherwise this divides by zero; BuildTerrain checks
    // that first.
    _dx = grid.size.x / static_cast<float>(grid.columns - 1);
    _dz = grid.size.z / static_cast<float>(grid.rows - 1);
    // A unit normal's y is the cosine of the slope, so Paint can compare it directly. Steeper
    // means smaller: the default 34 degrees gives about 0.83, and full rock at 42 degrees about
    // 0.74.
    _rockCos0 = std::cos(colors.rockSlope * math::DEG_TO_RAD);
    _rockCos1 = std::cos((colors.rockSlope + 8) * math::DEG_TO_RAD);
    // Grows with the coarser grid spacing: cells of 4 m give 0.6 * 4 + 1 = 3.4 m.
    _skirt = std::max(_dx, _dz) * 0.6f + 1.0f;
  }

  float Height(int column, int row) const {
    // Clamping lets GridVertex ask for neighbours one step outside the grid.
    column = std::clamp(column, 0, _g.columns - 1);
    row = std::clamp(row, 0, _g.rows - 1);
    return _g.heights[static_cast<std::size_t>(row) * static_cast<std::size_t>(_g.columns) +
                      static_cast<std::size_t>(column)] *
           _g.size.y;
  }

  MeshVertex GridVertex(int column, int row) const {
    MeshVertex v;
    float y = Height(column, row);
    v.position = {static_cast<float>(column) * _dx, y, static_cast<float>(row) * _dz};
    // Central differences over the whole grid, not the chunk, so the copies of a border point in
    // neighbouring chunks get equal normals and no seam shows in the light. With _dx = 2 and
    // heights 10 on the left and 14 on the right, x is (10 - 14) / 4 = -1: a 45 degree slope
    // leaning towards -x.
    math::Vec3 n{(Height(column - 1, row) - Height(column + 1, row)) / (2 * _dx), 1,
                 (Height(column, row - 1) - Height(column, row + 1)) / (2 * _dz)};
    v.normal = glm::normalize(n);
    v.uv = {static_cast<float>(column) / static_cast<float>(_g.columns - 1),
            static_cast<float>(row) / static_cast<float>(_g.rows - 1)};
    // The palette's levels are world heights, hence baseHeight is added here, while the position
    // stays local.
    SetColor(v, math::Vec4(Paint(v.position, y + _g.baseHeight, v.normal.y, column, row), 1));
    return v;
  }

  math::Vec3 Paint(const math::Vec3& p, float worldY, float upness, int column, int row) const {
    // Grass in broad patches of lighter and darker, some drier (yellower), speckled so
    // that large slopes do not look flat; darker as it steepens towards rock.
    const float broad = Patches(p.x, p.z, 140, 1), fine = Patches(p.x, p.z, 45, 2);
    float lift = 0.78f + 0.3f * broad + 0.12f * fine + 0.08f * Speckle(column, row);
    math::Vec3 c = _c.grass * lift;
    c = glm::mix(c, c * math::Vec3{1.3f, 1.12f, 0.6f},
                 0.45f * Smooth(0.55f, 0.9f, Patches(p.x, p.z, 220, 3)));
    // Order matters from here on: each later mix covers the earlier ones, so sand lies over rock
    // and snow over both.
    c *= 1.0f - 0.18f * Smooth(0.97f, _rockCos0, upness);
    c = glm::mix(c, _c.rock, Smooth(_rockCos0, _rockCos1, upness));
    c = glm::mix(c, _c.sand, 1.0f - Smooth(_c.sandLevel, _c.sandLevel + 3, worldY));
    // Both factors must be high: snow fades in over the 20 m below snowLevel and thins out on
    // steep ground. On the flat, 10 m below the level, it covers half.
    float snow = Smooth(_c.snowLevel - 20, _c.snowLevel, worldY) * Smooth(0.55f, 0.8f, upness);
    c = glm::mix(c, _c.snow, snow);
    return c;
  }

  /// Appends one chunk covering cells [c0, c1) x [r0, r1).
  void Chunk(TerrainMesh& out, int c0, int c1, int r0, int r1) {
    MeshData& m = out.mesh;
    TerrainChunk chunk;
    // Indices are absolute in the shared mesh, so this chunk's start is noted before anything is
    // appended.
    const auto base = static_cast<std::uint32_t>(m.vertices.size());
    // Points, not cells: both borders are included, so 16 cells make 17 points a row, and
    // neighbouring chunks each store their own copy of the shared border.
    const int w = c1 - c0 + 1;
    auto at = [&](int column, int row) {
      return base + static_cast<std::uint32_t>((row - r0) * w + (column - c0));
    };
    math::Vec3 lo{1e30f, 1e30f, 1e30f}, hi{-1e30f, -1e30f, -1e30f};
    for (int r = r0; r <= r1; ++r) {
      for (int c = c0; c <= c1; ++c) {
        m.vertices.push_back(GridVertex(c, r));
        lo = glm::min(lo, m.vertices.back().position);
        hi = glm::max(hi, m.vertices.back().position);
      }
    }
    // Skirt vertices: the edge's points again, lowered, in order round the chunk.
    std::vector<std::pair<int, int>> ring;
    // Each side stops short of the corner that starts the next one, so no point appears twice; 16
    // x 16 cells give 64 points. Position k in the ring matches vertex skirtBase + k, which the
    // skirt triangles below depend on.
    for (int c = c0; c < c1; ++c) ring.emplace_back(c, r0);
    for (int r = r0; r < r1; ++r) ring.emplace_back(c1, r);
    for (int c = c1; c > c0; --c) ring.emplace_back(c, r1);
    for (int r = r1; r > r0; --r) ring.emplace_back(c0, r);
    const auto skirtBase = static_cast<std::uint32_t>(m.vertices.size());
    for (auto [c, r] : ring) {
      // A copy, since push_back may move the vertices. It keeps the edge's normal and colour, so
      // the skirt blends with the ground above it.
      MeshVertex v = m.vertices[at(c, r)];
      v.position.y -= _skirt;
      m.vertices.push_back(v);
    }
    lo.y -= _skirt;
    chunk.boundsMin = lo;
    chunk.boundsMax = hi;
    const math::Vec3 middle{(static_cast<float>(c0 + c1) * 0.5f) * _dx, 0,
                            (static_cast<float>(r0 + r1) * 0.5f) * _dz};

    for (int lod = 0; lod < TERRAIN_LODS; ++lod) {
      const int step = 1 << lod;
      std::vector<std::uint32_t>& indices = lodIndices[static_cast<std::size_t>(lod)];
      // Counted within this level's own list for now; BuildTerrain shifts it to its place in the
      // final index buffer.
      chunk.firstIndex[static_cast<std::size_t>(lod)] = static_cast<std::uint32_t>(indices.size());
      auto points = [&](int from, int to) {
        std::vector<int> p;
        for (int i = from; i < to; i += step) p.push_back(i);
        // The far border is added even when the step does not land on it, so cut-off chunks stay
        // covered: 0 to 6 in steps of 4 gives 0, 4, 6.
        p.push_back(to);
        return p;
      };
      const std::vector<int> cs = points(c0, c1), rs = points(r0, r1);
      for (std::size_t j = 0; j + 1 < rs.size(); ++j) {
        for (std::size_t i = 0; i + 1 < cs.size(); ++i) {
          std::uint32_t a = at(cs[i], rs[j]), b = at(cs[i + 1], rs[j]);
          std::uint32_t c = at(cs[i], rs[j + 1]), d = at(cs[i + 1], rs[j + 1]);
          // Alternate the diagonal so slopes do not all crease the same way.
          if (((i + j) & 1) == 0) {
            Up(m, indices, a, b, d);
            Up(m, indices, a, d, c);
          } else {
            Up(m, indices, a, b, c);
            Up(m, indices, b, d, c);
          }
        }
      }
      // Skirts along the edge points this level uses.
      for (std::size_t k = 0; k < ring.size(); ++k) {
        auto [c, r] = ring[k];
        // Must pick the same points as the lambda above, so that the skirt's top follows the edges
        // this level draws.
        bool onGrid = (c == c1 || (c - c0) % step == 0) && (r == r1 || (r - r0) % step == 0);
        if (!onGrid) continue;
        std::size_t next = k + 1;
        // Finds the next point in use, wrapping at the ring's end. It stops because the chunk's
        // corners pass the test at every level. With step 4, the piece from k = 0 ends at 4.
        while (true) {
          if (next == ring.size()) next = 0;
          auto [nc, nr] = ring[next];
          if ((nc == c1 || (nc - c0) % step == 0) && (nr == r1 || (nr - r0) % step == 0)) break;
          ++next;
        }
        std::uint32_t top0 = at(c, r), top1 = at(ring[next].first, ring[next].second);
        std::uint32_t low0 = skirtBase + static_cast<std::uint32_t>(k);
        std::uint32_t low1 = skirtBase + static_cast<std::uint32_t>(next);
        math::Vec3 outward =
            (m.vertices[top0].position + m.vertices[top1].position) * 0.5f - middle;
        outward.y = 0;
        Facing(m, indices, top0, top1, low1, outward);
        Facing(m, indices, top0, low1, low0, outward);
      }
      chunk.indexCount[static_cast<std::size_t>(lod)] =
          static_cast<std::uint32_t>(indices.size()) -
          chunk.firstIndex[static_cast<std::size_t>(lod)];
    }
    out.chunks.push_back(chunk);
  }

 private:
  /// A triangle whose front faces up.
  static void Up(const MeshData& m, std::vector<std::uint32_t>& indices, std::uint32_t a,
                 std::uint32_t b, std::uint32_t c) {
    Facing(m, indices, a, b, c, math::UP);
  }
  /// A triangle whose front faces `out` (counter-clockwise on screen seen from there).
  static void Facing(const MeshData& m, std::vector<std::uint32_t>& indices, std::uint32_t a,
                     std::uint32_t b, std::uint32_t c, const math::Vec3& out) {
    const math::Vec3& pa = m.vertices[a].position;
    // The sign decides the winding, so callers may pass b and c in either order.
    if (glm::dot(glm::cross(m.vertices[b].position - pa, m.vertices[c].position - pa), out) > 0)
      std::swap(b, c);
    indices.insert(indices.end(), {a, b, c});
  }

 public:
  /// Each detail level's triangles, chunk after chunk: the levels are laid one after the
  /// other in the mesh, so neighbouring chunks of one level draw in one call.
  std::array<std::vector<std::uint32_t>, TERRAIN_LODS> lodIndices;

 private:
  // Held by reference, so the grid, its heights and the colours must outlive the builder.
  const TerrainGrid& _g;
  const TerrainColors& _c;
  float _dx = 1, _dz = 1;
  float _rockCos0 = 0, _rockCos1 = 0;
  float _skirt = 1;
};

}  // namespace

// With baseLod 0 and lodDistance 200, a chunk at 150 m gets level 0, at 300 m level 1 and at 600 m
// level 2. With baseLod 1 the last would be 3 and is clamped to 2.
int TerrainLodAt(float distance, int baseLod, float lodDistance) {
  const int lod =
      baseLod + (distance > lodDistance ? 1 : 0) + (distance > lodDistance * 2.5f ? 1 : 0);
  return std::clamp(lod, 0, TERRAIN_LODS - 1);
}

// Skirt triangles are counted too. The level is not checked and must lie in 0 to TERRAIN_LODS - 1.
std::size_t TerrainMesh::TriangleCount(int lod) const {
  std::size_t n = 0;
  for (const TerrainChunk& c : chunks) n += c.indexCount[static_cast<std::size_t>(lod)] / 3;
  return n;
}

TerrainMesh BuildTerrain(const TerrainGrid& grid, const TerrainColors& colors, int chunkCells) {
  TerrainMesh out;
  if (grid.columns < 2 || grid.rows < 2 || grid.heights == nullptr ||
      grid.heightCount <
          static_cast<std::size_t>(grid.columns) * static_cast<std::size_t>(grid.rows))
    return out;
  // A size of zero or less would keep the loops below from advancing.
  chunkCells = std::max(chunkCells, 1);
  out.chunkCells = chunkCells;
  Builder builder(grid, colors);
  // Steps over cells, one fewer than the points. The last chunk may be smaller: 40 columns make 39
  // cells, cut into 16, 16 and 7.
  for (int r0 = 0; r0 < grid.rows - 1; r0 += chunkCells) {
    for (int c0 = 0; c0 < grid.columns - 1; c0 += chunkCells) {
      builder.Chunk(out, c0, std::min(c0 + chunkCells, grid.columns - 1), r0,
                    std::min(r0 + chunkCells, grid.rows - 1));
    }
  }
  for (std::size_t lod = 0; lod < TERRAIN_LODS; ++lod) {
    // Read before this level is appended: if level 0 filled 6000 indices, each chunk's level 1
    // range moves up by 6000. The vertex numbers inside need no shift, as Chunk made them
    // absolute.
    const auto offset = static_cast<std::uint32_t>(out.mesh.indices.size());
    for (TerrainChunk& c : out.chunks) c.firstIndex[lod] += offset;
    const auto& indices = builder.lodIndices[lod];
    out.mesh.indices.insert(out.mesh.indices.end(), indices.begin(), indices.end());
  }
  return out;
}

}  // namespace pw::platform::render::gl
