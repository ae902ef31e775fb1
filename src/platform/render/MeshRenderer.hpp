// MeshRenderer: draws a procedural mesh at its object's transform with its own material.
//   {"type": "MeshRenderer", "mesh": "sphere", "castShadows": false,
//    "material": {"emission": [2, 2, 1, 1], "mainTexture": "sphere_glow"},
//    "minScreenSize": 0.012}
// Disabling the component hides the mesh.
#pragma once

#include "platform/core/TypeRegistry.hpp"
#include "platform/render/Material.hpp"
#include "platform/render/MeshRef.hpp"

namespace pw::platform::render {

class MeshRenderer : public core::Component {
  PW_COMPONENT(MeshRenderer)
 public:
  MeshRef mesh;
  /// This renderer's own material (copied, not shared, when the object is copied).
  Material material;
  bool castShadows = true;
  /// The least part of the view's height the mesh covers, however far it is (0: none):
  /// farther off, it is drawn larger about its centre, so a small bright thing such as a
  /// pickup sphere still reads at a distance. Drawing only; colliders keep their size.
  float minScreenSize = 0;

  /// This renderer's material; writes to it change this renderer only. The two names
  /// are the same instance (materials are never shared between renderers).
  Material& GetMaterial() { return material; }
  Material& SharedMaterial() { return material; }

  static void Describe(core::TypeBuilder<MeshRenderer>& t) {
    t.Field("mesh", &MeshRenderer::mesh)
        .Field("material", &MeshRenderer::material)
        .Field("castShadows", &MeshRenderer::castShadows)
        .Field("minScreenSize", &MeshRenderer::minScreenSize);
  }
};

}  // namespace pw::platform::render
