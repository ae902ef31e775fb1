// Scene object: names, tags, layers, the active flag and messages.
#include "platform/core/SceneObject.hpp"

#include "platform/core/Log.hpp"
#include "platform/core/Scene.hpp"
#include "platform/core/TypeRegistry.hpp"

namespace pw::platform::core {

// Holds an object's own state and tells its Scene when a change affects what should run. The
// parent link lives in the Transform, so Parent, Path and ActiveInHierarchy climb through it and
// nothing is cached here. Components come in through Attach, which sets the owner before it
// registers them with the scene. SetActive hands the scene the whole subtree, but only when the
// effective state changed.
SceneObject::SceneObject(Scene& scene, std::string name) : _scene(&scene), _name(std::move(name)) {}

SceneObject::~SceneObject() = default;

SceneObject* SceneObject::Parent() const {
  Transform* parent = _transform.Parent();
  return parent != nullptr ? &parent->Owner() : nullptr;
}

void SceneObject::SetLayer(int layer) {
  if (layer < 0 || layer >= LAYER_COUNT) {
    Log::Warning("layer " + std::to_string(layer) + " of '" + Path() + "' is not in 0..31");
    return;
  }
  _layer = layer;
}

std::string SceneObject::Path() const {
  const SceneObject* parent = Parent();
  return parent != nullptr ? parent->Path() + "/" + _name : _name;
}

bool SceneObject::ActiveInHierarchy() const {
  for (const SceneObject* o = this; o != nullptr; o = o->Parent()) {
    if (!o->_activeSelf) return false;
  }
  return true;
}

void SceneObject::SetActive(bool active) {
  if (_activeSelf == active) return;
  // The effective state is compared before and after: below an inactive ancestor the flag changes
  // but nothing starts or stops.
  bool wasActive = ActiveInHierarchy();
  _activeSelf = active;
  if (wasActive == ActiveInHierarchy()) return;
  _scene->RefreshSubtree(*this);
  if (!active) _scene->StopRoutinesOfSubtree(*this);
}

Component& SceneObject::AddComponent(const TypeInfo& type) {
  std::unique_ptr<Component> owned = type.create();
  Component& ref = *owned;
  Attach(std::move(owned));
  return ref;
}

void SceneObject::Attach(std::unique_ptr<Component> component) {
  component->_owner = this;
  Component& ref = *component;
  _components.push_back(std::move(component));
  _scene->Register(ref);
}

int SceneObject::SendMessage(std::string_view name) {
  int handled = 0;
  // Goes by index and reads the size each time, because a called operation may add a component to
  // this object, which could invalidate iterators. One added that way also gets the message.
  for (std::size_t i = 0; i < _components.size(); ++i) {
    Component& c = *_components[i];
    if (c.IsDestroying()) continue;
    const TypeInfo* type = c.Type();
    const MethodInfo* method = type != nullptr ? type->FindMethod(name) : nullptr;
    // A message carries no value: operations that need one do not take messages.
    if (method == nullptr || method->call == nullptr) continue;
    method->call(c);
    handled++;
  }
  return handled;
}

}  // namespace pw::platform::core
