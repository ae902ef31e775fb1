// Registering this folder's component types and meshes.
#include "effects/EffectsTypes.hpp"

#include "effects/BirdMesh.hpp"
#include "effects/BoidMaster.hpp"
#include "effects/BoidUnit.hpp"
#include "effects/SaturationController.hpp"
#include "platform/core/TypeRegistry.hpp"
#include "platform/render/MeshLibrary.hpp"

namespace pw::effects {

namespace {
using Types = platform::core::TypeList<BoidMaster, BoidUnit, SaturationController>;

// Adding and removing both pass this one table, so a mesh entered here is covered by both.
constexpr platform::render::MeshLibrary::Named MESHES[] = {
    {"bird", BuildBird},
};
}  // namespace

void RegisterEffectsTypes(platform::core::TypeRegistry& registry) {
  // The value carries no data: the component types are the list's template arguments. Removal uses
  // the same list, so a type added there is registered and unregistered alike.
  registry.Add(Types{});
}

void UnregisterEffectsTypes(platform::core::TypeRegistry& registry) {
  registry.Remove(Types{});
}

void RegisterEffectsMeshes(platform::render::MeshLibrary& library) {
  library.Add(MESHES);
}

void UnregisterEffectsMeshes(platform::render::MeshLibrary& library) {
  library.Remove(MESHES);
}

}  // namespace pw::effects
