// Registering every component type and mesh, lowest layer first.
#include "play/GameTypes.hpp"

#include "audio/AudioTypes.hpp"
#include "effects/EffectsTypes.hpp"
#include "events/EventsTypes.hpp"
#include "flight/FlightTypes.hpp"
#include "levelflow/LevelflowTypes.hpp"
#include "localization/LocalizationTypes.hpp"
#include "outcome/OutcomeTypes.hpp"
#include "pickups/PickupsTypes.hpp"
#include "platform/app/PlatformTypes.hpp"
#include "sandbox/SandboxTypes.hpp"
#include "services/ServicesTypes.hpp"
#include "ui/UiTypes.hpp"

namespace pw::play {

// Each folder registers its own types into the one registry passed in, so this list decides what
// the game knows and in what order. A folder added here needs its matching call in
// UnregisterGameTypes at the mirrored place, or nothing there takes its types out again.
void RegisterGameTypes(platform::core::TypeRegistry& registry) {
  platform::app::RegisterPlatformTypes(registry);
  events::RegisterEventsTypes(registry);
  effects::RegisterEffectsTypes(registry);
  flight::RegisterFlightTypes(registry);
  outcome::RegisterOutcomeTypes(registry);
  pickups::RegisterPickupsTypes(registry);
  levelflow::RegisterLevelflowTypes(registry);
  ui::RegisterUiTypes(registry);
  audio::RegisterAudioTypes(registry);
  localization::RegisterLocalizationTypes(registry);
  services::RegisterServicesTypes(registry);
  sandbox::RegisterSandboxTypes(registry);
}

// Sandbox, added last, goes first and the platform goes last, so the types registered before a
// folder's are still in place while that folder's own are removed. Paperwing's unregisterAll runs
// this after UnregisterGameMeshes, the reverse of start-up.
void UnregisterGameTypes(platform::core::TypeRegistry& registry) {
  sandbox::UnregisterSandboxTypes(registry);
  services::UnregisterServicesTypes(registry);
  localization::UnregisterLocalizationTypes(registry);
  audio::UnregisterAudioTypes(registry);
  ui::UnregisterUiTypes(registry);
  levelflow::UnregisterLevelflowTypes(registry);
  pickups::UnregisterPickupsTypes(registry);
  outcome::UnregisterOutcomeTypes(registry);
  flight::UnregisterFlightTypes(registry);
  effects::UnregisterEffectsTypes(registry);
  events::UnregisterEventsTypes(registry);
  platform::app::UnregisterPlatformTypes(registry);
}

// The game's meshes go in after the platform's in the order the renderer has always drawn
// opaque batches of different meshes in: the aeroplane's, the level's, the bird.
void RegisterGameMeshes(platform::render::MeshLibrary& library) {
  // Effects come last here but before flight in RegisterGameTypes. Sorting this list to match that
  // one would change the order in which opaque batches are drawn.
  platform::app::RegisterPlatformMeshes(library);
  flight::RegisterFlightMeshes(library);
  levelflow::RegisterLevelflowMeshes(library);
  effects::RegisterEffectsMeshes(library);
}

// Keep this the exact mirror of RegisterGameMeshes when a folder gains or loses meshes.
void UnregisterGameMeshes(platform::render::MeshLibrary& library) {
  effects::UnregisterEffectsMeshes(library);
  levelflow::UnregisterLevelflowMeshes(library);
  flight::UnregisterFlightMeshes(library);
  platform::app::UnregisterPlatformMeshes(library);
}

}  // namespace pw::play
