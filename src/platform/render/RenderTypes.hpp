// The component types of cameras, lights, mesh and trail renderers, post-effects, the terrain
// palette and surface, for scenes to name; and the platform's meshes.
#pragma once

namespace pw::platform::core {
class TypeRegistry;
}
namespace pw::platform::render {
class MeshLibrary;
}

namespace pw::platform::render {

/// Adds this folder's component types to the registry; the runner calls it at start-up,
/// after the folders below this one.
void RegisterRenderTypes(core::TypeRegistry& registry);
/// Takes them out again, in the reverse order of the layers.
void UnregisterRenderTypes(core::TypeRegistry& registry);

/// Adds the platform's meshes to the library: the unit primitives (PrimitiveMeshes.hpp)
/// and "terrain"; the runner calls it at start-up, before the game folders add theirs.
void RegisterRenderMeshes(MeshLibrary& library);
void UnregisterRenderMeshes(MeshLibrary& library);

}  // namespace pw::platform::render
