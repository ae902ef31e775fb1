// Transform hierarchy and frame conversions. World values are computed from the
// parent chain on demand: hierarchies in the game are shallow.
#include "platform/core/Transform.hpp"

#include <algorithm>

#include "platform/core/Log.hpp"
#include "platform/core/SceneObject.hpp"
#include "platform/math/Rotation.hpp"

namespace pw::platform::core {
namespace {

Vec3 SafeDivide(const Vec3& v, const Vec3& s) {
  auto div = [](float a, float b) { return b == 0.0f ? 0.0f : a / b; };
  return {div(v.x, s.x), div(v.y, s.y), div(v.z, s.z)};
}

}  // namespace

Transform* Transform::Child(int index) const {
  if (index < 0 || index >= ChildCount()) return nullptr;
  return _children[static_cast<std::size_t>(index)];
}

Transform* Transform::Find(std::string_view path) const {
  const Transform* current = this;
  while (!path.empty() && current != nullptr) {
    std::size_t slash = path.find('/');
    std::string_view name = path.substr(0, slash);
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    if (name.empty() || name == ".") continue;
    const Transform* next = nullptr;
    for (Transform* child : current->_children) {
      if (child->Owner().Name() == name) {
        next = child;
        break;
      }
    }
    current = next;
  }
  return const_cast<Transform*>(current);
}

bool Transform::IsChildOf(const Transform& ancestor) const {
  for (const Transform* t = this; t != nullptr; t = t->_parent) {
    if (t == &ancestor) return true;
  }
  return false;
}

Transform& Transform::Root() {
  Transform* t = this;
  while (t->_parent != nullptr) t = t->_parent;
  return *t;
}

void Transform::DetachFromParent() {
  if (_parent == nullptr) return;
  auto& siblings = _parent->_children;
  siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
  _parent = nullptr;
}

void Transform::SetParent(Transform* parent, bool worldStays) {
  if (parent == _parent) return;
  if (parent != nullptr && parent->IsChildOf(*this)) {
    Log::Warning("cannot parent '" + _owner->Path() + "' under its own child '" +
                 parent->_owner->Path() + "'");
    return;
  }
  if (parent != nullptr && &parent->Owner().GetScene() != &_owner->GetScene()) {
    Log::Warning("cannot parent '" + _owner->Path() + "' under an object of another scene");
    return;
  }
  Vec3 position = Position();
  Quat rotation = Rotation();
  Vec3 scale = LossyScale();
  DetachFromParent();
  _parent = parent;
  if (parent != nullptr) parent->_children.push_back(this);
  if (worldStays) {
    SetPosition(position);
    SetRotation(rotation);
    Vec3 parentScale = parent != nullptr ? parent->LossyScale() : Vec3{1, 1, 1};
    _localScale = SafeDivide(scale, parentScale);
  }
}

void Transform::SetLocalRotation(const Quat& r) {
  _localRotation = math::Normalize(r);
}

Vec3 Transform::LocalEulerAngles() const {
  return math::EulerDegrees(_localRotation);
}

void Transform::SetLocalEulerAngles(const Vec3& degrees) {
  _localRotation = math::FromEulerDegrees(degrees);
}

Vec3 Transform::LocalToParent(const Vec3& p) const {
  return _localPosition + _localRotation * (_localScale * p);
}

Vec3 Transform::ParentToLocal(const Vec3& p) const {
  return SafeDivide(glm::inverse(_localRotation) * (p - _localPosition), _localScale);
}

Vec3 Transform::Position() const {
  return _parent != nullptr ? _parent->TransformPoint(_localPosition) : _localPosition;
}

Quat Transform::Rotation() const {
  return _parent != nullptr ? _parent->Rotation() * _localRotation : _localRotation;
}

Vec3 Transform::LossyScale() const {
  return _parent != nullptr ? _parent->LossyScale() * _localScale : _localScale;
}

void Transform::SetPosition(const Vec3& world) {
  _localPosition = _parent != nullptr ? _parent->InverseTransformPoint(world) : world;
}

void Transform::SetRotation(const Quat& world) {
  Quat r = math::Normalize(world);
  _localRotation = _parent != nullptr ? math::Normalize(glm::inverse(_parent->Rotation()) * r) : r;
}

void Transform::SetPositionAndRotation(const Vec3& world, const Quat& rotation) {
  SetPosition(world);
  SetRotation(rotation);
}

Vec3 Transform::EulerAngles() const {
  return math::EulerDegrees(Rotation());
}

Vec3 Transform::Forward() const {
  return Rotation() * math::FORWARD;
}
Vec3 Transform::Right() const {
  return Rotation() * math::RIGHT;
}
Vec3 Transform::Up() const {
  return Rotation() * math::UP;
}

Vec3 Transform::TransformPoint(const Vec3& local) const {
  Vec3 p = LocalToParent(local);
  return _parent != nullptr ? _parent->TransformPoint(p) : p;
}

Vec3 Transform::InverseTransformPoint(const Vec3& world) const {
  Vec3 p = _parent != nullptr ? _parent->InverseTransformPoint(world) : world;
  return ParentToLocal(p);
}

Vec3 Transform::TransformDirection(const Vec3& local) const {
  return Rotation() * local;
}

Vec3 Transform::InverseTransformDirection(const Vec3& world) const {
  return glm::inverse(Rotation()) * world;
}

Vec3 Transform::TransformVector(const Vec3& local) const {
  Vec3 v = _localRotation * (_localScale * local);
  return _parent != nullptr ? _parent->TransformVector(v) : v;
}

Vec3 Transform::InverseTransformVector(const Vec3& world) const {
  Vec3 v = _parent != nullptr ? _parent->InverseTransformVector(world) : world;
  return SafeDivide(glm::inverse(_localRotation) * v, _localScale);
}

void Transform::Rotate(const Vec3& eulerDegrees) {
  SetLocalRotation(_localRotation * math::FromEulerDegrees(eulerDegrees));
}

}  // namespace pw::platform::core
