// Comparisons for the maths tests: vectors within a distance, rotations within an angle.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>

#include "platform/math/Types.hpp"

namespace pw::platform::math::testing {

inline std::string Str(const Vec3& v) {
  std::ostringstream out;
  out << "(" << v.x << ", " << v.y << ", " << v.z << ")";
  return out.str();
}

inline std::string Str(const Quat& q) {
  std::ostringstream out;
  out << "(w " << q.w << ", x " << q.x << ", y " << q.y << ", z " << q.z << ")";
  return out.str();
}

inline bool IsFinite(const Vec3& v) {
  return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

inline bool IsFinite(const Quat& q) {
  return std::isfinite(q.w) && std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z);
}

inline float QuatLength(const Quat& q) {
  return std::sqrt(q.w * q.w + q.x * q.x + q.y * q.y + q.z * q.z);
}

/// Vectors no further apart than tolerance.
inline ::testing::AssertionResult VecNear(const Vec3& actual, const Vec3& expected,
                                          float tolerance = 1e-5f) {
  const Vec3 d = actual - expected;
  const float distance = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
  if (IsFinite(actual) && distance <= tolerance) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << Str(actual) << " is " << distance << " from " << Str(expected);
}

/// Unit quaternions for the same rotation (q and -q count as the same), within an angle in
/// degrees.
inline ::testing::AssertionResult SameRotation(const Quat& actual, const Quat& expected,
                                               float toleranceDegrees = 0.01f) {
  if (!IsFinite(actual) || std::fabs(QuatLength(actual) - 1.0f) > 1e-4f) {
    return ::testing::AssertionFailure() << Str(actual) << " is not a unit quaternion";
  }
  // Worked out here in double rather than with the library's own Angle. The angle between
  // the two as 4D unit vectors is half the turn between the rotations.
  const double a[4] = {actual.w, actual.x, actual.y, actual.z};
  double b[4] = {expected.w, expected.x, expected.y, expected.z};
  const double dot = a[0] * b[0] + a[1] * b[1] + a[2] * b[2] + a[3] * b[3];
  if (dot < 0.0) {
    for (double& c : b) c = -c;
  }
  double diff = 0.0, sum = 0.0;
  for (int i = 0; i < 4; ++i) {
    diff += (a[i] - b[i]) * (a[i] - b[i]);
    sum += (a[i] + b[i]) * (a[i] + b[i]);
  }
  const double angle =
      4.0 * std::atan2(std::sqrt(diff), std::sqrt(sum)) * 180.0 / 3.141592653589793;
  if (angle <= toleranceDegrees) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << Str(actual) << " is " << angle << " degrees from " << Str(expected);
}

}  // namespace pw::platform::math::testing
