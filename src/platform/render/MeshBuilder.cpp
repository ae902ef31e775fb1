// The mesh vocabulary's shapes, and the winding fix.
#include "platform/render/MeshBuilder.hpp"

#include <cmath>
#include <utility>

namespace pw::platform::render {

namespace {

// Turns shapes into triangles in one growing mesh. Box and Band break down into flat faces, which
// take their normal from the corners and the outward hint, then add their own vertices in the
// current colour, so no shading is shared across an edge. Winding is left open until Finish, which
// flips triangles to suit their normals, hands the mesh over and leaves the builder empty.
math::Vec3 FaceNormal(const math::Vec3& a, const math::Vec3& b, const math::Vec3& c,
                      const math::Vec3& outward) {
  math::Vec3 n = glm::cross(b - a, c - a);
  float len = glm::length(n);
  // A triangle with no area has no normal, and dividing by its zero length would give NaN; it
  // takes the outward direction, or up when that is zero too.
  if (len < 1e-12f) return glm::length(outward) > 0 ? glm::normalize(outward) : math::UP;
  n /= len;
  return glm::dot(n, outward) < 0 ? -n : n;
}

math::Vec2 PlanarUv(const math::Vec3& p) {
  return {p.x + 0.5f, p.z + 0.5f};
}

}  // namespace

std::uint32_t MeshBuilder::Vertex(const math::Vec3& position, const math::Vec3& normal,
                                  const math::Vec2& uv) {
  MeshVertex v;
  v.position = position;
  v.normal = normal;
  v.uv = uv;
  SetColor(v, _color);
  _mesh.vertices.push_back(v);
  return static_cast<std::uint32_t>(_mesh.vertices.size() - 1);
}

void MeshBuilder::Triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
  _mesh.indices.insert(_mesh.indices.end(), {a, b, c});
}

void MeshBuilder::FlatTriangle(const math::Vec3& a, const math::Vec3& b, const math::Vec3& c,
                               const math::Vec3& outward) {
  math::Vec3 n = FaceNormal(a, b, c, outward);
  Triangle(Vertex(a, n, PlanarUv(a)), Vertex(b, n, PlanarUv(b)), Vertex(c, n, PlanarUv(c)));
}

void MeshBuilder::FlatQuad(const math::Vec3& a, const math::Vec3& b, const math::Vec3& c,
                           const math::Vec3& d, const math::Vec3& outward) {
  math::Vec3 n = FaceNormal(a, b, c, outward);
  // When a, b and c lie on one line, the normal comes from the quad's other half.
  if (glm::length(glm::cross(b - a, c - a)) < 1e-12f) n = FaceNormal(a, c, d, outward);
  std::uint32_t ia = Vertex(a, n, PlanarUv(a));
  std::uint32_t ib = Vertex(b, n, PlanarUv(b));
  std::uint32_t ic = Vertex(c, n, PlanarUv(c));
  std::uint32_t id = Vertex(d, n, PlanarUv(d));
  Triangle(ia, ib, ic);
  Triangle(ia, ic, id);
}

void MeshBuilder::Box(const math::Vec3& center, const math::Vec3& size) {
  const math::Vec3 h = size * 0.5f;
  auto p = [&](float sx, float sy, float sz) {
    return center + math::Vec3{sx * h.x, sy * h.y, sz * h.z};
  };
  FlatQuad(p(1, -1, -1), p(1, 1, -1), p(1, 1, 1), p(1, -1, 1), math::RIGHT);
  FlatQuad(p(-1, -1, -1), p(-1, -1, 1), p(-1, 1, 1), p(-1, 1, -1), math::LEFT);
  FlatQuad(p(-1, 1, -1), p(-1, 1, 1), p(1, 1, 1), p(1, 1, -1), math::UP);
  FlatQuad(p(-1, -1, -1), p(1, -1, -1), p(1, -1, 1), p(-1, -1, 1), math::DOWN);
  FlatQuad(p(-1, -1, 1), p(1, -1, 1), p(1, 1, 1), p(-1, 1, 1), math::FORWARD);
  FlatQuad(p(-1, -1, -1), p(-1, 1, -1), p(1, 1, -1), p(1, -1, -1), math::BACK);
}

void MeshBuilder::Band(float y0, float r0, float y1, float r1, int sides, bool capBottom,
                       bool capTop, float cx, float cz, float turn) {
  const math::Vec3 c0{cx, y0, cz};
  const math::Vec3 c1{cx, y1, cz};
  auto at = [&](int i, float y, float r) {
    // The turn is counted in sides, not radians: with 4 sides and no turn, corner 0 lies at +z and
    // corner 1 at +x; a turn of 0.5 moves both on by 45 degrees.
    float a = (static_cast<float>(i) + turn) / static_cast<float>(sides) * 2.0f * math::PI;
    return math::Vec3{cx + std::sin(a) * r, y, cz + std::cos(a) * r};
  };
  for (int i = 0; i < sides; ++i) {
    math::Vec3 a0 = at(i, y0, r0), b0 = at(i + 1, y0, r0);
    math::Vec3 a1 = at(i, y1, r1), b1 = at(i + 1, y1, r1);
    math::Vec3 mid = (a0 + b0 + a1 + b1) * 0.25f;
    math::Vec3 out = mid - math::Vec3{cx, mid.y, cz};
    // At radius 0 two corners meet in one point, so a single triangle replaces the quad.
    if (r1 <= 0) {
      FlatTriangle(a0, b0, a1, out);
    } else if (r0 <= 0) {
      FlatTriangle(a0, b1, a1, out);
    } else {
      FlatQuad(a0, b0, b1, a1, out);
    }
    // Each side adds one slice of the cap's fan. Comparing the heights keeps caps facing away from
    // the band even when y1 is below y0.
    if (capBottom && r0 > 0) FlatTriangle(c0, a0, b0, y0 <= y1 ? math::DOWN : math::UP);
    if (capTop && r1 > 0) FlatTriangle(c1, a1, b1, y1 >= y0 ? math::UP : math::DOWN);
  }
}

void MeshBuilder::Append(const MeshData& mesh, const math::Mat4& transform) {
  const auto base = static_cast<std::uint32_t>(_mesh.vertices.size());
  // The inverse transpose keeps normals perpendicular to their surface under uneven scaling. It
  // needs an invertible transform: a scale of 0 on an axis has no inverse.
  const glm::mat3 normals = glm::transpose(glm::inverse(glm::mat3(transform)));
  for (MeshVertex v : mesh.vertices) {
    v.position = math::Vec3(transform * math::Vec4(v.position, 1));
    v.normal = glm::normalize(normals * v.normal);
    _mesh.vertices.push_back(v);
  }
  for (std::uint32_t i : mesh.indices) _mesh.indices.push_back(base + i);
}

MeshData MeshBuilder::Finish() {
  auto& v = _mesh.vertices;
  auto& idx = _mesh.indices;
  for (std::size_t t = 0; t + 2 < idx.size(); t += 3) {
    const math::Vec3& a = v[idx[t]].position;
    const math::Vec3& b = v[idx[t + 1]].position;
    const math::Vec3& c = v[idx[t + 2]].position;
    // For a (0,0,0), b (0,0,1), c (1,0,0) with normals up, the cross product is (0,1,0), along the
    // normals, so b and c are swapped.
    math::Vec3 n = v[idx[t]].normal + v[idx[t + 1]].normal + v[idx[t + 2]].normal;
    // Counter-clockwise on screen in the left-handed frame: the cross product points
    // away from the normal.
    if (glm::dot(glm::cross(b - a, c - a), n) > 0) std::swap(idx[t + 1], idx[t + 2]);
  }
  MeshData out = std::move(_mesh);
  // Resets the plain members too, which a move only copies; the current colour carries over to the
  // next mesh.
  _mesh = {};
  return out;
}

}  // namespace pw::platform::render
