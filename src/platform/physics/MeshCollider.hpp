// A triangle-mesh collider for static scenery (or a kinematic body): rocks, arches,
// buildings. On a dynamic body it collides but adds no mass.
#pragma once

#include <vector>

#include "platform/physics/Collider.hpp"

namespace pw::platform::physics {

class MeshCollider : public Collider {
  PW_COMPONENT(MeshCollider)
 public:
  /// Points in the object's local frame, metres.
  std::vector<math::Vec3> vertices;
  /// Three indices into vertices per triangle.
  std::vector<int> triangles;

  static void Describe(core::TypeBuilder<MeshCollider>& t) {
    DescribeCommon(t);
    t.Field("vertices", &MeshCollider::vertices).Field("triangles", &MeshCollider::triangles);
  }

  /// Sets the mesh built in code and rebuilds the collider if it is in a world.
  void SetMesh(std::vector<math::Vec3> meshVertices, std::vector<int> indices);

 protected:
  bool BuildShape(detail::ShapeBuild& out, const math::Vec3& scale) const override;
};

}  // namespace pw::platform::physics
