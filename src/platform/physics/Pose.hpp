// A position and a rotation in the world, and the blend between two of them that draws a
// body smoothly between physics steps.
#pragma once

#include "platform/math/Rotation.hpp"
#include "platform/math/Types.hpp"
#include "platform/math/Vector.hpp"

namespace pw::platform::physics {

struct Pose {
  math::Vec3 position{0, 0, 0};
  math::Quat rotation{1, 0, 0, 0};
};

/// The pose a fraction f of the way from a to b (f held to [0, 1]).
inline Pose Interpolate(const Pose& a, const Pose& b, float f) {
  return Pose{math::Lerp(a.position, b.position, f), math::Slerp(a.rotation, b.rotation, f)};
}

}  // namespace pw::platform::physics
