// The component types of bird flocks and the take-off colour rise, for scenes to name.
#pragma once

namespace pw::platform::core {
class TypeRegistry;
}

namespace pw::effects {

/// Adds this folder's component types to the registry; the runner calls it at start-up,
/// after the folders below this one.
void RegisterEffectsTypes(platform::core::TypeRegistry& registry);
/// Takes them out again, in the reverse order of the layers.
void UnregisterEffectsTypes(platform::core::TypeRegistry& registry);

}  // namespace pw::effects
