// The component types of the Sandbox scene, for scenes to name.
#pragma once

namespace pw::platform::core {
class TypeRegistry;
}

namespace pw::sandbox {

/// Adds this folder's component types to the registry; the runner calls it at start-up,
/// after the folders below this one.
void RegisterSandboxTypes(platform::core::TypeRegistry& registry);
/// Takes them out again, in the reverse order of the layers.
void UnregisterSandboxTypes(platform::core::TypeRegistry& registry);

}  // namespace pw::sandbox
