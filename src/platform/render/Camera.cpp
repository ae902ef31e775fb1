// Camera: the list of enabled cameras behind Camera::Main().
#include "platform/render/Camera.hpp"

#include <algorithm>
#include <vector>

#include "platform/core/Engine.hpp"
#include "platform/core/ProcessState.hpp"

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

}  // namespace pw::platform::render
