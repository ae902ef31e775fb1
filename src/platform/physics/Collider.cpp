// Collider: joining and leaving the world.
#include "platform/physics/Collider.hpp"

#include "platform/physics/PhysicsSystem.hpp"
#include "platform/physics/detail/ColliderState.hpp"
#include "platform/physics/detail/World.hpp"

namespace pw::platform::physics {

// Passes enabling, disabling and rebuilding on to the physics world of the collider's scene, which
// does the work. _state is the link to that world; while it is empty, leaving and rebuilding do
// nothing and the queries report no membership.
Collider::Collider() = default;

Collider::~Collider() {
  if (_state) _state->world->RemoveCollider(*this);
}

void Collider::OnEnable() {
  PhysicsSystem* system = PhysicsSystem::Current();
  if (system == nullptr) {
    detail::WarnNoPhysicsSystem(*this);
    return;
  }
  system->WorldFor(GetScene()).AddCollider(*this);
}

void Collider::OnDisable() {
  if (_state) _state->world->RemoveCollider(*this);
}

RigidBody* Collider::AttachedBody() const {
  // Joining is lazy, so pending changes are settled before attached is read; _state is then tested
  // afresh.
  if (_state) _state->world->Settle();
  return _state && _state->attached ? _state->body : nullptr;
}

bool Collider::IsInWorld() const {
  if (_state) _state->world->Settle();
  return _state && _state->attached;
}

void Collider::Rebuild() {
  if (_state) _state->world->RebuildCollider(*this);
}

}  // namespace pw::platform::physics
