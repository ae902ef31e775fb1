// Camera: the list of enabled cameras behind Camera::Main().
#include "platform/render/Camera.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/core/Engine.hpp"
#include "platform/core/ProcessState.hpp"
#include "platform/core/Transform.hpp"

namespace pw::platform::render {

PW_DEFINE_COMPONENT(Camera)

namespace {
std::uint64_t nextCreationOrder = 0;
/// Enabled cameras, sorted by creation order. A camera leaves it when it is disabled
/// (which a destroyed or unloaded camera always is first) and when it is deleted.
struct Cameras {
  std::vector<Camera*> enabled;
};
std::vector<Camera*>& EnabledCameras() {
  return core::ProcessState::Slot<Cameras>().enabled;
}
}  // namespace

Camera::Camera() : _creationOrder(nextCreationOrder++) {}

Camera::~Camera() {
  Unlist();
}

void Camera::OnEnable() {
  auto& cameras = EnabledCameras();
  auto at = std::lower_bound(cameras.begin(), cameras.end(), this, [](Camera* a, Camera* b) {
    return a->_creationOrder < b->_creationOrder;
  });
  if (at == cameras.end() || *at != this) cameras.insert(at, this);
}

void Camera::OnDisable() {
  Unlist();
}

void Camera::Unlist() {
  std::erase(EnabledCameras(), this);
}

Camera* Camera::Main() {
  const core::Scene* active = core::SceneManager::ActiveScene();
  for (Camera* c : EnabledCameras()) {
    if (!c->isMain || c->IsDestroying() || c->Owner().IsDestroying()) continue;
    if (active != nullptr && &c->GetScene() != active) continue;
    return c;
  }
  return nullptr;
}

math::Vec3 Camera::WorldToViewport(const math::Vec3& point, float aspect) const {
  const core::Transform& eye = GetTransform();
  const math::Vec3 local = glm::conjugate(eye.Rotation()) * (point - eye.Position());
  const float tanHalf = std::tan(std::clamp(fieldOfView, 1.0f, 179.0f) * math::DEG_TO_RAD * 0.5f);
  // A point behind the eye divides by its (negative) depth, which mirrors it; a point
  // level with the eye is pushed just behind, so it lands far out on its own side.
  const float depth = std::abs(local.z) > 1e-4f ? local.z : -1e-4f;
  const float x = local.x / (depth * tanHalf * std::max(aspect, 1e-4f));
  const float y = local.y / (depth * tanHalf);
  const float flip = depth < 0 ? -1.0f : 1.0f;
  return {0.5f + 0.5f * x * flip, 0.5f + 0.5f * y * flip, local.z};
}

}  // namespace pw::platform::render
