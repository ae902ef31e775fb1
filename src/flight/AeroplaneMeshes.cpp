// The aeroplane's own meshes (fuselage, propeller, blur disc). Vertex colours shade parts
// of one mesh (canopy, cowl, tyres); the material's colour multiplies them.
#include "flight/AeroplaneMeshes.hpp"

#include <algorithm>
#include <array>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/math/Types.hpp"
#include "platform/render/MeshBuilder.hpp"

namespace pw::flight {

namespace math = platform::math;
using platform::render::MeshBuilder;
using platform::render::MeshData;
using platform::render::MeshVertex;

namespace {

/// The propeller's radius, metres (1.7 m across).
constexpr float PROPELLER_RADIUS = 0.85f;

/// One cross-section of the fuselage: an octagon of half-width w and half-height h
/// centred at height y, at z.
struct Station {
  float z, w, h, y;
};

math::Vec3 OnStation(const Station& s, int corner) {
  float a = (static_cast<float>(corner) + 0.5f) / 8.0f * math::TAU;
  return {std::cos(a) * s.w, s.y + std::sin(a) * s.h, s.z};
}

/// A wheel of radius r and width w whose axle runs along x, centred at c.
void Wheel(MeshBuilder& b, const math::Vec3& c, float r, float w) {
  MeshBuilder wheel;
  wheel.Color(0.12f, 0.12f, 0.12f);
  wheel.Band(-w * 0.5f, r, w * 0.5f, r, 10, true, true);
  MeshData m = wheel.Finish();
  b.Append(m, glm::rotate(glm::translate(math::Mat4(1), c), math::PI * 0.5f, math::FORWARD));
}

void Strut(MeshBuilder& b, const math::Vec3& from, const math::Vec3& to, float thickness) {
  math::Vec3 d = to - from;
  float length = glm::length(d);
  MeshBuilder strut;
  strut.Color(0.3f, 0.3f, 0.32f);
  strut.Box({0, length * 0.5f, 0}, {thickness, length, thickness});
  MeshData m = strut.Finish();
  // Turn the strut's +y onto the direction from `from` to `to`.
  math::Vec3 axis = glm::cross(math::UP, d / length);
  float angle = std::acos(std::clamp(glm::dot(math::UP, d / length), -1.0f, 1.0f));
  math::Mat4 t = glm::translate(math::Mat4(1), from);
  if (glm::length(axis) > 1e-6f) t = glm::rotate(t, angle, glm::normalize(axis));
  b.Append(m, t);
}

}  // namespace

MeshData BuildAeroplaneBody() {
  const std::array<Station, 7> stations = {{
      {2.05f, 0.27f, 0.27f, 0.0f},
      {1.75f, 0.38f, 0.38f, 0.0f},
      {1.0f, 0.40f, 0.40f, 0.02f},
      {-0.2f, 0.35f, 0.37f, 0.05f},
      {-1.2f, 0.22f, 0.26f, 0.14f},
      {-1.8f, 0.12f, 0.16f, 0.26f},
      {-2.0f, 0.06f, 0.08f, 0.32f},
  }};
  MeshBuilder b;
  for (std::size_t s = 0; s + 1 < stations.size(); ++s) {
    // The cowl (the first band) is a darker metal.
    if (s == 0) {
      b.Color(0.45f, 0.45f, 0.5f);
    } else {
      b.Color(1, 1, 1);
    }
    const Station& front = stations[s];
    const Station& back = stations[s + 1];
    for (int k = 0; k < 8; ++k) {
      math::Vec3 a = OnStation(front, k), c = OnStation(front, k + 1);
      math::Vec3 d = OnStation(back, k + 1), e = OnStation(back, k);
      math::Vec3 mid = (a + c + d + e) * 0.25f;
      math::Vec3 out = mid - math::Vec3{0, (front.y + back.y) * 0.5f, mid.z};
      b.FlatQuad(a, c, d, e, out);
    }
  }
  // Close the nose (behind the spinner) and the tail.
  b.Color(0.3f, 0.3f, 0.32f);
  for (int k = 0; k < 8; ++k) {
    const Station& n = stations.front();
    b.FlatTriangle({0, n.y, n.z}, OnStation(n, k), OnStation(n, k + 1), math::FORWARD);
    const Station& t = stations.back();
    b.FlatTriangle({0, t.y, t.z}, OnStation(t, k), OnStation(t, k + 1), math::BACK);
  }
  // The canopy: a dark glass wedge on the top, ahead of the wings' middle.
  b.Color(0.22f, 0.26f, 0.32f);
  const math::Vec3 fl{-0.25f, 0.36f, 1.05f}, fr{0.25f, 0.36f, 1.05f};
  const math::Vec3 bl{-0.23f, 0.38f, -0.1f}, br{0.23f, 0.38f, -0.1f};
  const math::Vec3 tl{-0.15f, 0.66f, 0.45f}, tr{0.15f, 0.66f, 0.45f};
  b.FlatQuad(fl, fr, tr, tl, math::Vec3{0, 0.6f, 1});
  b.FlatQuad(tl, tr, br, bl, math::Vec3{0, 0.8f, -0.6f});
  b.FlatTriangle(fl, tl, bl, math::Vec3{-1, 0.3f, 0});
  b.FlatTriangle(fr, tr, br, math::Vec3{1, 0.3f, 0});
  // Undercarriage where the prefab's wheel colliders are.
  for (float side : {-1.0f, 1.0f}) {
    Strut(b, {side * 0.28f, -0.3f, 0.85f}, {side * 0.86f, -0.55f, 0.7f}, 0.06f);
    Wheel(b, {side * 0.9f, -0.55f, 0.7f}, 0.25f, 0.12f);
  }
  Strut(b, {0, 0.05f, -1.8f}, {0, -0.45f, -1.8f}, 0.05f);
  Wheel(b, {0, -0.45f, -1.8f}, 0.15f, 0.07f);
  return b.Finish();
}

MeshData BuildPropeller() {
  MeshBuilder b;
  constexpr float ROOT = 0.08f;
  constexpr float THICK = 0.025f;
  for (float side : {-1.0f, 1.0f}) {
    // A blade along x, wide near the root and narrowing at the tip, slightly pitched.
    const float r0 = ROOT * side, r1 = PROPELLER_RADIUS * side;
    const float w0 = 0.1f, w1 = 0.07f;
    const math::Vec3 a{r0, THICK + 0.02f * side, -w0}, c{r0, THICK - 0.02f * side, w0};
    const math::Vec3 d{r1, THICK + 0.01f * side, w1}, e{r1, THICK - 0.01f * side, -w1};
    b.FlatQuad(a, c, d, e, math::UP);
    const math::Vec3 a2 = a - math::Vec3{0, 2 * THICK, 0}, c2 = c - math::Vec3{0, 2 * THICK, 0};
    const math::Vec3 d2 = d - math::Vec3{0, 2 * THICK, 0}, e2 = e - math::Vec3{0, 2 * THICK, 0};
    b.FlatQuad(a2, c2, d2, e2, math::DOWN);
    b.FlatQuad(c, d, d2, c2, math::FORWARD);
    b.FlatQuad(a, e, e2, a2, math::BACK);
    b.FlatQuad(d, e, e2, d2, math::Vec3{side, 0, 0});
  }
  // The spinner points along +y (the aeroplane's nose once the propeller is turned).
  b.Band(-0.06f, 0.15f, 0.22f, 0.0f, 10, true, false);
  MeshData m = b.Finish();
  for (MeshVertex& v : m.vertices) {
    v.uv = {v.position.x / (2 * PROPELLER_RADIUS) + 0.5f,
            v.position.z / (2 * PROPELLER_RADIUS) + 0.5f};
  }
  return m;
}

MeshData BuildPropellerBlur() {
  constexpr int SEGMENTS = 24;
  MeshBuilder b;
  const float y = 0.01f;
  auto centre = b.Vertex({0, y, 0}, math::UP, {0.5f, 0.5f});
  for (int s = 0; s <= SEGMENTS; ++s) {
    float a = static_cast<float>(s) / SEGMENTS * math::TAU;
    math::Vec3 p{std::cos(a) * PROPELLER_RADIUS, y, std::sin(a) * PROPELLER_RADIUS};
    b.Vertex(p, math::UP, {std::cos(a) * 0.5f + 0.5f, std::sin(a) * 0.5f + 0.5f});
  }
  for (std::uint32_t s = 0; s < SEGMENTS; ++s) b.Triangle(centre, centre + 1 + s, centre + 2 + s);
  MeshData m = b.Finish();
  m.doubleSided = true;
  return m;
}

}  // namespace pw::flight
