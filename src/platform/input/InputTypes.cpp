// Registering this folder's component types.
#include "platform/input/InputTypes.hpp"

#include "platform/core/TypeRegistry.hpp"
#include "platform/input/TiltInput.hpp"

namespace pw::platform::input {

namespace {
using Types = core::TypeList<TiltInput>;
}

void RegisterInputTypes(core::TypeRegistry& registry) {
  registry.Add(Types{});
}

// Adding and removing go through the same Types list, so a component type put in that list is
// covered by both calls.
void UnregisterInputTypes(core::TypeRegistry& registry) {
  registry.Remove(Types{});
}

}  // namespace pw::platform::input
