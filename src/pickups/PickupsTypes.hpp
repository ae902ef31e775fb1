// The component types of the spheres, the level progress and the fuel, for scenes to name.
#pragma once

namespace pw::platform::core {
class TypeRegistry;
}

namespace pw::pickups {

/// Adds this folder's component types to the registry; the runner calls it at start-up,
/// after the folders below this one.
void RegisterPickupsTypes(platform::core::TypeRegistry& registry);
/// Takes them out again, in the reverse order of the layers.
void UnregisterPickupsTypes(platform::core::TypeRegistry& registry);

}  // namespace pw::pickups
