// The level's meshes: the runway, with its paint in vertex colours (the material's colour
// multiplies them), and the scenery: tree, rock, arch and tower, unit-sized with the
// origin at the base, low-poly and flat-shaded (levels place about a hundred of them).
#include "levelflow/LevelMeshes.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "platform/math/Types.hpp"
#include "platform/render/MeshBuilder.hpp"

namespace pw::levelflow {

namespace math = platform::math;
using platform::render::MeshBuilder;
using platform::render::MeshData;

namespace {

/// A repeatable value in -1..1 for an integer (the rock's bumps).
float Hash(int i) {
  auto x = static_cast<unsigned>(i) * 2654435761u;
  x ^= x >> 15;
  x *= 2246822519u;
  x ^= x >> 13;
  return static_cast<float>(x & 0xffff) / 32767.5f - 1.0f;
}

}  // namespace

MeshData BuildRunway() {
  constexpr float HALF_WIDTH = 12;
  constexpr float HALF_LENGTH = 100;
  constexpr float TOP = 0.05f;
  // The paint is laid out as cells between these lines, so markings and asphalt never
  // overlap (no depth fighting at a distance).
  const std::vector<float> xs = {-12,   -11.4f, -9.6f, -8.4f, -7.2f, -6.0f, -4.8f, -3.6f,
                                 -2.4f, -1.2f,  -0.3f, 0.3f,  1.2f,  2.4f,  3.6f,  4.8f,
                                 6.0f,  7.2f,   8.4f,  9.6f,  11.4f, 12};
  std::vector<float> zs = {-100, -98, -86, -84};
  for (float z = -80; z < 80; z += 12) zs.insert(zs.end(), {z, z + 6});
  zs.insert(zs.end(), {80, 84, 86, 98, 100});
  std::sort(zs.begin(), zs.end());
  zs.erase(std::unique(zs.begin(), zs.end()), zs.end());

  const math::Vec4 asphalt{0.12f, 0.12f, 0.13f, 1};
  const math::Vec4 paint{0.85f, 0.85f, 0.8f, 1};
  auto isPaint = [&](float x, float z) {
    float ax = std::fabs(x), az = std::fabs(z);
    if (ax > 11.4f) return az < 98;  // side lines
    bool bar = std::fmod(ax + 1.2f, 2.4f) > 1.2f && ax > 1.2f && ax < 9.6f;
    if (az > 86 && az < 98) return bar;                                // threshold bars
    if (ax < 0.3f && az < 80) return std::fmod(z + 80, 12.0f) < 6.0f;  // centre dashes
    return false;
  };

  MeshBuilder b;
  for (std::size_t j = 0; j + 1 < zs.size(); ++j) {
    float z0 = zs[j], z1 = zs[j + 1], zc = (z0 + z1) * 0.5f;
    // Runs of cells of one colour become one quad.
    std::size_t i = 0;
    while (i + 1 < xs.size()) {
      bool painted = isPaint((xs[i] + xs[i + 1]) * 0.5f, zc);
      std::size_t end = i + 1;
      while (end + 1 < xs.size() && isPaint((xs[end] + xs[end + 1]) * 0.5f, zc) == painted) ++end;
      b.Color(painted ? paint : asphalt);
      b.FlatQuad({xs[i], TOP, z0}, {xs[end], TOP, z0}, {xs[end], TOP, z1}, {xs[i], TOP, z1},
                 math::UP);
      i = end;
    }
  }
  // Sides, reaching well down so the ground under the runway's edges never shows a gap.
  b.Color(0.22f, 0.21f, 0.2f);
  const float bottom = -0.6f;
  const float hw = HALF_WIDTH, hl = HALF_LENGTH;
  b.FlatQuad({-hw, TOP, -hl}, {-hw, TOP, hl}, {-hw, bottom, hl}, {-hw, bottom, -hl}, math::LEFT);
  b.FlatQuad({hw, TOP, -hl}, {hw, TOP, hl}, {hw, bottom, hl}, {hw, bottom, -hl}, math::RIGHT);
  b.FlatQuad({-hw, TOP, hl}, {hw, TOP, hl}, {hw, bottom, hl}, {-hw, bottom, hl}, math::FORWARD);
  b.FlatQuad({-hw, TOP, -hl}, {hw, TOP, -hl}, {hw, bottom, -hl}, {-hw, bottom, -hl}, math::BACK);
  return b.Finish();
}

MeshData BuildTree() {
  MeshBuilder b;
  // A trunk, darker than the foliage under the material's colour.
  b.Color(0.55f, 0.38f, 0.25f);
  b.Band(0, 0.07f, 0.3f, 0.05f, 5, false, false);
  // Three layers of foliage, each a cone a little smaller and turned against the one below.
  struct Layer {
    float y0, y1, r, shade;
  };
  const std::array<Layer, 3> layers = {{
      {0.18f, 0.62f, 0.36f, 0.85f},
      {0.42f, 0.84f, 0.29f, 0.95f},
      {0.64f, 1.0f, 0.2f, 1.0f},
  }};
  for (std::size_t i = 0; i < layers.size(); ++i) {
    const Layer& l = layers[i];
    b.Color(l.shade, l.shade, l.shade);
    b.Band(l.y0, l.r, l.y1, 0, 7, true, false, 0, 0, static_cast<float>(i) * 0.5f);
  }
  return b.Finish();
}

MeshData BuildRock() {
  // An icosahedron, each corner pushed in or out, squashed and sunk a little into the
  // ground: 20 flat faces.
  const float t = (1.0f + std::sqrt(5.0f)) * 0.5f;
  std::array<math::Vec3, 12> p = {{{-1, t, 0},
                                   {1, t, 0},
                                   {-1, -t, 0},
                                   {1, -t, 0},
                                   {0, -1, t},
                                   {0, 1, t},
                                   {0, -1, -t},
                                   {0, 1, -t},
                                   {t, 0, -1},
                                   {t, 0, 1},
                                   {-t, 0, -1},
                                   {-t, 0, 1}}};
  for (std::size_t i = 0; i < p.size(); ++i) {
    math::Vec3 n = glm::normalize(p[i]);
    float bump = 1.0f + 0.18f * Hash(static_cast<int>(i) + 11);
    p[i] = n * bump;
    p[i] = {p[i].x * 0.6f, p[i].y * 0.42f + 0.3f, p[i].z * 0.58f};
  }
  const int faces[20][3] = {{0, 11, 5}, {0, 5, 1},  {0, 1, 7},   {0, 7, 10}, {0, 10, 11},
                            {1, 5, 9},  {5, 11, 4}, {11, 10, 2}, {10, 7, 6}, {7, 1, 8},
                            {3, 9, 4},  {3, 4, 2},  {3, 2, 6},   {3, 6, 8},  {3, 8, 9},
                            {4, 9, 5},  {2, 4, 11}, {6, 2, 10},  {8, 6, 7},  {9, 8, 1}};
  MeshBuilder b;
  const math::Vec3 centre{0, 0.3f, 0};
  for (const auto& f : faces) {
    const math::Vec3& a = p[static_cast<std::size_t>(f[0])];
    const math::Vec3& c = p[static_cast<std::size_t>(f[1])];
    const math::Vec3& d = p[static_cast<std::size_t>(f[2])];
    // Lighter on top, as weathered stone is.
    float shade = 0.8f + 0.2f * std::clamp((a.y + c.y + d.y) / 3.0f / 0.7f, 0.0f, 1.0f);
    b.Color(shade, shade, shade);
    b.FlatTriangle(a, c, d, (a + c + d) / 3.0f - centre);
  }
  return b.Finish();
}

MeshData BuildArch() {
  // Where the prefab's colliders are: two pillars and a lintel, plus a capstone ledge.
  MeshBuilder b;
  b.Box({-0.42f, 0.425f, 0}, {0.16f, 0.85f, 1});
  b.Box({0.42f, 0.425f, 0}, {0.16f, 0.85f, 1});
  b.Color(0.92f, 0.92f, 0.92f);
  b.Box({0, 0.925f, 0}, {1, 0.15f, 1});
  b.Color(0.8f, 0.8f, 0.8f);
  b.Box({0, 1.015f, 0}, {1.06f, 0.03f, 1.04f});
  // Feet, a little wider than the pillars.
  b.Box({-0.42f, 0.03f, 0}, {0.2f, 0.06f, 1.04f});
  b.Box({0.42f, 0.03f, 0}, {0.2f, 0.06f, 1.04f});
  return b.Finish();
}

MeshData BuildTower() {
  MeshBuilder b;
  b.Band(0, 0.42f, 0.7f, 0.37f, 8, false, false);
  b.Color(0.85f, 0.85f, 0.85f);
  b.Band(0.7f, 0.43f, 0.78f, 0.43f, 8, true, true);
  // A pointed roof of red tiles.
  b.Color(1.0f, 0.55f, 0.45f);
  b.Band(0.78f, 0.4f, 1.0f, 0.0f, 8, false, false);
  // A door and two dark windows.
  b.Color(0.2f, 0.15f, 0.12f);
  b.Box({0, 0.1f, -0.405f}, {0.14f, 0.2f, 0.03f});
  b.Box({0, 0.5f, -0.385f}, {0.08f, 0.12f, 0.03f});
  b.Box({0, 0.5f, 0.385f}, {0.08f, 0.12f, 0.03f});
  return b.Finish();
}

}  // namespace pw::levelflow
