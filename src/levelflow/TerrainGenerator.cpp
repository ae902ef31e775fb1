// Growing a level's ground from noise. Every shape works in metres above the terrain's
// corner in the terrain's own x and z; the grid stores them in units of size.y.
#include "levelflow/TerrainGenerator.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/core/Log.hpp"
#include "platform/core/SceneObject.hpp"
#include "platform/math/Noise.hpp"
#include "platform/math/Random.hpp"
#include "platform/math/Scalar.hpp"
#include "platform/physics/HeightfieldCollider.hpp"
#include "platform/render/TerrainSurface.hpp"

namespace pw::levelflow {

using platform::core::Log;
using platform::math::FractalPerlin;
using platform::math::Perlin;
using platform::math::SmoothStep;
using platform::math::SPLITMIX64_INCREMENT;
using platform::math::SplitMix64Mix;
using platform::math::Vec3;
using platform::physics::HeightfieldCollider;
using platform::render::TerrainSurface;

PW_DEFINE_COMPONENT(TerrainGenerator)

void TerrainGenerator::Describe(platform::core::TypeBuilder<TerrainGenerator>& t) {
  using platform::core::limits::EXTENT;
  using platform::core::limits::GRID_SIDE;
  // Seed and style are the two fields registered without a limit. BuildHeights still raises
  // columns and rows to 2 by itself, so it doesn't depend on the limits for its lower bound.
  t.Field("seed", &TerrainGenerator::seed)
      .Field("columns", &TerrainGenerator::columns)
      .Limit(GRID_SIDE)
      .Field("rows", &TerrainGenerator::rows)
      .Limit(GRID_SIDE)
      .Field("size", &TerrainGenerator::size)
      .Limit(EXTENT)
      .Field("style", &TerrainGenerator::style)
      .Field("flattenAround", &TerrainGenerator::flattenAround)
      .Limit(EXTENT)
      .Field("flattenRadius", &TerrainGenerator::flattenRadius)
      .Limit(EXTENT)
      .Field("flattenLength", &TerrainGenerator::flattenLength)
      .Limit(EXTENT)
      .Field("flattenBlend", &TerrainGenerator::flattenBlend)
      .Limit(EXTENT)
      .Field("waterLevel", &TerrainGenerator::waterLevel)
      .Limit(EXTENT)
      .Method<&TerrainGenerator::Generate>("Generate");
}

namespace {

/// Where one layer of noise is read for a seed. The noise lattice repeats every 256
/// units, so the offsets spread over one period, in steps of 1/256 (exact in a float).
struct NoisePlace {
  float x;
  float z;
};

// The seed goes through uint32 first, so a negative seed wraps to a defined value instead of being
// sign-extended. Mixing in the layer number gives each layer of one seed its own place; without it
// the layers would be read at the same offsets.
NoisePlace PlaceFor(int seed, int layer) {
  const std::uint64_t z = SplitMix64Mix(
      static_cast<std::uint64_t>(static_cast<std::uint32_t>(seed)) * SPLITMIX64_INCREMENT +
      static_cast<std::uint64_t>(layer) * 0xC2B2AE3D27D4EB4FULL);
  // The low 16 bits give x and the next 16 give z. A value of 384, for example, becomes an offset
  // of 1.5.
  return {static_cast<float>(z & 0xFFFFu) / 256.0f,
          static_cast<float>((z >> 16) & 0xFFFFu) / 256.0f};
}

/// The fields, turned into the terrain's local frame.
struct Shape {
  Vec3 size;
  // When false, no shape bends itself around the strip and BuildHeights skips the flattening.
  bool strip = false;
  float stripX = 0;  // the strip's centre line
  float stripZ = 0;
  float stripHalfLength = 0;
  float stripRadius = 0;
  float stripBlend = 0;
  float stripHeight = 0;  // metres above the corner
  float water = 0;        // metres above the corner
  // Meadow and Islands read a and b; Canyon reads all three. Changing a layer number in
  // BuildHeights therefore changes the ground of existing seeds.
  NoisePlace a{}, b{}, c{};
};

/// Metres from the strip's edge (negative inside it).
float StripDistance(const Shape& s, float x, float z) {
  // The strip is a line along z with a radius around it, so its ends are half circles. Beside the
  // straight part dz is held at 0 and only dx counts: with a half length of 500 and a radius of
  // 30, a point 40 across and 400 along is 40 - 30 = 10 metres outside.
  const float dx = x - s.stripX;
  const float dz = std::max(std::fabs(z - s.stripZ) - s.stripHalfLength, 0.0f);
  return std::sqrt(dx * dx + dz * dz) - s.stripRadius;
}

// Adds broad hills, small bumps and a rim as fractions of size.y, then turns the sum into metres.
// The bumps are centred on 0, so they lower the ground as well as raise it.
float Meadow(const Shape& s, float x, float z) {
  const float base = FractalPerlin(x / 600.0f + s.a.x, z / 600.0f + s.a.z, 5);
  const float bumps = FractalPerlin(x / 140.0f + s.b.x, z / 140.0f + s.b.z, 3);
  float h = 0.08f + 0.42f * SmoothStep((base - 0.3f) / 0.45f) + 0.08f * (bumps - 0.5f);
  // Higher hills close the meadow in at its edges.
  const float across = s.size.x != 0 ? std::fabs(x / s.size.x - 0.5f) : 0.0f;
  // A zero extent counts as the middle, which avoids the division and leaves that axis without a
  // rim.
  const float along = s.size.z != 0 ? std::fabs(z / s.size.z - 0.5f) : 0.0f;
  // Runs from 0 at the centre to 1 at the border. Taking the larger axis makes the rim a
  // rectangle: on a 2048 metre side it starts at 0.7 * 1024 = 717 metres from the centre and is at
  // full strength on the border.
  const float edge = std::max(across, along) * 2.0f;
  h += 0.4f * SmoothStep((edge - 0.7f) / 0.3f) * (0.5f + base);
  return h * s.size.y;
}

/// The canyon's middle line at z: it wanders across the plateau but runs straight
/// through the runway strip.
float CanyonMiddle(const Shape& s, float z) {
  // Only z moves the reading point, so the canyon has one middle for each z and can't double back
  // on itself.
  auto wander = [&s](float along) {
    return (FractalPerlin(along / 800.0f + s.a.x, s.a.z, 2) - 0.5f) * 840.0f;
  };
  if (!s.strip) return s.size.x * 0.5f + wander(z);
  // The ease is 0 at the strip's centre, half at 200 metres along z and full from 400 metres on.
  // Subtracting the wander at stripZ puts the line exactly on stripX there and keeps it continuous
  // further out, where it is the free wander shifted sideways by a constant.
  const float ease = SmoothStep(std::fabs(z - s.stripZ) / 400.0f);
  return s.stripX + (wander(z) - wander(s.stripZ)) * ease;
}

// Blends from a low bed to a high plateau by the distance from the middle line, measured along x
// alone. On the canyon floor wall is 0 and the height is the bed's; past the wall it is the
// plateau's.
float Canyon(const Shape& s, float x, float z) {
  const float fromMiddle = std::fabs(x - CanyonMiddle(s, z));
  const float floorHalfWidth = 50.0f + 40.0f * Perlin(z / 300.0f + s.b.x, s.b.z);
  // The wall rises over 130 metres from the edge of the floor. With noise of 0.5 the floor's half
  // width is 70, so a point 135 metres from the middle is at (135 - 70) / 130 = 0.5, halfway up.
  const float wall = SmoothStep((fromMiddle - floorHalfWidth) / 130.0f);
  const float plateau = 0.72f + 0.28f * FractalPerlin(x / 450.0f + s.c.x, z / 450.0f + s.c.z, 4);
  const float bed = 0.03f + 0.05f * FractalPerlin(x / 160.0f + s.b.x, z / 160.0f + s.b.z, 3);
  return (bed + (plateau - bed) * wall) * s.size.y;
}

// Here land is 0 on the open sea floor and 1 on an island. The strip can only raise it: it is held
// at 1 up to 60 metres beyond the strip's edge and fades out by 260 metres.
float Islands(const Shape& s, float x, float z) {
  const float mask = FractalPerlin(x / 480.0f + s.a.x, z / 480.0f + s.a.z, 4);
  float land = SmoothStep((mask - 0.54f) / 0.1f);
  // The runway always has an island under it.
  if (s.strip) land = std::max(land, 1.0f - SmoothStep((StripDistance(s, x, z) - 60.0f) / 200.0f));
  const float peaks = FractalPerlin(x / 170.0f + s.b.x, z / 170.0f + s.b.z, 4);
  // Seabed and shore are fixed metres around the water level and don't grow with size.y; only the
  // hills do.
  const float seabed = s.water - 18.0f;
  const float shore = s.water + 5.0f;
  // The hills are multiplied by land squared below, so they fade faster than the island itself: at
  // land 0.5 just a quarter of a hill is left.
  const float hill = SmoothStep((peaks - 0.4f) / 0.35f);
  return seabed + (shore - seabed) * land + land * land * hill * 0.7f * s.size.y;
}

}  // namespace

std::vector<float> TerrainGenerator::BuildHeights(const Vec3& corner) const {
  // At least two points a side, because the steps below divide by cols - 1 and rowCount - 1.
  // Generate repeats these clamps for the stored counts, and the two must agree or HeightAt would
  // index the grid wrongly.
  const int cols = std::max(columns, 2);
  const int rowCount = std::max(rows, 2);
  // The style is resolved once before the loops, so the text isn't compared for each point and an
  // unknown style warns once per build.
  enum class Kind { Meadow, Canyon, Islands } kind = Kind::Meadow;
  if (style == "canyon") {
    kind = Kind::Canyon;
  } else if (style == "islands") {
    kind = Kind::Islands;
  } else if (style != "meadow") {
    Log::Warning("TerrainGenerator: no terrain style \"" + style + "\"; growing a meadow");
  }

  Shape s;
  s.size = size;
  s.strip = flattenRadius > 0;
  // World positions become local ones by taking the corner away, which is what lets the shapes
  // work without knowing where the terrain stands.
  s.stripX = flattenAround.x - corner.x;
  s.stripZ = flattenAround.z - corner.z;
  s.stripHalfLength = std::max(flattenLength, 0.0f) * 0.5f;
  s.stripRadius = flattenRadius;
  s.stripBlend = std::max(flattenBlend, 0.0f);
  s.stripHeight = flattenAround.y - corner.y;
  s.water = waterLevel - corner.y;
  s.a = PlaceFor(seed, 1);
  s.b = PlaceFor(seed, 2);
  s.c = PlaceFor(seed, 3);

  std::vector<float> out(static_cast<std::size_t>(cols) * static_cast<std::size_t>(rowCount));
  for (int row = 0; row < rowCount; ++row) {
    // Dividing by the count less one puts the first and last points on the terrain's borders: with
    // 129 rows over 2048 metres, row 64 lies at 1024.
    const float z = size.z * static_cast<float>(row) / static_cast<float>(rowCount - 1);
    for (int col = 0; col < cols; ++col) {
      const float x = size.x * static_cast<float>(col) / static_cast<float>(cols - 1);
      float h = 0;
      switch (kind) {
        case Kind::Meadow:
          h = Meadow(s, x, z);
          break;
        case Kind::Canyon:
          h = Canyon(s, x, z);
          break;
        case Kind::Islands:
          h = Islands(s, x, z);
          break;
      }
      if (s.strip) {
        const float d = StripDistance(s, x, z);
        // This is the share of the natural shape that is kept. It relies on SmoothStep giving 0
        // for negative distances, so the strip stays flat. With a blend of 60, a point 30 metres
        // out keeps half. A blend of 0 would divide by zero, so it becomes a plain step at the
        // edge.
        const float keep = s.stripBlend > 0 ? SmoothStep(d / s.stripBlend) : (d > 0 ? 1.0f : 0.0f);
        h = s.stripHeight + (h - s.stripHeight) * keep;
      }
      // Stored row after row, as HeightAt reads it. A height of 40 metres with size.y 160 is
      // stored as 0.25; a zero size.y gives a flat grid of zeros.
      out[static_cast<std::size_t>(row) * static_cast<std::size_t>(cols) +
          static_cast<std::size_t>(col)] = size.y != 0 ? h / size.y : 0.0f;
    }
  }
  return out;
}

void TerrainGenerator::OnCreate() {
  Generate();
}

// The corner, counts and size are kept with the grid, so HeightAt goes on answering for the ground
// as built when the fields or the object's position change later. A repeated call reuses the
// collider and surface already there and gives both the same grid.
void TerrainGenerator::Generate() {
  _corner = GetTransform().Position();
  _heights = BuildHeights(_corner);
  _columns = std::max(columns, 2);
  _rows = std::max(rows, 2);
  _builtSize = size;
  auto* collider = GetComponent<HeightfieldCollider>();
  if (collider == nullptr) collider = &Owner().AddComponent<HeightfieldCollider>();
  collider->SetHeights(_columns, _rows, _heights, size);
  auto* surface = GetComponent<TerrainSurface>();
  if (surface == nullptr) surface = &Owner().AddComponent<TerrainSurface>();
  surface->SetHeights(_columns, _rows, _heights, size);
}

float TerrainGenerator::HeightAt(float x, float z) const {
  // Before the first build this is the corner's initial height, 0.
  if (_heights.empty()) return _corner.y;
  // Grid coordinates, held to the grid.
  const auto lastColumn = static_cast<float>(_columns - 1);
  const auto lastRow = static_cast<float>(_rows - 1);
  // A zero extent reads the first column, or the first row below.
  const float gx = _builtSize.x != 0 ? (x - _corner.x) / _builtSize.x * lastColumn : 0.0f;
  const float gz = _builtSize.z != 0 ? (z - _corner.z) / _builtSize.z * lastRow : 0.0f;
  const float cx = platform::math::Clamp(gx, 0.0f, lastColumn);
  const float cz = platform::math::Clamp(gz, 0.0f, lastRow);
  // Held one short of the last point so that col + 1 stays inside the grid. On the far border of
  // 129 columns cx is 128, col is 127 and u is 1, which reads the last column exactly.
  const int col = std::min(static_cast<int>(cx), _columns - 2);
  const int row = std::min(static_cast<int>(cz), _rows - 2);
  const float u = cx - static_cast<float>(col);
  const float v = cz - static_cast<float>(row);
  auto at = [this](int c, int r) {
    return _heights[static_cast<std::size_t>(r) * static_cast<std::size_t>(_columns) +
                    static_cast<std::size_t>(c)];
  };
  // With corners h00 0.1, h10 0.2, h01 0.3 and h11 0.6, the point u = v = 0.75 lies in the far
  // triangle: 0.6 - 0.3 * 0.25 - 0.4 * 0.25 = 0.425. On the diagonal both formulas agree, so there
  // is no step between them.
  const float h00 = at(col, row), h10 = at(col + 1, row);
  const float h01 = at(col, row + 1), h11 = at(col + 1, row + 1);
  // Each cell is two triangles split along its diagonal from (col, row + 1) to
  // (col + 1, row), as the physics builds its terrain.
  const float h = u + v <= 1.0f ? h00 + (h10 - h00) * u + (h01 - h00) * v
                                : h11 + (h01 - h11) * (1.0f - u) + (h10 - h11) * (1.0f - v);
  return _corner.y + h * _builtSize.y;
}

}  // namespace pw::levelflow
