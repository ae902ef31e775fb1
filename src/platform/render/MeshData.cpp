// Appending meshes, vertex colours and bounds.
#include "platform/render/MeshData.hpp"

#include <algorithm>
#include <cmath>

namespace pw::platform::render {

// Joins meshes, packs colours into bytes and measures a bounding sphere. An appended mesh keeps
// its triangles because its indices move up by the vertex count taken before the insert: after 4
// vertices, its index 0 becomes 4.
void MeshData::Append(const MeshData& other) {
  const auto base = static_cast<std::uint32_t>(vertices.size());
  vertices.insert(vertices.end(), other.vertices.begin(), other.vertices.end());
  indices.reserve(indices.size() + other.indices.size());
  for (std::uint32_t i : other.indices) indices.push_back(base + i);
  doubleSided = doubleSided || other.doubleSided;
}

void SetColor(MeshVertex& v, const math::Vec4& rgba) {
  for (int i = 0; i < 4; ++i) {
    // Clamping first keeps the result within a byte; 0.5 becomes 127.5 and rounds to 128.
    float c = std::clamp(rgba[i], 0.0f, 1.0f);
    v.color[i] = static_cast<std::uint8_t>(std::lround(c * 255.0f));
  }
}

MeshBounds BoundsOf(const MeshData& mesh) {
  MeshBounds b;
  if (mesh.vertices.empty()) return b;
  math::Vec3 lo = mesh.vertices[0].position;
  math::Vec3 hi = lo;
  for (const MeshVertex& v : mesh.vertices) {
    lo = glm::min(lo, v.position);
    hi = glm::max(hi, v.position);
  }
  // The middle of the bounding box, so the sphere holds every vertex but need not be the smallest
  // one.
  b.center = (lo + hi) * 0.5f;
  for (const MeshVertex& v : mesh.vertices) {
    b.radius = std::max(b.radius, glm::distance(v.position, b.center));
  }
  return b;
}

}  // namespace pw::platform::render
