// Component: enabling, routines and scheduled calls, forwarded to the owning scene.
#include "platform/core/Component.hpp"

#include "platform/core/Log.hpp"
#include "platform/core/Scene.hpp"
#include "platform/core/TypeRegistry.hpp"

namespace pw::platform::core {

Component::~Component() = default;

Transform& Component::GetTransform() const {
  return _owner->GetTransform();
}

Scene& Component::GetScene() const {
  return _owner->GetScene();
}

std::string_view Component::TypeName() const {
  const TypeInfo* type = Type();
  return type != nullptr ? std::string_view(type->name) : std::string_view("Component");
}

void Component::SetEnabled(bool enabled) {
  if (_enabled == enabled) return;
  _enabled = enabled;
  if (_owner != nullptr) _owner->GetScene().Refresh(*this);
}

bool Component::IsActiveAndEnabled() const {
  return _live;
}

RoutineHandle Component::StartRoutine(Routine routine) {
  return GetScene().StartRoutine(*this, std::move(routine));
}

void Component::StopRoutine(RoutineHandle handle) {
  GetScene().StopRoutine(*this, handle);
}

void Component::StopAllRoutines() {
  GetScene().StopAllRoutines(*this);
}

int Component::RunningRoutineCount() const {
  return GetScene().RunningRoutineCount(*this);
}

void Component::ScheduleThunk(const void* key, void (*call)(Component&), float delaySeconds) {
  GetScene().Schedule(*this, key, call, delaySeconds);
}

void Component::ScheduleByName(std::string_view method, float delaySeconds) {
  const TypeInfo* type = Type();
  const MethodInfo* info = type != nullptr ? type->FindMethod(method) : nullptr;
  if (info == nullptr || info->call == nullptr) {
    Log::Error("cannot schedule '" + std::string(method) + "': " + std::string(TypeName()) +
               (info == nullptr ? " has no such operation" : " needs a value for it"));
    return;
  }
  GetScene().Schedule(*this, info, info->call, delaySeconds);
}

bool Component::IsScheduledKey(const void* key) const {
  return GetScene().IsScheduled(*this, key);
}

void Component::CancelScheduledKey(const void* key) {
  GetScene().CancelScheduled(*this, key);
}

void Component::CancelAllScheduled() {
  GetScene().CancelScheduled(*this, nullptr);
}

}  // namespace pw::platform::core
