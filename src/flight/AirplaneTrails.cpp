// The trails container's switch and the wipe of its trail renderers.
#include "flight/AirplaneTrails.hpp"

#include <algorithm>
#include <vector>

#include "platform/core/SceneObject.hpp"
#include "platform/math/Types.hpp"
#include "platform/physics/RigidBody.hpp"
#include "platform/render/TrailRenderer.hpp"

namespace pw::flight {

using namespace platform::core;
using platform::render::TrailRenderer;

PW_DEFINE_COMPONENT(AirplaneTrails)

namespace {
/// 0 below `from`, 1 from `to` on, smooth between.
float Ramp(float from, float to, float x) {
  if (to <= from) return x >= to ? 1.0f : 0.0f;
  const float t = std::clamp((x - from) / (to - from), 0.0f, 1.0f);
  return t * t * (3 - 2 * t);
}
}  // namespace

float AirplaneTrails::VapourStrength(float speed, float turnDegreesPerSecond) const {
  const float wisp = Ramp(vapourSpeed, fullSpeed, speed) * std::clamp(speedStrength, 0.0f, 1.0f);
  const float turn =
      speed >= minTurnSpeed ? Ramp(turnRate, fullTurnRate, std::fabs(turnDegreesPerSecond)) : 0.0f;
  return std::max(wisp, turn);
}

void AirplaneTrails::OnUpdate() {
  SceneObject* container = trailsContainer.Get();
  if (container == nullptr || !container->ActiveInHierarchy()) return;
  const auto* body = Owner().GetComponent<platform::physics::RigidBody>();
  if (body == nullptr) return;
  const float speed = glm::length(body->Velocity());
  const float turn = glm::length(body->AngularVelocity()) * platform::math::RAD_TO_DEG;
  const float strength = VapourStrength(speed, turn);
  _trails.clear();
  container->GetComponentsInChildren(_trails, false);
  for (TrailRenderer* trail : _trails) trail->strength = strength;
}

void AirplaneTrails::ActivateTrails() {
  if (SceneObject* container = trailsContainer.Get()) container->SetActive(true);
}

void AirplaneTrails::DeactivateTrails() {
  if (SceneObject* container = trailsContainer.Get()) container->SetActive(false);
}

void AirplaneTrails::ClearTrails() {
  SceneObject* container = trailsContainer.Get();
  if (container == nullptr) return;
  std::vector<TrailRenderer*> trails;
  // Inactive ones too: a crash switches the trails off first and then wipes them, and a
  // wipe that skipped the hidden ribbons would show the old path when they come back.
  container->GetComponentsInChildren(trails, true);
  for (TrailRenderer* trail : trails) trail->Clear();
}

}  // namespace pw::flight
