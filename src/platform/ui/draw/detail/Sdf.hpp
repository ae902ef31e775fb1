// Signed distances to simple 2D shapes (negative inside), and the ways to combine them:
// what the sprite pictures are built from. Units are whatever the caller's points are
// in; the results are exact distances for the primitives and close enough near the
// edges for unions and cuts, which is all that anti-aliasing needs.
#pragma once

#include <glm/common.hpp>
#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <span>

#include "platform/math/Types.hpp"

namespace pw::platform::ui::draw::detail {

using math::Vec2;

inline float Circle(Vec2 p, Vec2 centre, float radius) {
  return glm::length(p - centre) - radius;
}

/// A box of half size `half` about `centre`, its corners rounded by `radius`.
inline float Box(Vec2 p, Vec2 centre, Vec2 half, float radius = 0.0f) {
  const Vec2 q = glm::abs(p - centre) - half + Vec2{radius, radius};
  return glm::length(glm::max(q, Vec2{0.0f, 0.0f})) + std::min(std::max(q.x, q.y), 0.0f) - radius;
}

/// A stroke from a to b, `radius` thick on each side, with round ends.
inline float Segment(Vec2 p, Vec2 a, Vec2 b, float radius) {
  const Vec2 pa = p - a;
  const Vec2 ba = b - a;
  const float h = std::clamp(glm::dot(pa, ba) / glm::dot(ba, ba), 0.0f, 1.0f);
  return glm::length(pa - ba * h) - radius;
}

/// A closed polygon (convex or not), vertices in either winding.
inline float Polygon(Vec2 p, std::span<const Vec2> v) {
  float d = glm::dot(p - v[0], p - v[0]);
  float sign = 1.0f;
  for (std::size_t i = 0, j = v.size() - 1; i < v.size(); j = i, ++i) {
    const Vec2 e = v[j] - v[i];
    const Vec2 w = p - v[i];
    const Vec2 b = w - e * std::clamp(glm::dot(w, e) / glm::dot(e, e), 0.0f, 1.0f);
    d = std::min(d, glm::dot(b, b));
    const bool c1 = p.y >= v[i].y;
    const bool c2 = p.y < v[j].y;
    const bool c3 = e.x * w.y > e.y * w.x;
    if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) sign = -sign;
  }
  return sign * std::sqrt(d);
}
inline float Polygon(Vec2 p, std::initializer_list<Vec2> v) {
  return Polygon(p, std::span<const Vec2>(v.begin(), v.size()));
}

/// A circle's outline of mid radius `radius`, `halfThickness` on each side.
inline float Ring(Vec2 p, Vec2 centre, float radius, float halfThickness) {
  return std::abs(glm::length(p - centre) - radius) - halfThickness;
}

/// Part of a ring, from angle `from` anticlockwise through `span` (radians, 0 = +x),
/// with round ends.
inline float Arc(Vec2 p, Vec2 centre, float radius, float from, float span, float halfThickness) {
  const Vec2 q = p - centre;
  float a = std::atan2(q.y, q.x) - from;
  a -= math::TAU * std::floor(a / math::TAU);
  if (a <= span) return std::abs(glm::length(q) - radius) - halfThickness;
  const Vec2 e0 = centre + radius * Vec2{std::cos(from), std::sin(from)};
  const Vec2 e1 = centre + radius * Vec2{std::cos(from + span), std::sin(from + span)};
  return std::min(glm::length(p - e0), glm::length(p - e1)) - halfThickness;
}

inline float Union(float a, float b) {
  return std::min(a, b);
}
inline float Cut(float shape, float hole) {
  return std::max(shape, -hole);
}
inline float Intersect(float a, float b) {
  return std::max(a, b);
}

}  // namespace pw::platform::ui::draw::detail
