// The component types of bird flocks and the take-off colour rise, for scenes to name.
#pragma once

namespace pw::platform::core {
class TypeRegistry;
}
namespace pw::platform::render {
class MeshLibrary;
}

namespace pw::effects {

/// Adds this folder's component types to the registry; the runner calls it at start-up,
/// after the folders below this one.
void RegisterEffectsTypes(platform::core::TypeRegistry& registry);
/// Takes them out again, in the reverse order of the layers.
void UnregisterEffectsTypes(platform::core::TypeRegistry& registry);

/// Adds this folder's meshes to the library: the flocks' bird. The runner calls it at
/// start-up beside the types, after the platform's meshes.
void RegisterEffectsMeshes(platform::render::MeshLibrary& library);
void UnregisterEffectsMeshes(platform::render::MeshLibrary& library);

}  // namespace pw::effects
