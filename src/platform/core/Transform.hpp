// Position, rotation and scale of a scene object relative to its parent, and the
// conversions between its local frame and the world. The game's frame is
// left-handed: +x right, +y up, +z forward. Scale does not affect directions.
//
// The world position, rotation, scale and forward are kept once computed, until a local
// value of this transform or of an ancestor changes, or the parent does: what is kept is
// the very value composing the parent chain gives, so keeping it changes no result.
// Reading may keep a value: main thread only, like the scene it belongs to.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/math/Types.hpp"

namespace pw::platform::core {

class SceneObject;
using math::Quat;
using math::Vec3;

class Transform {
 public:
  explicit Transform(SceneObject& owner) : _owner(&owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  SceneObject& Owner() const { return *_owner; }
  Transform* Parent() const { return _parent; }
  const std::vector<Transform*>& Children() const { return _children; }
  int ChildCount() const { return static_cast<int>(_children.size()); }
  Transform* Child(int index) const;
  /// The direct child with this name, or a path of names "A/B/C" below this one.
  Transform* Find(std::string_view path) const;
  bool IsChildOf(const Transform& ancestor) const;
  Transform& Root();

  /// Re-parents (nullptr: to the scene root). With worldStays the world pose is kept,
  /// otherwise the local values are kept. A parent inside this subtree, or in another
  /// scene, is refused with a log line.
  void SetParent(Transform* parent, bool worldStays = true);

  const Vec3& LocalPosition() const { return _localPosition; }
  const Quat& LocalRotation() const { return _localRotation; }
  const Vec3& LocalScale() const { return _localScale; }
  void SetLocalPosition(const Vec3& p) {
    _localPosition = p;
    Changed();
  }
  void SetLocalRotation(const Quat& r);
  void SetLocalScale(const Vec3& s) {
    _localScale = s;
    Changed();
  }
  /// Local rotation as euler angles in degrees (roll about z first, then x, then y).
  Vec3 LocalEulerAngles() const;
  void SetLocalEulerAngles(const Vec3& degrees);

  Vec3 Position() const { return _parent == nullptr ? _localPosition : KeptPosition(); }
  Quat Rotation() const { return _parent == nullptr ? _localRotation : KeptRotation(); }
  /// The world scale, ignoring skew from rotated non-uniform parents.
  Vec3 LossyScale() const { return _parent == nullptr ? _localScale : KeptScale(); }
  void SetPosition(const Vec3& world);
  void SetRotation(const Quat& world);
  void SetPositionAndRotation(const Vec3& world, const Quat& rotation);
  Vec3 EulerAngles() const;

  Vec3 Forward() const { return (_known & KNOWS_FORWARD) != 0 ? _forward : KeptForward(); }
  Vec3 Right() const;
  Vec3 Up() const;

  /// A point in this object's local frame, in the world (position, rotation and scale).
  Vec3 TransformPoint(const Vec3& local) const;
  Vec3 InverseTransformPoint(const Vec3& world) const;
  /// A direction: rotation only, length kept.
  Vec3 TransformDirection(const Vec3& local) const;
  Vec3 InverseTransformDirection(const Vec3& world) const;
  /// A vector: rotation and scale.
  Vec3 TransformVector(const Vec3& local) const;
  Vec3 InverseTransformVector(const Vec3& world) const;

  void Translate(const Vec3& worldDelta) { SetPosition(Position() + worldDelta); }
  /// Rotates by euler degrees about the local axes.
  void Rotate(const Vec3& eulerDegrees);

 private:
  friend class Scene;
  Vec3 LocalToParent(const Vec3& p) const;
  Vec3 ParentToLocal(const Vec3& p) const;
  void DetachFromParent();

  // What of the world pose is kept (one bit each).
  static constexpr std::uint8_t KNOWS_POSITION = 1;
  static constexpr std::uint8_t KNOWS_ROTATION = 2;
  static constexpr std::uint8_t KNOWS_SCALE = 4;
  static constexpr std::uint8_t KNOWS_FORWARD = 8;
  Vec3 KeptPosition() const;
  Quat KeptRotation() const;
  Vec3 KeptScale() const;
  Vec3 KeptForward() const;
  void Knows(std::uint8_t what) const;
  /// A local value or the parent changed: this subtree forgets its world poses.
  void Changed() {
    if (!_nothingKnownBelow) Forget();
  }
  void Forget();

  SceneObject* _owner;
  Transform* _parent = nullptr;
  std::vector<Transform*> _children;
  Vec3 _localPosition{0, 0, 0};
  Quat _localRotation{1, 0, 0, 0};
  Vec3 _localScale{1, 1, 1};
  mutable Vec3 _position{0, 0, 0};
  mutable Quat _rotation{1, 0, 0, 0};
  mutable Vec3 _scale{1, 1, 1};
  mutable Vec3 _forward{0, 0, 1};
  mutable std::uint8_t _known = 0;
  // True when neither this transform nor any below it keeps anything: forgetting stops here.
  // Whatever keeps a value clears it on itself and its ancestors.
  mutable bool _nothingKnownBelow = true;
};

}  // namespace pw::platform::core
