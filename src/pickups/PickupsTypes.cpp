// Registering this folder's component types.
#include "pickups/PickupsTypes.hpp"

#include "pickups/FuelController.hpp"
#include "pickups/GameProgressTracker.hpp"
#include "pickups/PickupSphere.hpp"
#include "platform/core/TypeRegistry.hpp"

namespace pw::pickups {

namespace {
using Types = platform::core::TypeList<FuelController, GameProgressTracker, PickupSphere>;
}

// Adds and removes component types through one shared list, so a type put into that list is
// covered by both registration and removal.
void RegisterPickupsTypes(platform::core::TypeRegistry& registry) {
  registry.Add(Types{});
}

void UnregisterPickupsTypes(platform::core::TypeRegistry& registry) {
  registry.Remove(Types{});
}

}  // namespace pw::pickups
