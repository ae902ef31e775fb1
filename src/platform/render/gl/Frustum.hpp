// The view's six clipping planes, for culling chunks and objects before they cost any
// vertex work. Planes come from the view-projection matrix (OpenGL clip space, depth -1
// to 1), normals pointing inwards.
#pragma once

#include <array>

#include "platform/math/Types.hpp"

namespace pw::platform::render::gl {

class Frustum {
 public:
  explicit Frustum(const math::Mat4& viewProj) {
    const math::Mat4 m = glm::transpose(viewProj);
    _planes = {m[3] + m[0], m[3] - m[0], m[3] + m[1], m[3] - m[1], m[3] + m[2], m[3] - m[2]};
    for (math::Vec4& p : _planes) p /= glm::length(math::Vec3(p));
  }

  /// False when the sphere lies wholly outside.
  bool Sees(const math::Vec3& center, float radius) const {
    for (const math::Vec4& p : _planes) {
      if (glm::dot(math::Vec3(p), center) + p.w < -radius) return false;
    }
    return true;
  }

  /// False when the axis-aligned box lies wholly outside.
  bool Sees(const math::Vec3& lo, const math::Vec3& hi) const {
    for (const math::Vec4& p : _planes) {
      // The box corner furthest along the plane's normal.
      math::Vec3 far{p.x >= 0 ? hi.x : lo.x, p.y >= 0 ? hi.y : lo.y, p.z >= 0 ? hi.z : lo.z};
      if (glm::dot(math::Vec3(p), far) + p.w < 0) return false;
    }
    return true;
  }

 private:
  std::array<math::Vec4, 6> _planes;
};

}  // namespace pw::platform::render::gl
