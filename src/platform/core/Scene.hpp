// A loaded scene: it owns its scene objects (and so their components), their
// routines and scheduled calls, and runs the lifecycle calls in the frame's order.
// Destruction asked for during a frame happens at the end of that frame.
// Main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Component.hpp"
#include "platform/core/FieldCodec.hpp"
#include "platform/core/Routine.hpp"
#include "platform/core/SceneObject.hpp"

namespace pw::platform::core {

class Scene {
 public:
  Scene(std::string name, int buildIndex);
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  const std::string& Name() const { return _name; }
  /// The scene's index in the build list, or -1 for a scene made in code.
  int BuildIndex() const { return _buildIndex; }

  /// A new active object at the origin, under parent (nullptr: a root object).
  SceneObject& CreateObject(std::string name, SceneObject* parent = nullptr);
  /// Copies an object with its children and components (registered types only) to a
  /// world position and rotation, under parent. References inside the copied subtree
  /// point to the copies.
  SceneObject& Instantiate(const SceneObject& original, const math::Vec3& position,
                           const math::Quat& rotation, SceneObject* parent = nullptr);

  /// Destroys the object, its children and components at the end of this frame.
  void Destroy(SceneObject& object);
  void Destroy(Component& component);

  /// The first active object with this name, or at this path ("Canvas/MainMenu").
  SceneObject* Find(std::string_view nameOrPath) const;
  /// The object at this path of names from the roots, active or not.
  SceneObject* FindByPath(std::string_view path) const;
  /// The first component of type T on an active object, enabled or not, in creation order.
  template <class T>
  T* FindFirst() const {
    for (const auto& o : _objects) {
      if (o->IsDestroying() || !o->ActiveInHierarchy()) continue;
      if (T* t = o->GetComponent<T>()) return t;
    }
    return nullptr;
  }
  template <class T>
  void FindAll(std::vector<T*>& out, bool includeInactive = false) const {
    for (const auto& o : _objects) {
      if (o->IsDestroying() || (!includeInactive && !o->ActiveInHierarchy())) continue;
      o->GetComponents(out);
    }
  }

  std::vector<SceneObject*> Roots() const;
  /// Every object in creation order.
  const std::vector<std::unique_ptr<SceneObject>>& Objects() const { return _objects; }
  std::size_t ComponentCount() const { return _components.size(); }
  /// Changes whenever an object or a component is added to the scene or leaves it (at the
  /// end of the frame that destroyed it), to a value no scene had before: what found them
  /// by type can keep its finds while this stays the same, checking only that each is
  /// still active.
  std::uint64_t Changes() const { return _changes; }

  // --- The frame loop's side --------------------------------------------------------------

  /// Runs the create and enable calls of everything built so far (after loading).
  void Awaken();
  /// Start calls that are due (before the first per-frame call of each component).
  void RunPendingStarts();
  void RunFixedUpdate();
  void RunUpdate();
  void RunLateUpdate();
  /// Routines waiting on time, a frame or a condition; then scheduled calls that are due.
  void RunRoutinesAndScheduledCalls();
  void RunEndOfFrameRoutines();
  /// Carries out the destruction asked for during the frame.
  void FlushDestroyed();
  /// A load of another scene was asked for: from now on the scene's routines and
  /// scheduled calls wait (they go with the scene), so a routine of the level being left
  /// cannot change the time scale or the physics step the next one starts with. Cleared
  /// when the load fails and the scene stays.
  void SetLeaving(bool leaving) { _leaving = leaving; }
  bool Leaving() const { return _leaving; }
  /// Every component of every active object hears the focus change.
  void BroadcastFocus(bool focused);
  /// Disables and destroys everything (the scene is being unloaded).
  void Unload();

  /// Live (enabled and active) components; for the physics to deliver contacts.
  template <class F>
  void ForEachLiveComponent(SceneObject& object, F&& f) {
    for (std::size_t i = 0; i < object._components.size(); ++i) {
      Component& c = *object._components[i];
      if (c._live) f(c);
    }
  }

  // --- Used by components and scene objects -----------------------------------------------

  RoutineHandle StartRoutine(Component& owner, Routine routine);
  void StopRoutine(Component& owner, RoutineHandle handle);
  void StopAllRoutines(const Component& owner);
  int RunningRoutineCount(const Component& owner) const;
  void Schedule(Component& owner, const void* key, void (*call)(Component&), float delay);
  bool IsScheduled(const Component& owner, const void* key) const;
  void CancelScheduled(const Component& owner, const void* key);

  /// Brings a component's lifecycle state in line with its flags and its object's.
  void Refresh(Component& c);
  void RefreshSubtree(SceneObject& object);
  void StopRoutinesOfSubtree(SceneObject& object);
  void Register(Component& c);

 private:
  friend class SceneLoader;
  struct ScheduledCall {
    Ref<Component> target;
    const void* key;
    void (*call)(Component&);
    double due;
    std::int64_t frameSet;
    bool done;
  };

  void Changed();
  void MarkDestroyed(SceneObject& object);
  void DestroyNow(SceneObject& object);
  void RunTasks(bool endOfFrame);
  void ResumeTask(detail::Task& task);
  void PurgeFinishedTasks();
  void EndComponent(Component& c);
  /// One per-frame call on the live, started components of its list, in its order.
  template <void (Component::*Call)()>
  static void RunFrameCall(const std::vector<Component*>& list);
  using CopyPairs = std::vector<std::pair<Component*, const Component*>>;
  static SceneObject& CopySubtree(Scene& scene, const SceneObject& original, SceneObject* parent,
                                  RefRemap& remap, CopyPairs& pairs);

  std::string _name;
  std::uint64_t _changes = 0;
  int _buildIndex;
  bool _awake = false;  // lifecycle calls run; false while the loader builds the scene
  bool _leaving = false;
  std::vector<std::unique_ptr<SceneObject>> _objects;
  std::vector<Component*> _components;  // creation order; destroyed ones removed at frame end
  // Those of _components whose class overrides the call, in the same order.
  std::vector<Component*> _fixedUpdates;
  std::vector<Component*> _updates;
  std::vector<Component*> _lateUpdates;
  std::vector<Component*> _pendingStarts;
  std::vector<SceneObject*> _destroyObjects;
  std::vector<Component*> _destroyComponents;
  std::vector<std::unique_ptr<detail::Task>> _tasks;
  std::vector<ScheduledCall> _scheduled;
  std::uint64_t _nextTaskId = 1;
  bool _tasksFinished = false;
};

}  // namespace pw::platform::core
