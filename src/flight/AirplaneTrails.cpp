// The trails container's switch and the wipe of its trail renderers.
#include "flight/AirplaneTrails.hpp"

#include <vector>

#include "platform/core/SceneObject.hpp"
#include "platform/render/TrailRenderer.hpp"

namespace pw::flight {

using namespace platform::core;
using platform::render::TrailRenderer;

PW_DEFINE_COMPONENT(AirplaneTrails)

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
