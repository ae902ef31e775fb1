// A scene object: a named, tagged node of the scene with a transform, a layer, an
// active flag and its components. Created and destroyed through its Scene.
// Main thread only.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Component.hpp"
#include "platform/core/Object.hpp"
#include "platform/core/Transform.hpp"

namespace pw::platform::core {

class Scene;
class TypeInfo;

class SceneObject final : public Object {
 public:
  static constexpr int LAYER_COUNT = 32;
  /// Objects on this layer are skipped by ray casts.
  static constexpr int IGNORE_RAYCAST_LAYER = 2;
  static constexpr const char* UNTAGGED = "Untagged";

  SceneObject(Scene& scene, std::string name);
  ~SceneObject() override;

  Scene& GetScene() const { return *_scene; }
  Transform& GetTransform() { return _transform; }
  const Transform& GetTransform() const { return _transform; }
  SceneObject* Parent() const;

  const std::string& Name() const { return _name; }
  void SetName(std::string name) { _name = std::move(name); }
  const std::string& Tag() const { return _tag; }
  void SetTag(std::string tag) { _tag = std::move(tag); }
  bool CompareTag(std::string_view tag) const { return _tag == tag; }
  int Layer() const { return _layer; }
  /// 0 to 31; other values are refused with a log line.
  void SetLayer(int layer);
  /// "Root/Child/Grandchild".
  std::string Path() const;

  /// This object's own flag.
  bool ActiveSelf() const { return _activeSelf; }
  /// This object's flag and every ancestor's.
  bool ActiveInHierarchy() const;
  /// Enabling runs the create and enable calls of components that now become active;
  /// disabling runs their disable calls and stops their routines.
  void SetActive(bool active);
  /// Marked for destruction at the end of this frame.
  bool IsDestroying() const { return _destroying; }

  template <class T, class... Args>
  T& AddComponent(Args&&... args) {
    auto owned = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *owned;
    Attach(std::move(owned));
    return ref;
  }
  /// Adds a component of a registered type, default-constructed.
  Component& AddComponent(const TypeInfo& type);

  const std::vector<std::unique_ptr<Component>>& Components() const { return _components; }

  /// The first component of type T on this object (disabled ones included).
  template <class T>
  T* GetComponent() const {
    for (const auto& c : _components) {
      if (c->IsDestroying()) continue;
      if (T* t = ComponentAs<T>(*c)) return t;
    }
    return nullptr;
  }
  template <class T>
  void GetComponents(std::vector<T*>& out) const {
    for (const auto& c : _components) {
      if (c->IsDestroying()) continue;
      if (T* t = ComponentAs<T>(*c)) out.push_back(t);
    }
  }
  /// On this object or its nearest ancestor that has one.
  template <class T>
  T* GetComponentInParent() const {
    for (const SceneObject* o = this; o != nullptr; o = o->Parent()) {
      if (T* t = o->GetComponent<T>()) return t;
    }
    return nullptr;
  }
  /// On this object or below it, depth first; inactive objects only when asked.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !ActiveInHierarchy()) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (Transform* child : _transform.Children()) {
      if (T* t = child->Owner().GetComponentInChildren<T>(includeInactive)) return t;
    }
    return nullptr;
  }
  template <class T>
  void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
    if (!includeInactive && !ActiveInHierarchy()) return;
    GetComponents(out);
    for (Transform* child : _transform.Children()) {
      child->Owner().GetComponentsInChildren<T>(out, includeInactive);
    }
  }

  /// Calls the registered operation of this name on every component of this object that
  /// has one (the object resetter sends "Reset"). Returns how many handled it.
  int SendMessage(std::string_view name);

 private:
  friend class Scene;
  friend class SceneBuilder;
  void Attach(std::unique_ptr<Component> component);

  Scene* _scene;
  std::string _name;
  std::string _tag = UNTAGGED;
  int _layer = 0;
  bool _activeSelf = true;
  bool _destroying = false;
  Transform _transform{*this};
  std::vector<std::unique_ptr<Component>> _components;
};

}  // namespace pw::platform::core

namespace pw::platform::core {

inline Transform& Component::GetTransform() const {
  return _owner->GetTransform();
}
inline Scene& Component::GetScene() const {
  return _owner->GetScene();
}

template <class T>
T* Component::GetComponent() const {
  return _owner->GetComponent<T>();
}
template <class T>
T* Component::GetComponentInParent() const {
  return _owner->GetComponentInParent<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
  return _owner->GetComponentInChildren<T>(includeInactive);
}

}  // namespace pw::platform::core
