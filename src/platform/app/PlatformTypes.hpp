// The platform's component types, registered in the order of its layers, and its meshes.
#pragma once

namespace pw::platform::core {
class TypeRegistry;
}
namespace pw::platform::render {
class MeshLibrary;
}

namespace pw::platform::app {

/// Adds every platform folder's component types (physics, canvas, render, audio, rigs),
/// lowest layer first. The runner calls it once at start-up, before the game's own.
void RegisterPlatformTypes(core::TypeRegistry& registry);
/// Takes them out again, highest layer first.
void UnregisterPlatformTypes(core::TypeRegistry& registry);

/// Adds the platform's meshes (the primitives and "terrain") to the library; called once
/// at start-up, before the game folders add theirs.
void RegisterPlatformMeshes(render::MeshLibrary& library);
void UnregisterPlatformMeshes(render::MeshLibrary& library);

}  // namespace pw::platform::app
