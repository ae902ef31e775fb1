// Vec3 helpers for gameplay code: lengths, safe normalising, angles between directions,
// projections and stepping. Angles are in degrees; the frame is the one in Types.hpp.
#pragma once

#include <cmath>

#include "platform/math/Scalar.hpp"
#include "platform/math/Types.hpp"

namespace pw::platform::math {

/// Vectors shorter than this have no usable direction.
inline constexpr float NORMALIZE_EPSILON = 0.00001f;

/// a + (b - a) * f, with f held to [0, 1].
inline Vec3 Lerp(const Vec3& a, const Vec3& b, float f) {
  return a + (b - a) * Clamp01(f);
}

inline float Dot(const Vec3& a, const Vec3& b) {
  return a.x * b.x + a.y * b.y + a.z * b.z;
}

/// Plain cross product; in the game's frame Cross(UP, FORWARD) == RIGHT.
inline Vec3 Cross(const Vec3& a, const Vec3& b) {
  return Vec3(a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x);
}

inline float SqrMagnitude(const Vec3& v) {
  return Dot(v, v);
}

inline float Magnitude(const Vec3& v) {
  return std::sqrt(SqrMagnitude(v));
}

inline float Distance(const Vec3& a, const Vec3& b) {
  return Magnitude(b - a);
}

/// Unit vector along v, or the zero vector when v is shorter than NORMALIZE_EPSILON.
inline Vec3 Normalized(const Vec3& v) {
  const float len = Magnitude(v);
  if (len < NORMALIZE_EPSILON) return VEC3_ZERO;
  return v / len;
}

/// Unsigned angle between two directions in degrees, [0, 180]; 0 when either is zero.
inline float Angle(const Vec3& a, const Vec3& b) {
  if (SqrMagnitude(a) == 0.0f || SqrMagnitude(b) == 0.0f) return 0.0f;
  // atan2 stays accurate for nearly parallel and nearly opposite vectors, unlike acos.
  return std::atan2(Magnitude(Cross(a, b)), Dot(a, b)) * RAD_TO_DEG;
}

/// Angle from `from` to `to` in degrees, (-180, 180], positive when the turn is a positive
/// rotation about axis (for axis UP: positive turns toward the right).
inline float SignedAngle(const Vec3& from, const Vec3& to, const Vec3& axis) {
  const float unsignedAngle = Angle(from, to);
  return Dot(axis, Cross(from, to)) < 0.0f ? -unsignedAngle : unsignedAngle;
}

/// v with its component along normal removed; v itself when normal is zero.
/// The normal does not need to be unit length.
inline Vec3 ProjectOnPlane(const Vec3& v, const Vec3& normal) {
  const float nn = SqrMagnitude(normal);
  if (nn == 0.0f) return v;
  return v - normal * (Dot(v, normal) / nn);
}

/// v shortened to maxLength when longer.
inline Vec3 ClampMagnitude(const Vec3& v, float maxLength) {
  const float sqr = SqrMagnitude(v);
  if (sqr <= maxLength * maxLength) return v;
  return v * (maxLength / std::sqrt(sqr));
}

/// Steps current toward target by at most maxDistance without overshooting.
inline Vec3 MoveTowards(const Vec3& current, const Vec3& target, float maxDistance) {
  const Vec3 d = target - current;
  const float dist = Magnitude(d);
  if (dist <= maxDistance || dist == 0.0f) return target;
  return current + d * (maxDistance / dist);
}

}  // namespace pw::platform::math
