// Registering this folder's component types.
#include "sandbox/SandboxTypes.hpp"

#include "platform/core/TypeRegistry.hpp"
#include "sandbox/LifecycleLogger.hpp"
#include "sandbox/SandboxAutoPlay.hpp"
#include "sandbox/SandboxBeacon.hpp"
#include "sandbox/SandboxListener.hpp"

namespace pw::sandbox {

namespace {
using Types =
    platform::core::TypeList<LifecycleLogger, SandboxAutoPlay, SandboxBeacon, SandboxListener>;
}

void RegisterSandboxTypes(platform::core::TypeRegistry& registry) {
  // Types{} carries the component classes in its type alone, so no component is created here.
  registry.Add(Types{});
}

void UnregisterSandboxTypes(platform::core::TypeRegistry& registry) {
  // Uses the same list as the registration: a class added to Types is covered by both calls.
  registry.Remove(Types{});
}

}  // namespace pw::sandbox
