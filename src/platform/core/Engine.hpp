// The engine: the active scene, scene loading through the build list, and one frame
// of the game in this order:
//   1. systems' BeforeFrame (devices, virtual input, UI pointer events)
//   2. physics steps while the scaled-time accumulator holds one: every component's
//      fixed-step call, then the systems' step (physics, contact calls)
//   3. per-frame calls, then routines waiting on time, a frame or a condition, then
//      scheduled calls that are due
//   4. late per-frame calls, then the systems' Render
//   5. routines waiting for the end of the frame
//   6. destruction asked for during the frame; a requested scene load
// The headless and the windowed runner share it. Main thread only.
#pragma once

#include <filesystem>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "platform/core/BuildList.hpp"
#include "platform/core/ProcessState.hpp"
#include "platform/core/Result.hpp"
#include "platform/core/Scene.hpp"
#include "platform/core/SceneLoader.hpp"

namespace pw::platform::core {

/// A platform service that takes part in the frame (physics, input, rendering, audio).
class EngineSystem {
 public:
  virtual ~EngineSystem() = default;
  virtual void BeforeFrame(Scene& /*scene*/) {}
  /// After the components' fixed-step calls, once per physics step.
  virtual void FixedStep(Scene& /*scene*/, float /*stepSeconds*/) {}
  virtual void Render(Scene& /*scene*/) {}
  /// A scene was built and is about to run its create and enable calls.
  virtual void SceneLoaded(Scene& /*scene*/) {}
  /// A scene's components have all been disabled and destroyed; it goes next.
  virtual void SceneUnloading(Scene& /*scene*/) {}
};

/// Owns the process state (ProcessState.hpp): made with a fresh one, which is active
/// while the engine lives and destroyed, after the last scene, when it goes.
class Engine {
 public:
  explicit Engine(std::filesystem::path contentDir);
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  /// The engine of this process, or nullptr.
  static Engine* Current() { return _current; }

  /// Reads the build list; the error line when it is bad.
  Result<void> LoadBuildList();
  BuildList& Builds() { return _builds; }
  SceneLoader& Loader() { return _loader; }

  /// Loads a scene at once (start-up, tests); the error line when the scene is unknown
  /// or its file is bad, and the current scene stays.
  Result<void> LoadSceneNow(std::string_view name);
  Result<void> LoadSceneNow(int buildIndex);
  /// Asks for a load at the end of this frame; a bad scene is logged and the current
  /// scene stays. The current scene runs no routine or scheduled call after the request
  /// (Scene::SetLeaving).
  void RequestLoad(std::string_view name);
  void RequestLoad(int buildIndex);
  /// Unloads the active scene (shut-down: before the platform services go).
  void UnloadActiveScene();
  /// Makes a scene built in code the active scene (tests), unloading the current one.
  Scene& SetScene(std::unique_ptr<Scene> scene);

  Scene* ActiveScene() const { return _scene.get(); }

  /// Runs one frame that took realDeltaSeconds of real time.
  void RunFrame(double realDeltaSeconds);
  /// The window gained or lost the focus; the scene hears it.
  void SetFocus(bool focused);
  /// Whether the game has the focus: the window's at start and after each change; true
  /// headless.
  bool HasFocus() const { return _focused; }

  void RequestQuit() { _quit = true; }
  bool QuitRequested() const { return _quit; }

  /// Systems without a place in the frame: they run after every placed one.
  static constexpr int UNPLACED = std::numeric_limits<int>::max();
  /// Adds a system at its place in the frame: each step of the frame calls the systems in
  /// the order of their places, lowest first, and in the order they were added within one
  /// place. The runner's places and why they come in that order: platform/app/SystemOrder.hpp.
  void AddSystem(EngineSystem& system, int place = UNPLACED);
  void RemoveSystem(EngineSystem& system);
  /// Called after each scene load, once its objects are created and enabled.
  void OnSceneLoaded(std::function<void(Scene&)> listener) {
    _sceneLoaded.push_back(std::move(listener));
  }

 private:
  Result<void> LoadNow(const std::string& name, int index);
  void Activate(std::unique_ptr<Scene> scene);

  static inline Engine* _current = nullptr;
  ProcessState _state;  // first: everything below may still use it as it goes
  SceneLoader _loader;
  BuildList _builds;
  std::unique_ptr<Scene> _scene;
  std::vector<EngineSystem*> _systems;
  std::vector<int> _places;  // beside _systems, never decreasing
  std::vector<std::function<void(Scene&)>> _sceneLoaded;
  std::optional<std::variant<std::string, int>> _pendingLoad;
  bool _quit = false;
  bool _focused = true;
};

/// The game's way to load scenes and ask about them.
class SceneManager {
 public:
  /// Loads at the end of the frame.
  static void LoadScene(std::string_view name);
  static void LoadScene(int buildIndex);
  static Scene* ActiveScene();
  static int SceneCountInBuild();
  /// The engine's HasFocus(); true with no engine.
  static bool HasFocus();
};

}  // namespace pw::platform::core
