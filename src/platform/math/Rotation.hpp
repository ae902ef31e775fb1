// Quaternion helpers for orienting birds, cameras and props: building rotations from angles
// and directions, blending them, and reading an object's axes back out.
//
// Frame (left-handed, see Types.hpp): a positive rotation about UP turns the nose right
// (+z toward +x), about RIGHT pitches the nose down (+z toward -y), about FORWARD raises the
// right wing (+x toward +y). Plain glm quaternion maths already behaves this way with these
// axes. Euler angles are (pitch about x, yaw about y, roll about z) in degrees, applied roll
// first, then pitch, then yaw: q = yaw * pitch * roll.
#pragma once

#include <algorithm>
#include <cmath>

#include "platform/math/Types.hpp"
#include "platform/math/Vector.hpp"

namespace pw::platform::math {

inline Quat Normalize(const Quat& q) {
  const float len = std::sqrt(q.w * q.w + q.x * q.x + q.y * q.y + q.z * q.z);
  if (len < NORMALIZE_EPSILON) return QUAT_IDENTITY;
  const float inv = 1.0f / len;
  return Quat(q.w * inv, q.x * inv, q.y * inv, q.z * inv);
}

/// Rotation of `degrees` about axis (any length); identity when the axis is zero.
inline Quat AngleAxis(float degrees, const Vec3& axis) {
  const Vec3 n = Normalized(axis);
  if (n == VEC3_ZERO) return QUAT_IDENTITY;
  const float half = degrees * DEG_TO_RAD * 0.5f;
  const float s = std::sin(half);
  return Quat(std::cos(half), n.x * s, n.y * s, n.z * s);
}

/// Inverse rotation; also correct for quaternions that are not unit length.
inline Quat Inverse(const Quat& q) {
  return glm::inverse(q);
}

inline Vec3 Rotate(const Quat& q, const Vec3& v) {
  return q * v;
}

/// The object's local +z in world space.
inline Vec3 Forward(const Quat& q) {
  return q * FORWARD;
}
/// The object's local +x in world space.
inline Vec3 Right(const Quat& q) {
  return q * RIGHT;
}
/// The object's local +y in world space.
inline Vec3 Up(const Quat& q) {
  return q * UP;
}

/// euler = (pitch, yaw, roll) in degrees; q = yaw(y) * pitch(x) * roll(z).
inline Quat FromEulerDegrees(const Vec3& euler) {
  const float hp = euler.x * DEG_TO_RAD * 0.5f;
  const float hy = euler.y * DEG_TO_RAD * 0.5f;
  const float hr = euler.z * DEG_TO_RAD * 0.5f;
  const Quat pitch(std::cos(hp), std::sin(hp), 0.0f, 0.0f);
  const Quat yaw(std::cos(hy), 0.0f, std::sin(hy), 0.0f);
  const Quat roll(std::cos(hr), 0.0f, 0.0f, std::sin(hr));
  return yaw * pitch * roll;
}

namespace detail {

/// Wraps degrees into [0, 360).
inline float WrapDegrees(float degrees) {
  float d = std::fmod(degrees, 360.0f);
  if (d < 0.0f) d += 360.0f;
  if (d >= 360.0f) d = 0.0f;  // -tiny + 360 rounds to 360
  return d + 0.0f;            // turns -0 into +0
}

}  // namespace detail

/// Inverse of FromEulerDegrees: (pitch, yaw, roll) in degrees, each in [0, 360), with pitch
/// read as within [-90, 90] before wrapping (so 350 means 10 degrees nose up). At pitch
/// +-90 yaw and roll turn about the same axis; the whole turn is then reported as yaw and
/// roll is 0.
inline Vec3 EulerDegrees(const Quat& rotation) {
  const Quat q = Normalize(rotation);
  const float xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z;
  const float xy = q.x * q.y, xz = q.x * q.z, yz = q.y * q.z;
  const float wx = q.w * q.x, wy = q.w * q.y, wz = q.w * q.z;
  const Vec3 right(1.0f - 2.0f * (yy + zz), 2.0f * (xy + wz), 2.0f * (xz - wy));
  const Vec3 up(2.0f * (xy - wz), 1.0f - 2.0f * (xx + zz), 2.0f * (yz + wx));
  const Vec3 forward(2.0f * (xz + wy), 2.0f * (yz - wx), 1.0f - 2.0f * (xx + yy));

  // Yaw is the heading of the nose; when the nose points straight up or down it has no
  // heading, so take it from the right wing instead (that is the roll = 0 reading).
  const float horizontal = std::sqrt(forward.x * forward.x + forward.z * forward.z);
  const float yaw =
      horizontal > 1e-5f ? std::atan2(forward.x, forward.z) : std::atan2(-right.z, right.x);

  // Undo the yaw and read pitch and roll from what is left, q' = pitch * roll. These reads
  // are well conditioned at every pitch, and any error in the yaw near the vertical ends up
  // in the roll, so the three angles always rebuild the same rotation.
  const float cy = std::cos(yaw), sy = std::sin(yaw);
  const float forwardZ = forward.x * sy + forward.z * cy;
  const float rightX = right.x * cy - right.z * sy;
  const float upX = up.x * cy - up.z * sy;
  const float pitch = std::atan2(-forward.y, forwardZ);
  const float roll = std::atan2(-upX, rightX);

  return Vec3(detail::WrapDegrees(pitch * RAD_TO_DEG), detail::WrapDegrees(yaw * RAD_TO_DEG),
              detail::WrapDegrees(roll * RAD_TO_DEG));
}

/// Shortest-arc rotation taking direction `from` onto direction `to` (any lengths).
/// Opposite directions give a half turn about an axis perpendicular to `from` (about UP
/// when `from` is level, so a level heading turns around and stays upright); a zero
/// vector gives identity.
inline Quat FromToRotation(const Vec3& from, const Vec3& to) {
  const Vec3 a = Normalized(from);
  const Vec3 b = Normalized(to);
  if (a == VEC3_ZERO || b == VEC3_ZERO) return QUAT_IDENTITY;
  // (1 + a.b, a x b) normalised is the rotation by the angle between a and b. Near opposite
  // directions 1 + a.b cancels to nothing, so it is then taken as |a x b|^2 / (1 - a.b),
  // which is the same for unit vectors and stays accurate.
  const float d = Dot(a, b);
  const Vec3 c = Cross(a, b);
  const float cc = SqrMagnitude(c);
  if (d < 0.0f && cc < 1e-12f) {
    // Opposite to within a millionth of a radian: any perpendicular axis is a shortest arc.
    Vec3 axis = ProjectOnPlane(UP, a);
    if (SqrMagnitude(axis) < 1e-6f) axis = ProjectOnPlane(RIGHT, a);
    axis = Normalized(axis);
    return Quat(0.0f, axis.x, axis.y, axis.z);
  }
  const float w = d >= 0.0f ? 1.0f + d : cc / (1.0f - d);
  // The length can be tiny near opposite directions, below Normalize's cut-off.
  const float inv = 1.0f / std::sqrt(w * w + cc);
  return Quat(w * inv, c.x * inv, c.y * inv, c.z * inv);
}

/// Rotation whose forward points along `forward` and whose up is as close to `up` as it can
/// be (right = Cross(up, forward)). A zero forward gives identity. When forward is parallel
/// to up (or up is zero) the roll is undefined; the result is then the shortest turn from
/// FORWARD onto forward, e.g. looking straight up pitches the nose up with up pointing BACK.
inline Quat LookRotation(const Vec3& forward, const Vec3& up = UP) {
  const Vec3 f = Normalized(forward);
  if (f == VEC3_ZERO) return QUAT_IDENTITY;
  const Vec3 r = Cross(up, f);
  const float rLen = Magnitude(r);
  if (rLen <= 1e-6f * Magnitude(up)) {
    return FromToRotation(FORWARD, f);
  }
  const Vec3 right = r / rLen;
  const Vec3 trueUp = Cross(f, right);
  return Normalize(glm::quat_cast(glm::mat3(right, trueUp, f)));
}

inline float Dot(const Quat& a, const Quat& b) {
  return a.w * b.w + a.x * b.x + a.y * b.y + a.z * b.z;
}

/// Spherical blend from a to b for any t (t outside [0, 1] keeps turning the same way),
/// along the shorter of the two arcs. Result is unit length.
inline Quat SlerpUnclamped(const Quat& a, const Quat& b, float t) {
  Quat target = b;
  float cosTheta = Dot(a, b);
  if (cosTheta < 0.0f) {  // q and -q are the same rotation; take the short way round
    target = -b;
    cosTheta = -cosTheta;
  }
  if (cosTheta > 0.9995f) {
    // Nearly the same: a normalised straight blend is accurate and avoids dividing by ~0.
    return Normalize(Quat(a.w + (target.w - a.w) * t, a.x + (target.x - a.x) * t,
                          a.y + (target.y - a.y) * t, a.z + (target.z - a.z) * t));
  }
  const float theta = std::acos(cosTheta);
  const float sinTheta = std::sin(theta);
  const float wa = std::sin((1.0f - t) * theta) / sinTheta;
  const float wb = std::sin(t * theta) / sinTheta;
  return Normalize(Quat(wa * a.w + wb * target.w, wa * a.x + wb * target.x,
                        wa * a.y + wb * target.y, wa * a.z + wb * target.z));
}

/// Spherical blend with t held to [0, 1], along the shorter arc.
inline Quat Slerp(const Quat& a, const Quat& b, float t) {
  return SlerpUnclamped(a, b, Clamp01(t));
}

/// Angle in degrees, [0, 180], of the turn from rotation a to rotation b.
inline float Angle(const Quat& a, const Quat& b) {
  const Quat d = glm::conjugate(a) * b;
  const float s = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
  // atan2 keeps small angles precise where acos of a dot product would not.
  return 2.0f * std::atan2(s, std::fabs(d.w)) * RAD_TO_DEG;
}

/// Turns from toward to by at most maxDegrees, without overshooting. A negative maxDegrees
/// turns away from to.
inline Quat RotateTowards(const Quat& from, const Quat& to, float maxDegrees) {
  const float angle = Angle(from, to);
  if (angle == 0.0f) return to;
  if (maxDegrees >= angle) return to;
  return SlerpUnclamped(from, to, maxDegrees / angle);
}

}  // namespace pw::platform::math
