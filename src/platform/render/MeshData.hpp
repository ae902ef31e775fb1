// A mesh on the CPU side: vertices (position, normal, texture coordinate, colour) and
// triangle indices, as the builders make it and before it goes to the GPU. Plain data, so
// the builders are tested without a GL context. Positions in metres of the object's
// local frame (left-handed: +x right, +y up, +z forward). A triangle's front is
// counter-clockwise on screen (GL's default), which in this left-handed frame means
// cross(b - a, c - a) points away from its normal; MeshBuilder::Finish puts every
// triangle that way round.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/math/Types.hpp"

namespace pw::platform::render {

struct MeshVertex {
  math::Vec3 position{0, 0, 0};
  math::Vec3 normal{0, 1, 0};
  math::Vec2 uv{0, 0};
  /// Linear RGBA, 0..255; multiplies the material's colour (white leaves it as it is).
  std::uint8_t color[4] = {255, 255, 255, 255};
};

struct MeshData {
  std::vector<MeshVertex> vertices;
  std::vector<std::uint32_t> indices;
  /// Seen from both sides (cards, wings): drawn without back-face culling.
  bool doubleSided = false;

  std::size_t TriangleCount() const { return indices.size() / 3; }
  /// Appends another mesh (its indices shifted past this one's vertices).
  void Append(const MeshData& other);
};

/// A vertex colour from linear 0..1 components.
void SetColor(MeshVertex& v, const math::Vec4& rgba);

/// The centre and radius of a sphere around every vertex (for culling).
struct MeshBounds {
  math::Vec3 center{0, 0, 0};
  float radius = 0;
};
MeshBounds BoundsOf(const MeshData& mesh);

}  // namespace pw::platform::render
