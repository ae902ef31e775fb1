// The frame loop's order and scene loading.
#include "platform/core/Engine.hpp"

#include <algorithm>
#include <cstddef>

#include "platform/core/Log.hpp"
#include "platform/core/Time.hpp"

namespace pw::platform::core {

Engine::Engine(std::filesystem::path contentDir) : _loader(std::move(contentDir)) {
  if (_current != nullptr) Log::Warning("a second engine replaces the first as the current one");
  _current = this;
  ProcessState::SetActive(&_state);
}

// The scene goes first, while the process state is still active for its components' last calls. An
// engine that a second one has replaced is no longer _current, so it leaves the active state to
// its successor.
Engine::~Engine() {
  UnloadActiveScene();
  if (_current == this) {
    _state.Clear();  // while still active: a slot going may ask for another
    ProcessState::SetActive(nullptr);
    _current = nullptr;
  }
}

// The systems are told between Unload and reset: the components have ended by then, but the scene
// object is still there to be passed.
void Engine::UnloadActiveScene() {
  if (!_scene) return;
  _scene->Unload();
  for (EngineSystem* s : _systems) s->SceneUnloading(*_scene);
  _scene.reset();
}

Result<void> Engine::LoadBuildList() {
  return _builds.Load(_loader.ContentDir());
}

void Engine::AddSystem(EngineSystem& system, int place) {
  // upper_bound lands after equal places, which keeps the order of adding: with places 10, 20, 20,
  // 30, a new 20 goes in at index 3. The index is taken before the insert, which invalidates the
  // iterator.
  const auto at = std::upper_bound(_places.begin(), _places.end(), place);
  const auto index = at - _places.begin();
  _places.insert(at, place);
  _systems.insert(_systems.begin() + index, &system);
}

void Engine::RemoveSystem(EngineSystem& system) {
  // Walks backwards so that an erase does not shift entries still to be looked at; a system added
  // twice loses both entries. The two vectors are erased at the same index to stay paired.
  for (std::size_t i = _systems.size(); i-- > 0;) {
    if (_systems[i] != &system) continue;
    _systems.erase(_systems.begin() + static_cast<std::ptrdiff_t>(i));
    _places.erase(_places.begin() + static_cast<std::ptrdiff_t>(i));
  }
}

// The new scene is built in full while the current one is still active, so a failure returns
// before anything is unloaded.
Result<void> Engine::LoadNow(const std::string& name, int index) {
  Result<std::unique_ptr<Scene>> scene = _loader.LoadScene(BuildList::FileOf(name), name, index);
  if (!scene.ok()) return Fail(scene.Error());
  Activate(std::move(*scene));
  return Ok();
}

Result<void> Engine::LoadSceneNow(std::string_view name) {
  int index = _builds.IndexOf(name);
  if (index < 0) return Fail("scene \"" + std::string(name) + "\" is not in the build list");
  return LoadNow(std::string(name), index);
}

Result<void> Engine::LoadSceneNow(int buildIndex) {
  std::string name = _builds.NameAt(buildIndex);
  if (name.empty()) {
    return Fail("no scene with build index " + std::to_string(buildIndex) + " (the build has " +
                std::to_string(_builds.Count()) + ")");
  }
  return LoadNow(name, buildIndex);
}

void Engine::RequestLoad(std::string_view name) {
  // One slot holds the request, so the last one made in a frame wins, whether by name or by index.
  _pendingLoad = std::string(name);
  if (_scene) _scene->SetLeaving(true);
}
void Engine::RequestLoad(int buildIndex) {
  _pendingLoad = buildIndex;
  if (_scene) _scene->SetLeaving(true);
}

Scene& Engine::SetScene(std::unique_ptr<Scene> scene) {
  Activate(std::move(scene));
  return *_scene;
}

// The systems hear of the new scene before Awaken, so they are ready when components run their
// create and enable calls; the listeners come last and find the objects awake. The scene must not
// be null.
void Engine::Activate(std::unique_ptr<Scene> scene) {
  if (_scene) {
    _scene->Unload();  // components let go of platform services first
    for (EngineSystem* s : _systems) s->SceneUnloading(*_scene);
  }
  _scene = std::move(scene);
  _loader.ClearCache();
  for (EngineSystem* s : _systems) s->SceneLoaded(*_scene);
  _scene->Awaken();
  for (auto& listener : _sceneLoaded) listener(*_scene);
}

void Engine::RunFrame(double realDeltaSeconds) {
  Clock::BeginFrame(realDeltaSeconds);
  if (!_scene) return;
  // Held to the end of the frame, so the scene must not be replaced or unloaded directly by a
  // component or system called from here; RequestLoad only records the wish.
  Scene& scene = *_scene;
  for (EngineSystem* s : _systems) s->BeforeFrame(scene);

  scene.RunPendingStarts();
  while (Clock::TakeFixedStep()) {
    Clock::SetInFixedStep(true);
    scene.RunFixedUpdate();
    for (EngineSystem* s : _systems) s->FixedStep(scene, Time::FixedDeltaTime());
    Clock::SetInFixedStep(false);
    // A component made during this step gets its start call before the next step's fixed update.
    scene.RunPendingStarts();
  }

  scene.RunPendingStarts();
  scene.RunUpdate();
  scene.RunRoutinesAndScheduledCalls();

  scene.RunLateUpdate();
  for (EngineSystem* s : _systems) s->Render(scene);

  scene.RunEndOfFrameRoutines();
  scene.FlushDestroyed();

  if (_pendingLoad) {
    auto request = std::move(*_pendingLoad);
    // Emptied before loading, because the new scene's create calls run inside LoadSceneNow and may
    // request another load; that request then stays pending until the end of the next frame.
    _pendingLoad.reset();
    Result<void> loaded = std::holds_alternative<int>(request)
                              ? LoadSceneNow(std::get<int>(request))
                              : LoadSceneNow(std::get<std::string>(request));
    if (!loaded.ok()) {
      Log::Error(loaded.Error());
      // Undoes the mark RequestLoad set, which would otherwise keep the scene's routines and
      // scheduled calls from running.
      if (_scene) _scene->SetLeaving(false);  // it stays, and goes on
    }
  }
}

void Engine::SetFocus(bool focused) {
  _focused = focused;
  if (_scene) _scene->BroadcastFocus(focused);
}

bool SceneManager::HasFocus() {
  Engine* e = Engine::Current();
  return e == nullptr || e->HasFocus();
}

void SceneManager::LoadScene(std::string_view name) {
  if (Engine* e = Engine::Current()) e->RequestLoad(name);
}

void SceneManager::LoadScene(int buildIndex) {
  if (Engine* e = Engine::Current()) e->RequestLoad(buildIndex);
}

Scene* SceneManager::ActiveScene() {
  Engine* e = Engine::Current();
  return e != nullptr ? e->ActiveScene() : nullptr;
}

int SceneManager::SceneCountInBuild() {
  Engine* e = Engine::Current();
  return e != nullptr ? e->Builds().Count() : 0;
}

}  // namespace pw::platform::core
