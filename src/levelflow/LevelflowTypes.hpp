// The component types of the level flow: start, objects shown after take-off, pause,
// bounds, terrain, scene hand-over, for scenes to name.
#pragma once

namespace pw::platform::core {
class TypeRegistry;
}
namespace pw::platform::render {
class MeshLibrary;
}

namespace pw::levelflow {

/// Adds this folder's component types to the registry; the runner calls it at start-up,
/// after the folders below this one.
void RegisterLevelflowTypes(platform::core::TypeRegistry& registry);
/// Takes them out again, in the reverse order of the layers.
void UnregisterLevelflowTypes(platform::core::TypeRegistry& registry);

/// Adds this folder's meshes to the library: the runway and the scenery prefabs' tree, rock, arch
/// and tower. The runner calls it at start-up beside the types, after the platform's meshes.
void RegisterLevelflowMeshes(platform::render::MeshLibrary& library);
void UnregisterLevelflowMeshes(platform::render::MeshLibrary& library);

}  // namespace pw::levelflow
