// The unit primitives.
#include "platform/render/PrimitiveMeshes.hpp"

#include <cmath>

#include "platform/math/Types.hpp"
#include "platform/render/MeshBuilder.hpp"

namespace pw::platform::render {

namespace {

// Builds each unit shape by handing vertices and triangles to a MeshBuilder, whose Finish gives
// the MeshData. Sphere, ring and cylinder side lay their points out as a grid, then compute
// triangle indices from the loop counters, so the order of the Vertex calls and the index formulas
// must change together. Their vertex loops run to <= n: the last column lies where the first does
// but has texture coordinate 1 instead of 0, so the texture does not run backwards across the
// seam. Fraction converts before dividing, as whole-number division would give 0 for every step
// below n.
float Fraction(int i, int n) {
  return static_cast<float>(i) / static_cast<float>(n);
}

}  // namespace

MeshData BuildBox() {
  MeshBuilder b;
  b.Box({0, 0, 0}, {1, 1, 1});
  MeshData m = b.Finish();
  // Each face maps the whole texture.
  for (std::size_t q = 0; q + 3 < m.vertices.size(); q += 4) {
    // Takes each run of four vertices as one face with its corners in order round the edge; a
    // change to the order in which Box emits them would twist the texture.
    m.vertices[q].uv = {0, 0};
    m.vertices[q + 1].uv = {1, 0};
    m.vertices[q + 2].uv = {1, 1};
    m.vertices[q + 3].uv = {0, 1};
  }
  return m;
}

MeshData BuildSphere() {
  constexpr int SEGMENTS = 18;
  constexpr int RINGS = 10;
  MeshBuilder b;
  for (int r = 0; r <= RINGS; ++r) {
    float polar = Fraction(r, RINGS) * math::PI;
    for (int s = 0; s <= SEGMENTS; ++s) {
      float azimuth = Fraction(s, SEGMENTS) * math::TAU;
      math::Vec3 n{std::sin(polar) * std::sin(azimuth), std::cos(polar),
                   std::sin(polar) * std::cos(azimuth)};
      // n has length 1, so halving it gives a point at radius 0.5 while n itself serves as the
      // normal.
      b.Vertex(n * 0.5f, n, {Fraction(s, SEGMENTS), 1.0f - Fraction(r, RINGS)});
    }
  }
  for (int r = 0; r < RINGS; ++r) {
    for (int s = 0; s < SEGMENTS; ++s) {
      // A row holds SEGMENTS + 1 = 19 points, so row 2, column 3 is 2 * 19 + 3 = 41 and the point
      // below it is 60.
      auto i = static_cast<std::uint32_t>(r * (SEGMENTS + 1) + s);
      auto below = i + SEGMENTS + 1;
      // In the top row i and i + 1 are both at the pole, so this triangle would have no area; the
      // next line leaves out its counterpart at the bottom pole.
      if (r != 0) b.Triangle(i, below, i + 1);
      if (r != RINGS - 1) b.Triangle(i + 1, below, below + 1);
    }
  }
  return b.Finish();
}

MeshData BuildRing() {
  constexpr int SEGMENTS = 28;
  constexpr int SIDES = 6;
  constexpr float MAJOR = 0.56f;
  constexpr float MINOR = 0.04f;
  MeshBuilder b;
  for (int s = 0; s <= SEGMENTS; ++s) {
    float a = Fraction(s, SEGMENTS) * math::TAU;
    math::Vec3 out{std::sin(a), 0, std::cos(a)};
    for (int k = 0; k <= SIDES; ++k) {
      float t = Fraction(k, SIDES) * math::TAU;
      // out and UP are at right angles and of length 1, so n is too, and it turns once round the
      // tube as t grows.
      math::Vec3 n = out * std::cos(t) + math::UP * std::sin(t);
      // The outer edge is at 0.56 + 0.04 = 0.6 from the centre and the inner edge at 0.56 - 0.04 =
      // 0.52.
      b.Vertex(out * MAJOR + n * MINOR, n, {Fraction(s, SEGMENTS), Fraction(k, SIDES)});
    }
  }
  for (int s = 0; s < SEGMENTS; ++s) {
    for (int k = 0; k < SIDES; ++k) {
      // Each section of the tube has SIDES + 1 = 7 points: section 3, point 2 is 23, and its
      // neighbour in the next section is 30.
      auto i = static_cast<std::uint32_t>(s * (SIDES + 1) + k);
      auto next = i + SIDES + 1;
      b.Triangle(i, next, i + 1);
      b.Triangle(i + 1, next, next + 1);
    }
  }
  return b.Finish();
}

MeshData BuildCylinder() {
  constexpr int SIDES = 14;
  MeshBuilder b;
  for (int s = 0; s <= SIDES; ++s) {
    float a = Fraction(s, SIDES) * math::TAU;
    math::Vec3 n{std::sin(a), 0, std::cos(a)};
    b.Vertex(n * 0.5f + math::Vec3{0, -0.5f, 0}, n, {Fraction(s, SIDES), 0});
    b.Vertex(n * 0.5f + math::Vec3{0, 0.5f, 0}, n, {Fraction(s, SIDES), 1});
  }
  for (int s = 0; s < SIDES; ++s) {
    // Vertices come in pairs, bottom then top: side 3 uses 6 and 7 with the next pair, 8 and 9.
    auto i = static_cast<std::uint32_t>(s * 2);
    b.Triangle(i, i + 2, i + 1);
    b.Triangle(i + 1, i + 2, i + 3);
  }
  // Flat caps.
  for (int s = 0; s < SIDES; ++s) {
    float a0 = Fraction(s, SIDES) * math::TAU;
    float a1 = Fraction(s + 1, SIDES) * math::TAU;
    for (float y : {-0.5f, 0.5f}) {
      math::Vec3 p0{std::sin(a0) * 0.5f, y, std::cos(a0) * 0.5f};
      math::Vec3 p1{std::sin(a1) * 0.5f, y, std::cos(a1) * 0.5f};
      // The caps get points of their own because the side's normals point outwards, not up or
      // down. p0 and p1 come in the same order for both caps, so the last argument is what tells
      // their facings apart.
      b.FlatTriangle({0, y, 0}, p0, p1, y < 0 ? math::DOWN : math::UP);
    }
  }
  return b.Finish();
}

MeshData BuildCone() {
  MeshBuilder b;
  b.Band(-0.5f, 0.5f, 0.5f, 0.0f, 14, true, false);
  return b.Finish();
}

MeshData BuildPlane() {
  MeshBuilder b;
  auto i0 = b.Vertex({-0.5f, 0, -0.5f}, math::UP, {0, 0});
  auto i1 = b.Vertex({0.5f, 0, -0.5f}, math::UP, {1, 0});
  auto i2 = b.Vertex({0.5f, 0, 0.5f}, math::UP, {1, 1});
  auto i3 = b.Vertex({-0.5f, 0, 0.5f}, math::UP, {0, 1});
  b.Triangle(i0, i1, i2);
  b.Triangle(i0, i2, i3);
  return b.Finish();
}

MeshData BuildQuad() {
  MeshBuilder b;
  auto i0 = b.Vertex({-0.5f, -0.5f, 0}, math::BACK, {0, 0});
  auto i1 = b.Vertex({0.5f, -0.5f, 0}, math::BACK, {1, 0});
  auto i2 = b.Vertex({0.5f, 0.5f, 0}, math::BACK, {1, 1});
  auto i3 = b.Vertex({-0.5f, 0.5f, 0}, math::BACK, {0, 1});
  b.Triangle(i0, i1, i2);
  b.Triangle(i0, i2, i3);
  MeshData m = b.Finish();
  // The flag belongs to the finished MeshData, so it is set after Finish.
  m.doubleSided = true;
  return m;
}

}  // namespace pw::platform::render
