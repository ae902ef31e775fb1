// Transform hierarchy and frame conversions. World values are computed from the parent
// chain when asked for and kept until a local value in the chain changes.
#include "platform/core/Transform.hpp"

#include <algorithm>

#include "platform/core/Log.hpp"
#include "platform/core/SceneObject.hpp"
#include "platform/math/Rotation.hpp"

namespace pw::platform::core {
namespace {

// Composes local position, rotation and scale up the parent chain to get world values, and undoes
// that chain to turn world values back into local ones. World reads go through the Kept methods,
// which store a result and mark it with Knows; each change to a local value or the parent ends in
// Changed, which clears the stored results of the whole subtree. Where a scale is divided out, a
// zero axis yields 0 instead of infinity or NaN.
Vec3 SafeDivide(const Vec3& v, const Vec3& s) {
  auto div = [](float a, float b) { return b == 0.0f ? 0.0f : a / b; };
  return {div(v.x, s.x), div(v.y, s.y), div(v.z, s.z)};
}

}  // namespace

Transform* Transform::Child(int index) const {
  if (index < 0 || index >= ChildCount()) return nullptr;
  return _children[static_cast<std::size_t>(index)];
}

// Walks one name at a time and skips empty and "." parts, so "A//B" equals "A/B" and an empty path
// returns this transform. Among children of the same name the first wins, without going back: if
// the first "A" has no "B", the result is nullptr even when a second "A" has one.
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

// A transform counts as a child of itself here; SetParent relies on that to refuse parenting an
// object to itself.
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
  Changed();
}

// The climb may stop at the first cleared flag, because a transform that has it cleared has it
// cleared on all its ancestors too. If an ancestor's flag stayed true, a change there would skip
// this subtree and leave stale world values.
void Transform::Knows(std::uint8_t what) const {
  _known |= what;
  for (const Transform* t = this; t != nullptr && t->_nothingKnownBelow; t = t->_parent) {
    t->_nothingKnownBelow = false;
  }
}

// Going through Changed rather than Forget skips child branches that keep nothing.
void Transform::Forget() {
  _known = 0;
  _nothingKnownBelow = true;
  for (Transform* child : _children) child->Changed();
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
  // The world pose has to be read while the old parent is still attached, since these values
  // depend on it.
  Vec3 position = Position();
  Quat rotation = Rotation();
  Vec3 scale = LossyScale();
  DetachFromParent();
  _parent = parent;
  if (parent != nullptr) parent->_children.push_back(this);
  // DetachFromParent returns early for a former root, so this call is what clears the world values
  // its descendants kept. It also restores the flag rule that Knows depends on under the new
  // parent.
  Changed();
  if (worldStays) {
    SetPosition(position);
    SetRotation(rotation);
    Vec3 parentScale = parent != nullptr ? parent->LossyScale() : Vec3{1, 1, 1};
    // A world scale of 2 under a parent scale of 4 becomes a local 0.5. On an axis where the
    // parent's scale is 0 the local scale becomes 0.
    _localScale = SafeDivide(scale, parentScale);
    Changed();
  }
}

void Transform::SetLocalRotation(const Quat& r) {
  _localRotation = math::Normalize(r);
  Changed();
}

Vec3 Transform::LocalEulerAngles() const {
  return math::EulerDegrees(_localRotation);
}

void Transform::SetLocalEulerAngles(const Vec3& degrees) {
  _localRotation = math::FromEulerDegrees(degrees);
  Changed();
}

Vec3 Transform::LocalToParent(const Vec3& p) const {
  return _localPosition + _localRotation * (_localScale * p);
}

// Undoes LocalToParent in reverse order. With position 1, scale 2 and no rotation on one axis, 3
// maps to 7 there, and (7 - 1) / 2 gives 3 back here.
Vec3 Transform::ParentToLocal(const Vec3& p) const {
  return SafeDivide(glm::inverse(_localRotation) * (p - _localPosition), _localScale);
}

// Only for a transform with a parent (a root's world values are its local ones).
Vec3 Transform::KeptPosition() const {
  if ((_known & KNOWS_POSITION) == 0) {
    _position = _parent->TransformPoint(_localPosition);
    Knows(KNOWS_POSITION);
  }
  return _position;
}

Quat Transform::KeptRotation() const {
  if ((_known & KNOWS_ROTATION) == 0) {
    _rotation = _parent->Rotation() * _localRotation;
    Knows(KNOWS_ROTATION);
  }
  return _rotation;
}

Vec3 Transform::KeptScale() const {
  if ((_known & KNOWS_SCALE) == 0) {
    _scale = _parent->LossyScale() * _localScale;
    Knows(KNOWS_SCALE);
  }
  return _scale;
}

// Unlike its siblings this also serves roots and does not test its bit, as Forward has already
// done so.
Vec3 Transform::KeptForward() const {
  _forward = Rotation() * math::FORWARD;
  Knows(KNOWS_FORWARD);
  return _forward;
}

void Transform::SetPosition(const Vec3& world) {
  _localPosition = _parent != nullptr ? _parent->InverseTransformPoint(world) : world;
  Changed();
}

void Transform::SetRotation(const Quat& world) {
  Quat r = math::Normalize(world);
  // World rotation is parent times local, so the parent's inverse goes on the left: a world yaw of
  // 90 degrees under a parent yaw of 30 leaves a local 60.
  _localRotation = _parent != nullptr ? math::Normalize(glm::inverse(_parent->Rotation()) * r) : r;
  Changed();
}

void Transform::SetPositionAndRotation(const Vec3& world, const Quat& rotation) {
  SetPosition(world);
  SetRotation(rotation);
}

Vec3 Transform::EulerAngles() const {
  return math::EulerDegrees(Rotation());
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

// The recursion undoes the root's frame first and this transform's last, the opposite order to
// TransformPoint.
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
  // Multiplying on the right turns about the local axes; on the left it would turn about the
  // parent's.
  SetLocalRotation(_localRotation * math::FromEulerDegrees(eulerDegrees));
}

}  // namespace pw::platform::core
