// Registering this folder's component types.
#include "levelflow/LevelflowTypes.hpp"

#include "levelflow/ActivateOnTakeOff.hpp"
#include "levelflow/LevelBroundsTracker.hpp"
#include "levelflow/LoadAfterDelay.hpp"
#include "levelflow/PauseController.hpp"
#include "levelflow/StartLevelController.hpp"
#include "levelflow/TerrainGenerator.hpp"
#include "platform/core/TypeRegistry.hpp"

namespace pw::levelflow {

namespace {
using Types = platform::core::TypeList<ActivateOnTakeOff, LevelBroundsTracker, RestartLevelButton,
                                       LoadAfterDelay, PauseController, PauseButton,
                                       StartLevelController, TerrainGenerator>;
}

void RegisterLevelflowTypes(platform::core::TypeRegistry& registry) {
  registry.Add(Types{});
}

void UnregisterLevelflowTypes(platform::core::TypeRegistry& registry) {
  registry.Remove(Types{});
}

}  // namespace pw::levelflow
