// Registering this folder's component types and meshes.
#include "levelflow/LevelflowTypes.hpp"

#include "levelflow/ActivateOnTakeOff.hpp"
#include "levelflow/LevelBroundsTracker.hpp"
#include "levelflow/LevelMeshes.hpp"
#include "levelflow/LoadAfterDelay.hpp"
#include "levelflow/PauseController.hpp"
#include "levelflow/SaveReplayButton.hpp"
#include "levelflow/StartLevelController.hpp"
#include "levelflow/TerrainGenerator.hpp"
#include "levelflow/TiltInputCalibration.hpp"
#include "platform/core/TypeRegistry.hpp"
#include "platform/render/MeshLibrary.hpp"

namespace pw::levelflow {

namespace {
using Types =
    platform::core::TypeList<ActivateOnTakeOff, LevelBroundsTracker, RestartLevelButton,
                             LoadAfterDelay, PauseController, PauseButton, SaveReplayButton,
                             StartLevelController, TerrainGenerator, TiltInputCalibration>;

// Each row pairs a mesh's name with the function that builds it, so the table itself holds no
// geometry. Adding and removing both pass this one table, which keeps the two in step when a row
// changes.
constexpr platform::render::MeshLibrary::Named MESHES[] = {
    {"runway", BuildRunway}, {"tree", BuildTree},   {"rock", BuildRock},
    {"arch", BuildArch},     {"tower", BuildTower},
};
}  // namespace

void RegisterLevelflowTypes(platform::core::TypeRegistry& registry) {
  // Types{} carries no data: the list is in its type, so a component class reaches the registry by
  // being named in Types above.
  registry.Add(Types{});
}

void UnregisterLevelflowTypes(platform::core::TypeRegistry& registry) {
  // The same list as in the registration, so a class added to Types is also taken out here.
  registry.Remove(Types{});
}

void RegisterLevelflowMeshes(platform::render::MeshLibrary& library) {
  library.Add(MESHES);
}

void UnregisterLevelflowMeshes(platform::render::MeshLibrary& library) {
  library.Remove(MESHES);
}

}  // namespace pw::levelflow
