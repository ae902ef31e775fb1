// The game's vector, quaternion and matrix types and the directions of its frame.
// The frame is left-handed: +x right, +y up, +z forward, both for the world and for an
// object's local axes. Angles in these headers are in degrees unless a name says radians.
#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace pw::platform::math {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

inline constexpr Vec3 VEC3_ZERO{0.0f, 0.0f, 0.0f};
inline constexpr Vec3 VEC3_ONE{1.0f, 1.0f, 1.0f};
inline constexpr Vec3 FORWARD{0.0f, 0.0f, 1.0f};
inline constexpr Vec3 BACK{0.0f, 0.0f, -1.0f};
inline constexpr Vec3 RIGHT{1.0f, 0.0f, 0.0f};
inline constexpr Vec3 LEFT{-1.0f, 0.0f, 0.0f};
inline constexpr Vec3 UP{0.0f, 1.0f, 0.0f};
inline constexpr Vec3 DOWN{0.0f, -1.0f, 0.0f};

/// Quaternion constructor order is (w, x, y, z).
inline constexpr Quat QUAT_IDENTITY{1.0f, 0.0f, 0.0f, 0.0f};

inline constexpr float PI = 3.14159265358979323846f;
/// A whole turn in radians, 2 * PI.
inline constexpr float TAU = 2.0f * PI;
/// Multiply degrees by this to get radians.
inline constexpr float DEG_TO_RAD = PI / 180.0f;
/// Multiply radians by this to get degrees.
inline constexpr float RAD_TO_DEG = 180.0f / PI;

}  // namespace pw::platform::math
