// The component types of the follow-camera rig and the object resetter, for scenes to name.
#pragma once

namespace pw::platform::core {
class TypeRegistry;
}

namespace pw::platform::rigs {

/// Adds this folder's component types to the registry; the runner calls it at start-up,
/// after the folders below this one.
void RegisterRigsTypes(core::TypeRegistry& registry);
/// Takes them out again, in the reverse order of the layers.
void UnregisterRigsTypes(core::TypeRegistry& registry);

}  // namespace pw::platform::rigs
