// Where a WheelCollider touches the ground in this physics step, and what it pushes with.
#pragma once

#include "platform/core/Object.hpp"
#include "platform/core/SceneObject.hpp"
#include "platform/math/Types.hpp"

namespace pw::platform::physics {

struct WheelHit {
  /// The scene object of the collider under the wheel.
  core::Ref<core::SceneObject> object;
  math::Vec3 point{0, 0, 0};
  math::Vec3 normal{0, 1, 0};
  /// The wheel's forward and sideways directions on the ground plane.
  math::Vec3 forwardDir{0, 0, 1};
  math::Vec3 sidewaysDir{1, 0, 0};
  /// Suspension force along the normal, in newtons.
  float force = 0;
  /// Speed of the body at the contact point along forwardDir and sidewaysDir, in m/s.
  float forwardSlip = 0;
  float sidewaysSlip = 0;
  /// How far the suspension is pushed in, in metres (0 = fully out).
  float compression = 0;
};

}  // namespace pw::platform::physics
