// The component types of the aeroplane: flight model, pilot input, crashes and cosmetics, for
// scenes to name.
#pragma once

namespace pw::platform::core {
class TypeRegistry;
}
namespace pw::platform::render {
class MeshLibrary;
}

namespace pw::flight {

/// Adds this folder's component types to the registry; the runner calls it at start-up,
/// after the folders below this one.
void RegisterFlightTypes(platform::core::TypeRegistry& registry);
/// Takes them out again, in the reverse order of the layers.
void UnregisterFlightTypes(platform::core::TypeRegistry& registry);

/// Adds this folder's meshes to the library: the aeroplane prefab's fuselage and propellers. The
/// runner calls it at start-up beside the types, after the platform's meshes.
void RegisterFlightMeshes(platform::render::MeshLibrary& library);
void UnregisterFlightMeshes(platform::render::MeshLibrary& library);

}  // namespace pw::flight
