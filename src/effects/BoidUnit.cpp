// Flocking: separation, alignment and cohesion, then a turn and a step forward.
#include "effects/BoidUnit.hpp"

#include <algorithm>
#include <cmath>

#include "effects/BoidMaster.hpp"
#include "effects/detail/BirdGrid.hpp"
#include "platform/core/Time.hpp"
#include "platform/math/Noise.hpp"
#include "platform/math/Random.hpp"
#include "platform/math/Rotation.hpp"

namespace pw::effects {

using namespace platform::core;
using namespace platform::math;
using detail::BirdGrid;

PW_DEFINE_COMPONENT(BoidUnit)

void BoidUnit::Describe(TypeBuilder<BoidUnit>& t) {
  t.Field("master", &BoidUnit::master);
}

namespace {

/// Headings closer than this (dot product of the rotations) count as the same: no turn.
constexpr float SAME_ROTATION_DOT = 0.999999f;

/// Parts of a rotation this small mean nothing next to float precision (1e-7).
constexpr float TINY_PART = 1e-12f;

/// The wanted heading never rolls (a shortest arc from forward has no part about forward),
/// so each blend scales the bird's roll part down a little, frame after frame, into the
/// subnormal floats, which are a hundred times slower to compute with, here and in every
/// physics test of the bird's collider. Tiny parts are taken as 0 instead.
Quat WithoutTinyParts(Quat q) {
  for (int i = 0; i < 4; ++i) {
    if (std::fabs(q[i]) < TINY_PART) q[i] = 0.0f;
  }
  return q;
}

}  // namespace

Vec3 BoidUnit::Separation(const Vec3& p, const Vec3& other, float neighborDistance) {
  const Vec3 diff = p - other;
  const float d = Magnitude(diff);
  if (!(d > 0.0f)) return VEC3_ZERO;  // on the very spot: no direction to push along
  const float s = Clamp(1.0f - d / neighborDistance, 0.0f, 1.0f);
  return diff * (s / d);
}

BoidUnit::Steering BoidUnit::Sense() {
  if (master.IsEmpty()) return {};
  const BoidMaster& flock = *master;
  const Vec3 p = GetTransform().Position();
  const Transform& anchor = flock.GetTransform();
  Steering s;
  s.alignment = anchor.Forward();
  Vec3 cohesion = anchor.Position();
  _found.clear();
  const float radius = flock.neighborDistance;
  BirdGrid& grid = BirdGrid::Current();
  s.found = grid.Neighbours(*this, p, radius, flock.searchLayer, _found);
  if (radius >= 0.0f && grid.FindsItself(*this, flock.searchLayer)) s.found++;  // its own
  for (const Found& other : _found) {
    s.separation += Separation(p, other.at, flock.neighborDistance);
    s.alignment += other.bird->GetTransform().Forward();
    cohesion += other.at;
  }
  // Nothing found at all: counted as the bird alone, the master being its one neighbour.
  const float n = static_cast<float>(std::max(s.found, 1));
  s.alignment /= n;
  cohesion /= n;
  s.cohesionDirection = Normalized(cohesion - p);
  return s;
}

void BoidUnit::Fly(float dt, float noise) {
  const BoidMaster* flock = master.Get();
  if (flock == nullptr) return;
  const Steering steering = Sense();
  Transform& t = GetTransform();
  const Vec3 p = t.Position();
  Quat rotation = t.Rotation();
  const Quat wanted = FromToRotation(FORWARD, steering.Direction());
  if (Dot(wanted, rotation) <= SAME_ROTATION_DOT) {
    // Exponential approach: the share e^(-k dt) of the old heading is kept.
    rotation =
        WithoutTinyParts(Slerp(wanted, rotation, std::exp(-flock->rotationCoefficient * dt)));
  }
  const float v = flock->speed * (1.0f + (noise * 2.0f - 1.0f) * flock->speedVariation);
  t.SetPositionAndRotation(p + Forward(rotation) * (v * dt), rotation);
  BirdGrid::Current().Moved(*this, v * dt);
}

void BoidUnit::OnCreate() {
  BirdGrid::Current().Add(*this);
}

void BoidUnit::OnDestroy() {
  if (BirdGrid* grid = BirdGrid::Find()) grid->Remove(*this);
}

void BoidUnit::OnUpdate() {
  if (master.IsEmpty()) return;
  // A fresh random row of the noise every frame, read along scaled time.
  const float noise = Perlin(Time::ScaledTime(), Random::Value() * 10.0f);
  Fly(Time::DeltaTime(), noise);
}

}  // namespace pw::effects
