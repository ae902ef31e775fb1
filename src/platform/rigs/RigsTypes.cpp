// Registering this folder's component types.
#include "platform/rigs/RigsTypes.hpp"

#include "platform/core/TypeRegistry.hpp"
#include "platform/rigs/FollowCameraRig.hpp"
#include "platform/rigs/ObjectResetter.hpp"

namespace pw::platform::rigs {

namespace {
using Types = core::TypeList<FollowCameraRig, ObjectResetter>;
}

// Both functions use the one Types list, so a component added to that list is registered here and
// removed below with no further edit.
void RegisterRigsTypes(core::TypeRegistry& registry) {
  registry.Add(Types{});
}

void UnregisterRigsTypes(core::TypeRegistry& registry) {
  registry.Remove(Types{});
}

}  // namespace pw::platform::rigs
