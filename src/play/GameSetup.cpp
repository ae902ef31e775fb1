// Which of the game's systems a run has.
#include "play/GameSetup.hpp"

#include "platform/app/EventStream.hpp"
#include "play/Autopilot.hpp"
#include "play/GameTypes.hpp"
#include "play/PauseShortcut.hpp"
#include "play/PlayShortcut.hpp"
#include "play/Trace.hpp"

namespace pw::play {

platform::app::GameSetup Paperwing() {
  platform::app::GameSetup setup;
  setup.registerAll = [](platform::core::TypeRegistry& types,
                         platform::render::MeshLibrary& meshes) {
    RegisterGameTypes(types);
    RegisterGameMeshes(meshes);
  };
  setup.unregisterAll = [](platform::core::TypeRegistry& types,
                           platform::render::MeshLibrary& meshes) {
    UnregisterGameMeshes(meshes);
    UnregisterGameTypes(types);
  };
  setup.systems = GameSystemsFor;
  return setup;
}

platform::app::GameSystems GameSystemsFor(const platform::app::GameRun& run) {
  platform::app::GameSystems systems;
  // A window's keys and pads pause and press Play; a headless run has none to press.
  if (!run.options.headless) {
    systems.players.push_back(std::make_unique<PauseShortcut>(run.engine));
    systems.players.push_back(std::make_unique<PlayShortcut>(run.engine));
  }
  if (run.options.autopilot) systems.players.push_back(std::make_unique<Autopilot>(run.engine));
  if (run.options.trace && run.events != nullptr) {
    systems.observers.push_back(std::make_unique<Trace>(run.engine, *run.events));
  }
  return systems;
}

}  // namespace pw::play
