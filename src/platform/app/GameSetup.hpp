// What a game hands the runner (RunGame): the component types and meshes it registers at
// start-up, and the systems it adds to one run. The runner knows no game: it calls these
// and gives each system its place in the frame (SystemOrder.hpp).
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/app/CommandLine.hpp"
#include "platform/core/Engine.hpp"

namespace pw::platform::core {
class TypeRegistry;
}
namespace pw::platform::render {
class MeshLibrary;
}

namespace pw::platform::app {

class EventStream;
class PlatformServices;

/// What one run gives the game's systems to work with; all of it outlives them.
struct GameRun {
  const Options& options;
  core::Engine& engine;
  PlatformServices& services;
  /// The --events stream, or nullptr without --events.
  EventStream* events = nullptr;
};

/// The game's systems for one run, by their place in the frame.
struct GameSystems {
  /// Systems that play as a person would (SystemOrder::PLAYERS), in this order.
  std::vector<std::unique_ptr<core::EngineSystem>> players;
  /// Systems that watch the frame once it has run (SystemOrder::OBSERVERS), in this order.
  std::vector<std::unique_ptr<core::EngineSystem>> observers;
};

struct GameSetup {
  /// Adds every component type and mesh, once, before the first scene loads.
  std::function<void(core::TypeRegistry&, render::MeshLibrary&)> registerAll;
  /// Takes them out again, when the run is over.
  std::function<void(core::TypeRegistry&, render::MeshLibrary&)> unregisterAll;
  /// The systems of one run, made once the engine, its services and the event stream
  /// are there, before the window opens and the first scene loads; gone before them.
  std::function<GameSystems(const GameRun&)> systems;
  /// Adds the game's own state to a replay's state hash (the fuel, the progress), as
  /// numbers, each through add.
  std::function<void(const std::function<void(double)>& add)> hashState;
};

}  // namespace pw::platform::app
