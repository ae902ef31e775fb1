// The component types of rigid bodies, colliders and wheels, for scenes to name.
#pragma once

namespace pw::platform::core {
class TypeRegistry;
}

namespace pw::platform::physics {

/// Adds this folder's component types to the registry; the runner calls it at start-up,
/// after the folders below this one.
void RegisterPhysicsTypes(core::TypeRegistry& registry);
/// Takes them out again, in the reverse order of the layers.
void UnregisterPhysicsTypes(core::TypeRegistry& registry);

}  // namespace pw::platform::physics
