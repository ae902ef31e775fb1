// Laying the aeroplane's shadow on the surface below it.
#include "flight/BlobShadow.hpp"

#include <algorithm>

#include "platform/core/SceneObject.hpp"
#include "platform/core/Transform.hpp"
#include "platform/math/Rotation.hpp"
#include "platform/physics/Physics.hpp"
#include "platform/physics/RaycastHit.hpp"
#include "platform/render/MeshRenderer.hpp"
#include "platform/render/QualitySettings.hpp"

namespace pw::flight {

using namespace platform::core;
using namespace platform::math;
using platform::physics::Physics;
using platform::physics::RaycastHit;

PW_DEFINE_COMPONENT(BlobShadow)

void BlobShadow::OnLateUpdate() {
  SceneObject* patch = shadow.Get();
  if (patch == nullptr) return;
  const Vec3 from = GetTransform().Position();
  RaycastHit hit;
  Vec3 origin = from;
  bool found = false;
  // The first hits may be the aeroplane's own parts: cast again from just past them.
  for (int tries = 0; tries < 4; ++tries) {
    if (!Physics::Raycast(origin, DOWN, hit, maxHeight + 20)) break;
    SceneObject* body = hit.body.Get();
    SceneObject* object = hit.object.Get();
    const bool own = body == &Owner() || object == &Owner() ||
                     (object != nullptr && object->GetTransform().IsChildOf(GetTransform()));
    if (!own) {
      found = true;
      break;
    }
    origin = hit.point + DOWN * 0.05f;
  }
  _height = found ? from.y - hit.point.y : -1;
  auto* renderer = patch->GetComponent<platform::render::MeshRenderer>();
  // Where the renderer casts real shadows the aeroplane has one already.
  const bool shadowMaps = platform::render::QualitySettings::ShadowMaps(
      platform::render::QualitySettings::QualityLevel());
  if (!found || _height > maxHeight || renderer == nullptr || shadowMaps) {
    if (renderer != nullptr) renderer->SetEnabled(false);
    return;
  }
  const float h = std::clamp(_height / maxHeight, 0.0f, 1.0f);
  renderer->SetEnabled(true);
  renderer->material.color.w = darkness * (1 - h) * (1 - h);
  Transform& t = patch->GetTransform();
  // Flat on the surface, turned with the aeroplane's heading.
  Vec3 heading = GetTransform().Forward();
  heading.y = 0;
  const Quat yaw = glm::length(heading) > 1e-4f ? LookRotation(heading) : QUAT_IDENTITY;
  t.SetPositionAndRotation(hit.point + hit.normal * lift, FromToRotation(UP, hit.normal) * yaw);
  const float across = size * (1 + (spread - 1) * h);
  t.SetLocalScale(Vec3{across, 1, across * 1.2f});
}

}  // namespace pw::flight
