// The level's scenery: tree, rock, arch and tower, unit-sized with the origin at the
// base, low-poly and flat-shaded (levels place about a hundred of them).
#include <algorithm>
#include <array>
#include <cmath>

#include "platform/render/gl/MeshBuilder.hpp"
#include "platform/render/gl/ProceduralMeshes.hpp"

namespace pw::platform::render::gl {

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

}  // namespace pw::platform::render::gl
