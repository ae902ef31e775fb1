// WheelCollider: joining and leaving the world; the forces are in detail/WorldWheels.cpp.
#include "platform/physics/WheelCollider.hpp"

#include "platform/physics/PhysicsSystem.hpp"
#include "platform/physics/detail/World.hpp"

namespace pw::platform::physics {

PW_DEFINE_COMPONENT(WheelCollider)

WheelCollider::~WheelCollider() {
  if (_world != nullptr) _world->RemoveWheel(*this);
}

void WheelCollider::OnEnable() {
  PhysicsSystem* system = PhysicsSystem::Current();
  if (system == nullptr) {
    detail::WarnNoPhysicsSystem(*this);
    return;
  }
  system->WorldFor(GetScene()).AddWheel(*this);
}

void WheelCollider::OnDisable() {
  if (_world != nullptr) _world->RemoveWheel(*this);
}

}  // namespace pw::platform::physics
