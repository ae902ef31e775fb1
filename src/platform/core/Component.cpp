// Component: enabling, routines and scheduled calls, forwarded to the owning scene.
#include "platform/core/Component.hpp"

#include <array>
#include <atomic>
#include <cstdint>
#include <typeinfo>

#include "platform/core/Log.hpp"
#include "platform/core/Scene.hpp"
#include "platform/core/TypeRegistry.hpp"

namespace pw::platform::core {

namespace detail {

/// Per registered type, one slot per look-up number: 0 not asked yet, 2 not one, an odd
/// number 2 * offset + 1 for one whose part lies offset bytes from the Component part.
/// Slots are atomic so that look-ups on other threads (tests) never tear a slot.
class CastCache {
 public:
  static constexpr int SLOTS = 512;
  std::array<std::atomic<std::int16_t>, SLOTS> slots{};
};

namespace {
std::atomic<int> g_nextTypeId{0};
constexpr std::int16_t NOT_ONE = 2;
constexpr std::ptrdiff_t MAX_OFFSET = 16000;
}  // namespace

int NextComponentTypeId() {
  return g_nextTypeId.fetch_add(1, std::memory_order_relaxed);
}

std::shared_ptr<CastCache> NewCastCache() {
  return std::make_shared<CastCache>();
}

void* CastComponent(Component& c, int typeId, void* (*cast)(Component&)) {
  const TypeInfo* type = c.Type();
  // A class without a description of its own, or more look-up numbers than slots: ask
  // the runtime.
  if (type == nullptr || type->casts == nullptr || typeId >= CastCache::SLOTS ||
      &typeid(c) != type->exactType) {
    return cast(c);
  }
  std::atomic<std::int16_t>& slot = type->casts->slots[static_cast<std::size_t>(typeId)];
  std::int16_t known = slot.load(std::memory_order_relaxed);
  auto* base = reinterpret_cast<char*>(&c);
  if (known == 0) {
    void* found = cast(c);
    if (found == nullptr) {
      known = NOT_ONE;
    } else {
      const std::ptrdiff_t offset = static_cast<char*>(found) - base;
      if (offset > MAX_OFFSET || offset < -MAX_OFFSET) return found;  // beyond a slot
      known = static_cast<std::int16_t>(2 * offset + 1);
    }
    slot.store(known, std::memory_order_relaxed);
  }
  if (known == NOT_ONE) return nullptr;
  return base + (known - 1) / 2;
}

}  // namespace detail

Component::~Component() = default;

std::string_view Component::TypeName() const {
  const TypeInfo* type = Type();
  return type != nullptr ? std::string_view(type->name) : std::string_view("Component");
}

void Component::SetEnabled(bool enabled) {
  if (_enabled == enabled) return;
  _enabled = enabled;
  if (_owner != nullptr) _owner->GetScene().Refresh(*this);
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
