// Every component type and mesh of the game, platform and game folders, in the order of
// the layers.
#pragma once

namespace pw::platform::core {
class TypeRegistry;
}
namespace pw::platform::render {
class MeshLibrary;
}

namespace pw::play {

/// Adds the platform's types, then each game folder's, lower folders first. Called once
/// at start-up, before the first scene loads (by the program, the tests and benchmarks).
void RegisterGameTypes(platform::core::TypeRegistry& registry);
/// Takes them all out again, in the reverse order.
void UnregisterGameTypes(platform::core::TypeRegistry& registry);

/// Adds the platform's meshes, then the game folders' (what scenes' MeshRenderers may
/// name). Called once at start-up beside RegisterGameTypes.
void RegisterGameMeshes(platform::render::MeshLibrary& library);
/// Takes them all out again, in the reverse order.
void UnregisterGameMeshes(platform::render::MeshLibrary& library);

}  // namespace pw::play
