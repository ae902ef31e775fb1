// MeshBuilder: the small vocabulary the procedural meshes are written in: flat-shaded
// triangles and quads, boxes, lathed rings (cylinders, cones, fuselages), with a current
// vertex colour. Winding is not the caller's concern: Finish() turns every triangle so
// its front faces along its vertices' normals.
#pragma once

#include <cstdint>

#include "platform/render/MeshData.hpp"

namespace pw::platform::render {

class MeshBuilder {
 public:
  /// The colour later vertices get (linear RGBA 0..1).
  void Color(const math::Vec4& rgba) { _color = rgba; }
  void Color(float r, float g, float b) { _color = {r, g, b, 1}; }

  std::uint32_t Vertex(const math::Vec3& position, const math::Vec3& normal,
                       const math::Vec2& uv = {0, 0});
  void Triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c);

  /// A flat face with its own vertices; its normal points to the side of `outward` (a
  /// direction). Texture coordinates are the x and z of the positions plus 0.5 (a planar
  /// map for cards lying in the xz plane) unless given.
  void FlatTriangle(const math::Vec3& a, const math::Vec3& b, const math::Vec3& c,
                    const math::Vec3& outward);
  /// Corners in order around the face.
  void FlatQuad(const math::Vec3& a, const math::Vec3& b, const math::Vec3& c, const math::Vec3& d,
                const math::Vec3& outward);
  /// An axis-aligned box, flat-shaded, six faces.
  void Box(const math::Vec3& center, const math::Vec3& size);
  /// A flat-shaded ring band about the y axis from (y0, r0) to (y1, r1), `sides` faces
  /// round, centred on (cx, cz); a radius of 0 makes a point (a cone's tip). Caps close
  /// the ends that have a radius.
  void Band(float y0, float r0, float y1, float r1, int sides, bool capBottom, bool capTop,
            float cx = 0, float cz = 0, float turn = 0);

  /// Another mesh moved by `transform` (normals turned with it), its colours kept.
  void Append(const MeshData& mesh, const math::Mat4& transform);

  /// The mesh with every triangle turned to face along its normals.
  MeshData Finish();

 private:
  MeshData _mesh;
  math::Vec4 _color{1, 1, 1, 1};
};

}  // namespace pw::platform::render
