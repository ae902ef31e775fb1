// MeshCollider's shape: a bounding-volume tree over the triangles, scale baked in.
#include "platform/physics/MeshCollider.hpp"

#include "platform/core/Log.hpp"
#include "platform/physics/detail/ShapeBuild.hpp"

namespace pw::platform::physics {

// Turns the component's vertices and triangles into a Bullet mesh shape. SetMesh replaces both
// arrays before it rebuilds; BuildShape checks them, writes a scaled vertex copy and an index copy
// into the caller's ShapeBuild, and builds the shape on those copies. The component's own arrays
// stay unscaled.
PW_DEFINE_COMPONENT(MeshCollider)

void MeshCollider::SetMesh(std::vector<math::Vec3> meshVertices, std::vector<int> indices) {
  vertices = std::move(meshVertices);
  triangles = std::move(indices);
  Rebuild();
}

bool MeshCollider::BuildShape(detail::ShapeBuild& out, const math::Vec3& scale) const {
  auto refuse = [this](const std::string& why) {
    core::Log::Warning("MeshCollider on '" + Owner().Path() + "': " + why +
                       "; it does not collide");
    return false;
  };
  if (vertices.empty() || triangles.empty()) return refuse("the mesh is empty");
  if (triangles.size() % 3 != 0) return refuse("triangles must hold three indices each");
  const int count = static_cast<int>(vertices.size());
  // Bullet reads vertices by these numbers without a range check, so a bad one must stop here:
  // with 4 vertices, 3 passes and 4 is refused.
  for (int index : triangles) {
    if (index < 0 || index >= count) {
      return refuse("index " + std::to_string(index) + " is not one of the " +
                    std::to_string(count) + " vertices");
    }
  }
  out.vertexData.reserve(vertices.size() * 3);
  for (const math::Vec3& v : vertices) {
    out.vertexData.push_back(v.x * scale.x);
    out.vertexData.push_back(v.y * scale.y);
    out.vertexData.push_back(v.z * scale.z);
  }
  out.indexData = triangles;
  // Bullet keeps these pointers and copies nothing, so both buffers are filled first and must not
  // be resized or freed while the shape is in use.
  out.mesh = std::make_unique<btTriangleIndexVertexArray>(
      static_cast<int>(triangles.size() / 3), out.indexData.data(),
      static_cast<int>(3 * sizeof(int)), count, out.vertexData.data(),
      static_cast<int>(3 * sizeof(btScalar)));
  out.kind = detail::ShapeKind::Mesh;
  out.volume = 0;
  out.shape = std::make_unique<btBvhTriangleMeshShape>(out.mesh.get(), true);
  return true;
}

}  // namespace pw::platform::physics
