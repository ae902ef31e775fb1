// Component: a piece of behaviour on a scene object. The frame loop calls its
// lifecycle operations at fixed moments (see the frame order in the README); it can
// start routines, schedule its own operations after a delay, and find its
// collaborators. Main thread only.
#pragma once

#include <string>
#include <type_traits>

#include "platform/core/Contact.hpp"
#include "platform/core/Object.hpp"
#include "platform/core/Routine.hpp"

namespace pw::platform::core {

class SceneObject;
class Scene;
class Transform;
class TypeInfo;

namespace detail {
template <class M>
struct MemberClass;
template <class C>
struct MemberClass<void (C::*)()> {
  using Type = C;
};

/// A new look-up number for a type components are looked up by.
int NextComponentTypeId();
/// The look-up number of T: a component type's is given when its description is made (its
/// folder registers it, PW_DEFINE_COMPONENT), a base or an interface's at its first look-up.
template <class T>
int ComponentTypeId() {
  static const int id = NextComponentTypeId();
  return id;
}
template <class T>
void* DynamicCastTo(Component& c) {
  return dynamic_cast<T*>(&c);
}
/// c as the type numbered typeId (what cast makes of it), or nullptr. Whether a type is a T,
/// and where its T part lies, is asked of the runtime once per registered type and kept.
void* CastComponent(Component& c, int typeId, void* (*cast)(Component&));
}  // namespace detail

class Component : public Object {
 public:
  Component() = default;
  ~Component() override;

  /// The scene object this component is on.
  SceneObject& Owner() const { return *_owner; }
  Transform& GetTransform() const;
  Scene& GetScene() const;
  /// The registered type of this component, or nullptr for a type that was not registered.
  virtual const TypeInfo* Type() const { return nullptr; }
  /// The registered type name, or "Component".
  std::string_view TypeName() const;

  bool Enabled() const { return _enabled; }
  /// Runs the enable or disable call when the object is active.
  void SetEnabled(bool enabled);
  /// Enabled, on an active object, and not being destroyed.
  bool IsActiveAndEnabled() const { return _live; }
  bool IsDestroying() const { return _destroying; }

  // Look-ups, forwarded to the scene object and the scene.
  template <class T>
  T* GetComponent() const;
  template <class T>
  T* GetComponentInParent() const;
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;

  /// Starts a routine on this component: it runs at once up to its first wait.
  /// On an inactive object it is refused with a log line and an empty handle.
  RoutineHandle StartRoutine(Routine routine);
  void StopRoutine(RoutineHandle handle);
  void StopAllRoutines();
  /// Routines of this component that have not ended.
  int RunningRoutineCount() const;

  /// Calls Method on this component after delaySeconds of scaled time (in the frame's
  /// scheduled-call phase); skipped when the component is gone by then.
  template <auto Method>
  void Schedule(float delaySeconds) {
    using C = typename detail::MemberClass<decltype(Method)>::Type;
    static_assert(std::is_base_of_v<Component, C>, "Schedule takes an operation of a component");
    ScheduleThunk(
        &ScheduleKey<Method>, [](Component& c) { (static_cast<C&>(c).*Method)(); }, delaySeconds);
  }
  /// Calls a registered operation by its name after a delay; an unknown name logs an error.
  void ScheduleByName(std::string_view method, float delaySeconds);
  template <auto Method>
  bool IsScheduled() const {
    return IsScheduledKey(&ScheduleKey<Method>);
  }
  template <auto Method>
  void CancelScheduled() {
    CancelScheduledKey(&ScheduleKey<Method>);
  }
  void CancelAllScheduled();

 protected:
  // Lifecycle calls, in the order they come:
  /// Once, when the component first exists on an active object (before any enable call).
  virtual void OnCreate() {}
  /// Each time the component becomes enabled on an active object.
  virtual void OnEnable() {}
  /// Once, before the first per-frame call, while enabled and active.
  virtual void OnStart() {}
  /// Once per physics step (scaled time; none while the time scale is 0).
  virtual void OnFixedUpdate() {}
  /// Once per frame.
  virtual void OnUpdate() {}
  /// Once per frame after every OnUpdate (camera rigs).
  virtual void OnLateUpdate() {}
  /// Each time the component stops being enabled and active.
  virtual void OnDisable() {}
  /// Once, when destroyed (also when its scene unloads), if it was created.
  virtual void OnDestroy() {}
  /// The game window gained (true) or lost (false) the focus.
  virtual void OnFocusChanged(bool /*focused*/) {}

  // Physics calls, delivered after the physics step that found them.
  virtual void OnCollisionBegin(const Collision& /*collision*/) {}
  virtual void OnCollisionEnd(const Collision& /*collision*/) {}
  virtual void OnTriggerEnter(const TriggerContact& /*contact*/) {}
  virtual void OnTriggerLeave(const TriggerContact& /*contact*/) {}

 private:
  friend class Scene;
  friend class SceneObject;
  friend class ComponentCalls;
  friend class SceneBuilder;
  template <auto Method>
  static inline char ScheduleKey = 0;  // one distinct address per scheduled operation

  void ScheduleThunk(const void* key, void (*call)(Component&), float delaySeconds);
  bool IsScheduledKey(const void* key) const;
  void CancelScheduledKey(const void* key);

  SceneObject* _owner = nullptr;
  bool _enabled = true;
  bool _created = false;  // OnCreate ran
  bool _live = false;     // OnEnable ran and OnDisable has not since
  bool _started = false;  // OnStart ran
  bool _startQueued = false;
  bool _destroying = false;
};

/// c as a T (a component type, a base of some or an interface), or nullptr: what
/// dynamic_cast answers, without asking the runtime again for every component looked at.
template <class T>
T* ComponentAs(Component& c) {
  using U = std::remove_cv_t<T>;
  if constexpr (std::is_same_v<U, Component>) {
    return &c;
  } else {
    return static_cast<T*>(
        detail::CastComponent(c, detail::ComponentTypeId<U>(), &detail::DynamicCastTo<U>));
  }
}
template <class T>
T* ComponentAs(Component* c) {
  return c != nullptr ? ComponentAs<T>(*c) : nullptr;
}
template <class T>
const T* ComponentAs(const Component* c) {
  return ComponentAs<const T>(const_cast<Component*>(c));
}

/// The frame loop's and the physics' way to make lifecycle calls on components.
class ComponentCalls {
 public:
  static void FixedUpdate(Component& c) { c.OnFixedUpdate(); }
  static void Update(Component& c) { c.OnUpdate(); }
  static void LateUpdate(Component& c) { c.OnLateUpdate(); }
  static void FocusChanged(Component& c, bool focused) { c.OnFocusChanged(focused); }
  static void CollisionBegin(Component& c, const Collision& k) { c.OnCollisionBegin(k); }
  static void CollisionEnd(Component& c, const Collision& k) { c.OnCollisionEnd(k); }
  static void TriggerEnter(Component& c, const TriggerContact& k) { c.OnTriggerEnter(k); }
  static void TriggerLeave(Component& c, const TriggerContact& k) { c.OnTriggerLeave(k); }
  static bool Started(const Component& c) { return c._started; }
};

}  // namespace pw::platform::core

// Component's look-up templates are defined at the end of SceneObject.hpp.
#include "platform/core/SceneObject.hpp"
