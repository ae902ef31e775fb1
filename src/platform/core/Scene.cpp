// Scene: object ownership, the lifecycle calls in frame order, deferred destruction,
// routines and scheduled calls.
#include "platform/core/Scene.hpp"

#include <algorithm>
#include <atomic>
#include <typeinfo>

#include "platform/core/Log.hpp"
#include "platform/core/Time.hpp"
#include "platform/core/TypeRegistry.hpp"

namespace pw::platform::core {
namespace {
// Waits and delays are given in float seconds (0.1f is 0.1000000015): ten microseconds
// of slack keep a due time from slipping a whole frame to such rounding.
constexpr double TIME_EPSILON = 1e-5;
}  // namespace

namespace {
/// Every scene's changes count on one counter, so no two scenes (one made where another
/// was) ever show the same Changes().
std::atomic<std::uint64_t> g_changes{0};
}  // namespace

void Scene::Changed() {
  // fetch_add gives the value before the addition, so the first stamp is 1 and never the field's
  // initial 0. Relaxed order is enough, since only the uniqueness of the number matters.
  _changes = g_changes.fetch_add(1, std::memory_order_relaxed) + 1;
}

Scene::Scene(std::string name, int buildIndex) : _name(std::move(name)), _buildIndex(buildIndex) {
  Changed();
}

Scene::~Scene() {
  // Runs the disable and destroy calls while the scene's lists are still whole; they are members
  // and go right after this body.
  Unload();
}

SceneObject& Scene::CreateObject(std::string name, SceneObject* parent) {
  Changed();
  _objects.push_back(std::make_unique<SceneObject>(*this, std::move(name)));
  SceneObject& object = *_objects.back();
  if (parent != nullptr) object.GetTransform().SetParent(&parent->GetTransform(), false);
  return object;
}

std::vector<SceneObject*> Scene::Roots() const {
  std::vector<SceneObject*> roots;
  for (const auto& o : _objects) {
    if (o->Parent() == nullptr && !o->IsDestroying()) roots.push_back(o.get());
  }
  return roots;
}

SceneObject* Scene::FindByPath(std::string_view path) const {
  std::size_t slash = path.find('/');
  // "Canvas/Play/Label" gives the root name "Canvas" and the rest "Play/Label". Without a slash,
  // substr takes the whole path as the root name and the rest is empty.
  std::string_view rootName = path.substr(0, slash);
  std::string_view rest =
      slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  for (const auto& o : _objects) {
    if (o->Parent() != nullptr || o->IsDestroying() || o->Name() != rootName) continue;
    Transform* t = o->GetTransform().Find(rest);
    // Several roots may share a name, so one that lacks the rest of the path does not end the
    // search.
    if (t != nullptr) return &t->Owner();
  }
  return nullptr;
}

SceneObject* Scene::Find(std::string_view nameOrPath) const {
  if (nameOrPath.find('/') != std::string_view::npos) {
    SceneObject* o = FindByPath(nameOrPath);
    return o != nullptr && o->ActiveInHierarchy() ? o : nullptr;
  }
  for (const auto& o : _objects) {
    if (!o->IsDestroying() && o->Name() == nameOrPath && o->ActiveInHierarchy()) return o.get();
  }
  return nullptr;
}

// --- Lifecycle ------------------------------------------------------------------------------

namespace {
/// The per-frame calls c's class overrides; all of them for a class without a description
/// of its own (one deriving from a described type answers Type() with its base's).
unsigned FrameCallsOf(const Component& c) {
  const TypeInfo* type = c.Type();
  // The base's flags would leave out a call that only the deriving class overrides, and that
  // override would never run.
  if (type == nullptr || type->exactType != &typeid(c)) return FRAME_CALLS_ALL;
  return type->frameCalls;
}
}  // namespace

void Scene::Register(Component& c) {
  Changed();
  _components.push_back(&c);
  const unsigned calls = FrameCallsOf(c);
  if ((calls & FRAME_CALL_FIXED_UPDATE) != 0) _fixedUpdates.push_back(&c);
  if ((calls & FRAME_CALL_UPDATE) != 0) _updates.push_back(&c);
  if ((calls & FRAME_CALL_LATE_UPDATE) != 0) _lateUpdates.push_back(&c);
  // Does nothing until the scene is awake; components added before that get their first calls from
  // Awaken.
  Refresh(c);
}

// Compares what the component should be with what it has been told, and calls only on a
// difference, so repeated calls are harmless. Each flag is set before its callback, so a callback
// that leads back here does not run twice. A disabled component on an active object is created but
// not enabled.
void Scene::Refresh(Component& c) {
  if (!_awake) return;
  SceneObject& o = c.Owner();
  bool active = !o.IsDestroying() && !c._destroying && o.ActiveInHierarchy();
  if (active && !c._created) {
    c._created = true;
    c.OnCreate();
  }
  // Worked out afresh, because OnCreate may have disabled the component, deactivated its object or
  // destroyed either. One that disables itself there gets no OnEnable.
  bool shouldLive = !o.IsDestroying() && !c._destroying && c._enabled && o.ActiveInHierarchy();
  if (shouldLive && !c._live) {
    c._live = true;
    // OnStart runs once in a component's life. Enabling, disabling and enabling again before
    // RunPendingStarts leaves one queue entry, thanks to _startQueued.
    if (!c._started && !c._startQueued) {
      c._startQueued = true;
      _pendingStarts.push_back(&c);
    }
    c.OnEnable();
  } else if (!shouldLive && c._live) {
    c._live = false;
    c.OnDisable();
  }
}

void Scene::RefreshSubtree(SceneObject& object) {
  // Indexed with the size read at each step, since the lifecycle calls may add components or
  // children and so invalidate iterators.
  for (std::size_t i = 0; i < object._components.size(); ++i) Refresh(*object._components[i]);
  auto& children = object.GetTransform().Children();
  for (std::size_t i = 0; i < children.size(); ++i) RefreshSubtree(children[i]->Owner());
}

void Scene::Awaken() {
  if (_awake) return;
  // Set before the loop so that Refresh works at all, also for components registered by these
  // calls. The loop reaches those a second time, when their flags already match.
  _awake = true;
  // Creation order: parents before children, components in the order they were added.
  for (std::size_t i = 0; i < _components.size(); ++i) Refresh(*_components[i]);
}

void Scene::RunPendingStarts() {
  // Starts queued by these starts run in the next call.
  std::vector<Component*> due;
  due.swap(_pendingStarts);
  for (Component* c : due) {
    // Cleared even when the component is not live now: its entry is dropped here, and Refresh
    // queues it again when it next goes live.
    c->_startQueued = false;
    if (c->_live && !c->_started && !c->_destroying) {
      c->_started = true;
      c->OnStart();
    }
  }
  // If these starts queued others, swapping the buffers would lose them, so the old buffer is let
  // go instead.
  if (_pendingStarts.empty()) {
    due.clear();
    _pendingStarts.swap(due);  // keep the capacity
  }
}

template <void (Component::*Call)()>
void Scene::RunFrameCall(const std::vector<Component*>& list) {
  // Components added by these calls wait for the next round.
  for (std::size_t i = 0, n = list.size(); i < n; ++i) {
    // Taken by index because a call may register components and make the list reallocate.
    // Components destroyed during the round stay allocated until FlushDestroyed, so the pointer
    // remains good and the flags below skip them.
    Component* c = list[i];
    if (c->_live && c->_started && !c->_destroying) (c->*Call)();
  }
}

void Scene::RunFixedUpdate() {
  RunFrameCall<&Component::OnFixedUpdate>(_fixedUpdates);
}

void Scene::RunUpdate() {
  RunFrameCall<&Component::OnUpdate>(_updates);
}

void Scene::RunLateUpdate() {
  RunFrameCall<&Component::OnLateUpdate>(_lateUpdates);
}

void Scene::BroadcastFocus(bool focused) {
  for (std::size_t i = 0, n = _components.size(); i < n; ++i) {
    Component* c = _components[i];
    // Unlike the per-frame calls, this does not wait for OnStart: an enabled component that has
    // not started yet hears it too.
    if (c->_live) c->OnFocusChanged(focused);
  }
}

// --- Destruction ----------------------------------------------------------------------------

void Scene::MarkDestroyed(SceneObject& object) {
  // Marks the whole subtree at once, so lookups and per-frame calls pass it by from now on, while
  // its callbacks and the freeing of memory wait for FlushDestroyed.
  object._destroying = true;
  for (auto& c : object._components) c->_destroying = true;
  for (Transform* child : object.GetTransform().Children()) MarkDestroyed(child->Owner());
}

void Scene::Destroy(SceneObject& object) {
  if (object.IsDestroying()) return;
  MarkDestroyed(object);
  _destroyObjects.push_back(&object);
}

void Scene::Destroy(Component& component) {
  if (component._destroying) return;
  component._destroying = true;
  _destroyComponents.push_back(&component);
}

// May run twice for one component: destroying a child and then its parent queues both, and
// DestroyNow reaches the child from each. The flags cleared here make the second pass call
// nothing.
void Scene::EndComponent(Component& c) {
  if (c._live) {
    c._live = false;
    c.OnDisable();
  }
  if (c._created) {
    c._created = false;
    c.OnDestroy();
  }
  StopAllRoutines(c);
}

void Scene::DestroyNow(SceneObject& object) {
  // Ends the components but frees nothing; FlushDestroyed erases the objects later. An object's
  // own components end before those of its children.
  for (std::size_t i = 0; i < object._components.size(); ++i) {
    EndComponent(*object._components[i]);
  }
  auto& children = object.GetTransform().Children();
  for (std::size_t i = 0; i < children.size(); ++i) DestroyNow(children[i]->Owner());
}

void Scene::FlushDestroyed() {
  if (_destroyObjects.empty() && _destroyComponents.empty()) {
    if (_tasksFinished) PurgeFinishedTasks();
    return;
  }
  // Destroy calls may ask for more destruction: go on until nothing is left.
  std::vector<SceneObject*> roots;
  while (!_destroyObjects.empty() || !_destroyComponents.empty()) {
    std::vector<SceneObject*> objects;
    // Swapping leaves the member lists empty for requests made by the callbacks below, which the
    // next turn of the loop picks up.
    objects.swap(_destroyObjects);
    std::vector<Component*> components;
    components.swap(_destroyComponents);
    for (Component* c : components) {
      // A component whose object is going too is left to DestroyNow, so it ends in turn with the
      // object's others.
      if (!c->Owner().IsDestroying()) EndComponent(*c);
    }
    for (SceneObject* o : objects) {
      DestroyNow(*o);
      roots.push_back(o);
    }
  }
  // Routine frames go while the components they may refer to still exist.
  PurgeFinishedTasks();
  auto destroying = [](Component* c) { return c->_destroying; };
  if (std::erase_if(_components, destroying) > 0) Changed();
  // The raw pointers must leave these lists before the components they point to are freed below.
  // The order of the remaining ones is kept.
  std::erase_if(_fixedUpdates, destroying);
  std::erase_if(_updates, destroying);
  std::erase_if(_lateUpdates, destroying);
  std::erase_if(_pendingStarts, destroying);
  for (auto& o : _objects) {
    // Objects being destroyed go whole further down; here only single components leave objects
    // that stay.
    if (o->IsDestroying()) continue;
    std::erase_if(o->_components, [](const auto& c) { return c->_destroying; });
  }
  // A parent that stays must not keep a child transform about to be freed, so this comes before
  // the objects are erased.
  for (SceneObject* root : roots) root->GetTransform().DetachFromParent();
  if (std::erase_if(_objects, [](const auto& o) { return o->IsDestroying(); }) > 0) Changed();
}

void Scene::Unload() {
  for (auto& o : _objects) {
    if (o->Parent() == nullptr) Destroy(*o);
  }
  FlushDestroyed();
  _tasks.clear();
  _scheduled.clear();
  _awake = false;
}

// --- Instantiate ----------------------------------------------------------------------------

SceneObject& Scene::CopySubtree(Scene& scene, const SceneObject& original, SceneObject* parent,
                                RefRemap& remap, CopyPairs& pairs) {
  SceneObject& copy = scene.CreateObject(original.Name(), parent);
  // Objects and components are both recorded, original to copy, so that Instantiate can redirect
  // references within the subtree.
  remap[&original] = &copy;
  copy.SetTag(original.Tag());
  copy.SetLayer(original.Layer());
  copy.GetTransform().SetLocalPosition(original.GetTransform().LocalPosition());
  copy.GetTransform().SetLocalRotation(original.GetTransform().LocalRotation());
  copy.GetTransform().SetLocalScale(original.GetTransform().LocalScale());
  for (const auto& c : original.Components()) {
    if (c->IsDestroying()) continue;
    const TypeInfo* type = c->Type();
    if (type == nullptr) {
      Log::Warning("cannot copy a component of an unregistered type on '" + original.Path() + "'");
      continue;
    }
    Component& cc = copy.AddComponent(*type);
    remap[c.get()] = &cc;
    pairs.emplace_back(&cc, c.get());
  }
  for (Transform* child : original.GetTransform().Children()) {
    if (!child->Owner().IsDestroying()) CopySubtree(scene, child->Owner(), &copy, remap, pairs);
  }
  // Sets the flag directly, without lifecycle calls; Instantiate refreshes the subtree once it is
  // complete.
  if (!original.ActiveSelf()) copy._activeSelf = false;
  return copy;
}

SceneObject& Scene::Instantiate(const SceneObject& original, const math::Vec3& position,
                                const math::Quat& rotation, SceneObject* parent) {
  // Remembered rather than assumed true: in a scene still being built, the copy's lifecycle calls
  // wait for Awaken.
  bool wasAwake = _awake;
  _awake = false;  // no lifecycle calls until every field is copied
  RefRemap remap;
  CopyPairs pairs;
  SceneObject& copy = CopySubtree(*this, original, parent, remap, pairs);
  // Fields are copied only after the whole subtree exists, since a component on the first child
  // may refer to the second child, which has no copy until then.
  for (auto& [to, from] : pairs) {
    to->_enabled = from->_enabled;
    for (const FieldInfo& field : to->Type()->fields) field.copy(*to, *from, remap);
  }
  copy.GetTransform().SetPositionAndRotation(position, rotation);
  _awake = wasAwake;
  if (_awake) RefreshSubtree(copy);
  return copy;
}

// --- Routines -------------------------------------------------------------------------------

RoutineHandle Scene::StartRoutine(Component& owner, Routine routine) {
  if (!routine.IsValid()) return {};
  if (owner._destroying || !owner.Owner().ActiveInHierarchy()) {
    Log::Warning("cannot start a routine on " + std::string(owner.TypeName()) + " of '" +
                 owner.Owner().Path() + "': the object is inactive");
    return {};
  }
  auto task = std::make_unique<detail::Task>();
  task->id = _nextTaskId++;
  task->owner = &owner;
  auto handle = routine.Release();
  // Must be set before the first resume, because both BeginWait and the final suspend reach the
  // task through the promise. The task is on the heap, so its address holds while _tasks grows.
  handle.promise().task = task.get();
  task->root = handle;
  task->resume = handle;
  detail::Task& ref = *task;
  _tasks.push_back(std::move(task));
  // Runs the routine up to its first wait before returning. One that ends at once still gives a
  // nonzero handle.
  ResumeTask(ref);
  return RoutineHandle{ref.id};
}

void Scene::ResumeTask(detail::Task& task) {
  task.wait = detail::WaitKind::None;
  task.condition = nullptr;
  task.resume.resume();
  if (task.finished) _tasksFinished = true;
}

void Scene::StopRoutine(Component& owner, RoutineHandle handle) {
  for (auto& t : _tasks) {
    if (t->id == handle.id && t->owner == &owner && !t->finished) {
      // Only marks the task: a routine may stop itself, and destroying a coroutine that is running
      // is undefined behavior. It goes on to its next wait and is not resumed after that.
      t->finished = true;
      _tasksFinished = true;
    }
  }
}

void Scene::StopAllRoutines(const Component& owner) {
  for (auto& t : _tasks) {
    if (t->owner == &owner && !t->finished) {
      t->finished = true;
      _tasksFinished = true;
    }
  }
}

int Scene::RunningRoutineCount(const Component& owner) const {
  int n = 0;
  for (const auto& t : _tasks) n += t->owner == &owner && !t->finished ? 1 : 0;
  return n;
}

void Scene::StopRoutinesOfSubtree(SceneObject& object) {
  for (auto& c : object._components) StopAllRoutines(*c);
  for (Transform* child : object.GetTransform().Children()) StopRoutinesOfSubtree(child->Owner());
}

void Scene::RunTasks(bool endOfFrame) {
  const std::int64_t frame = Time::FrameCount();
  // WaitSeconds{0.1f} begun at 2.0 is due at about 2.1000000015; a frame at 2.1 compares as
  // 2.10001 and ends the wait.
  const double scaled = Time::ScaledTimeExact() + TIME_EPSILON;
  const double real = Time::RealTimeExact() + TIME_EPSILON;
  // The count is fixed, so routines started during this pass wait for a later one. _leaving is
  // read each turn, so a routine that asks for another scene holds back those after it.
  for (std::size_t i = 0, n = _tasks.size(); i < n && !_leaving; ++i) {
    detail::Task& t = *_tasks[i];
    if (t.finished) continue;
    bool due = false;
    switch (t.wait) {
      case detail::WaitKind::None:
        break;
      case detail::WaitKind::EndOfFrame:
        // No frame test here: a wait begun during frame 10 ends at the end of frame 10. Begun
        // again in this pass, it waits for the next, as each task is visited once.
        due = endOfFrame;
        break;
      case detail::WaitKind::NextFrame:
        // A wait begun in frame 10 can end in frame 11 at the earliest, even one of zero seconds.
        due = !endOfFrame && t.frameSet < frame;
        break;
      case detail::WaitKind::ScaledSeconds:
        due = !endOfFrame && t.frameSet < frame && scaled >= t.until;
        break;
      case detail::WaitKind::RealSeconds:
        due = !endOfFrame && t.frameSet < frame && real >= t.until;
        break;
      case detail::WaitKind::Condition:
        // Calling an empty std::function would throw, so a missing condition counts as met.
        due = !endOfFrame && t.frameSet < frame && (!t.condition || t.condition());
        break;
    }
    // Checked again because the condition itself may have stopped the routine.
    if (due && !t.finished) ResumeTask(t);
  }
  if (_tasksFinished) PurgeFinishedTasks();
}

void Scene::PurgeFinishedTasks() {
  // Frames are destroyed outside any routine's own run.
  _tasksFinished = false;
  std::erase_if(_tasks, [](const auto& t) { return t->finished; });
}

// --- Scheduled calls ------------------------------------------------------------------------

void Scene::Schedule(Component& owner, const void* key, void (*call)(Component&), float delay) {
  // A delay of 0 or less still waits for the next frame, because the frame number stored here must
  // be below the current one when the call runs.
  _scheduled.push_back(ScheduledCall{Ref<Component>(owner), key, call,
                                     Time::ScaledTimeExact() + static_cast<double>(delay),
                                     Time::FrameCount(), false});
}

bool Scene::IsScheduled(const Component& owner, const void* key) const {
  for (const auto& s : _scheduled) {
    if (!s.done && s.target.Get() == &owner && s.key == key) return true;
  }
  return false;
}

void Scene::CancelScheduled(const Component& owner, const void* key) {
  for (auto& s : _scheduled) {
    // A null key cancels all of the owner's calls. They are marked, not erased, since a scheduled
    // call may cancel others while the list is being worked through.
    if (s.target.Get() == &owner && (key == nullptr || s.key == key)) s.done = true;
  }
}

void Scene::RunRoutinesAndScheduledCalls() {
  // Routines go first, so a scheduled call they cancel no longer runs this frame.
  RunTasks(false);
  const std::int64_t frame = Time::FrameCount();
  const double now = Time::ScaledTimeExact() + TIME_EPSILON;
  // Due calls run in order of their due time; calls scheduled by them wait for a later frame.
  while (!_leaving) {
    std::size_t best = _scheduled.size();
    for (std::size_t i = 0; i < _scheduled.size(); ++i) {
      const ScheduledCall& s = _scheduled[i];
      if (s.done || s.frameSet >= frame || s.due > now) continue;
      // With dues 1.0, 1.2 and 1.1 at time 1.3, the calls run as 1.0, 1.1, 1.2. The strict
      // comparison keeps equal dues in the order they were scheduled.
      if (best == _scheduled.size() || s.due < _scheduled[best].due) best = i;
    }
    if (best == _scheduled.size()) break;
    // Marked before the call, so the loop moves on and the call can schedule itself again. Target
    // and function are copied out because that may reallocate _scheduled.
    _scheduled[best].done = true;
    Component* target = _scheduled[best].target.Get();
    auto call = _scheduled[best].call;
    if (target != nullptr && !target->IsDestroying()) call(*target);
  }
  // Calls held back by _leaving stay in the list unless cancelled or their target is gone.
  std::erase_if(_scheduled, [](const ScheduledCall& s) { return s.done || !s.target; });
}

void Scene::RunEndOfFrameRoutines() {
  RunTasks(true);
}

}  // namespace pw::platform::core
