// Scalar helpers for gameplay code: clamping, blending, wave shapes and angle differences.
// Angles are in degrees.
#pragma once

#include <algorithm>
#include <cmath>
#include <limits>

namespace pw::platform::math {

inline float Clamp(float v, float lo, float hi) {
  return std::min(std::max(v, lo), hi);
}

inline float Clamp01(float v) {
  return Clamp(v, 0.0f, 1.0f);
}

/// a + (b - a) * f, with f held to [0, 1].
inline float Lerp(float a, float b, float f) {
  return a + (b - a) * Clamp01(f);
}

/// a + (b - a) * f for any f.
inline float LerpUnclamped(float a, float b, float f) {
  return a + (b - a) * f;
}

/// Where v lies between a and b, as a fraction held to [0, 1]; 0 when a == b.
inline float InverseLerp(float a, float b, float v) {
  if (a == b) return 0.0f;
  return Clamp01((v - a) / (b - a));
}

/// 3x^2 - 2x^3 with x held to [0, 1]: eases in and out with zero slope at both ends.
inline float SmoothStep(float x) {
  const float t = Clamp01(x);
  return t * t * (3.0f - 2.0f * t);
}

/// Wraps t into [0, length); 0 when length <= 0. Works for negative t.
inline float Repeat(float t, float length) {
  if (!(length > 0.0f)) return 0.0f;
  float r = t - std::floor(t / length) * length;
  // Rounding can land exactly on length (or a hair below 0) for t just below a multiple.
  if (r >= length || r < 0.0f) r = 0.0f;
  return r;
}

/// Triangle wave: rises from 0 to length while t goes 0..length, falls back to 0 by 2 * length,
/// and repeats. Symmetric about t = 0; 0 when length <= 0.
inline float PingPong(float t, float length) {
  if (!(length > 0.0f)) return 0.0f;
  const float r = Repeat(t, 2.0f * length);
  return length - std::fabs(r - length);
}

/// Steps current toward target by at most maxDelta without overshooting.
/// A negative maxDelta moves away from target.
inline float MoveTowards(float current, float target, float maxDelta) {
  const float d = target - current;
  if (std::fabs(d) <= maxDelta) return target;
  return current + (d >= 0.0f ? maxDelta : -maxDelta);
}

/// Shortest signed turn from angle a to angle b, in degrees, in (-180, 180].
inline float DeltaAngle(float a, float b) {
  float d = Repeat(b - a, 360.0f);
  if (d > 180.0f) d -= 360.0f;
  return d;
}

/// Equal within a relative tolerance of 1e-6 (and a small absolute one near zero).
inline bool Approximately(float a, float b) {
  const float scale = std::max(std::fabs(a), std::fabs(b));
  return std::fabs(b - a) <= std::max(1e-6f * scale, 8.0f * std::numeric_limits<float>::epsilon());
}

/// 1 for zero and above, -1 below.
inline float Sign(float v) {
  return v >= 0.0f ? 1.0f : -1.0f;
}

}  // namespace pw::platform::math
