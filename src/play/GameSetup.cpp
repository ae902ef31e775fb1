// Which of the game's systems a run has.
#include "play/GameSetup.hpp"

#include <functional>
#include <vector>

#include "pickups/FuelController.hpp"
#include "pickups/GameProgressTracker.hpp"
#include "platform/app/EventStream.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/Scene.hpp"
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
  // A replay's end state: every tank's fuel and the spheres collected, besides the poses
  // and clocks the runner hashes.
  setup.hashState = [](const std::function<void(double)>& add) {
    platform::core::Scene* scene = platform::core::SceneManager::ActiveScene();
    if (scene == nullptr) return;
    std::vector<pickups::FuelController*> tanks;
    scene->FindAll(tanks, true);
    for (const pickups::FuelController* tank : tanks) add(tank->fuelAmount());
    std::vector<pickups::GameProgressTracker*> progress;
    scene->FindAll(progress, true);
    for (const pickups::GameProgressTracker* p : progress) {
      add(p->Collected());
      add(p->Total());
    }
  };
  return setup;
}

platform::app::GameSystems GameSystemsFor(const platform::app::GameRun& run) {
  platform::app::GameSystems systems;
  // A window's keys and pads pause and press Play; a headless run has none to press.
  // (A replay of a window's run is headless, and its keys act as they did there.)
  if (!run.options.headless || run.options.windowKeys) {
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
