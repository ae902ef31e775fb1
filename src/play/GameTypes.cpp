// Registering every component type, lowest layer first.
#include "play/GameTypes.hpp"

#include "audio/AudioTypes.hpp"
#include "effects/EffectsTypes.hpp"
#include "events/EventsTypes.hpp"
#include "flight/FlightTypes.hpp"
#include "levelflow/LevelflowTypes.hpp"
#include "outcome/OutcomeTypes.hpp"
#include "pickups/PickupsTypes.hpp"
#include "platform/app/PlatformTypes.hpp"
#include "sandbox/SandboxTypes.hpp"
#include "ui/UiTypes.hpp"

namespace pw::play {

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
  sandbox::RegisterSandboxTypes(registry);
}

void UnregisterGameTypes(platform::core::TypeRegistry& registry) {
  sandbox::UnregisterSandboxTypes(registry);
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

}  // namespace pw::play
