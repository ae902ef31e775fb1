// Following the target in the late per-frame call.
#include "platform/rigs/FollowCameraRig.hpp"

#include <algorithm>
#include <cmath>

#include "platform/core/Scene.hpp"
#include "platform/core/Time.hpp"
#include "platform/math/Rotation.hpp"
#include "platform/math/Scalar.hpp"
#include "platform/math/Vector.hpp"

namespace pw::platform::rigs {

using namespace core;
using namespace math;

PW_DEFINE_COMPONENT(FollowCameraRig)

SceneObject* FollowCameraRig::Target() {
  if (SceneObject* t = target.Get()) return t;
  if (autoTargetTag.empty()) return nullptr;
  for (const auto& o : GetScene().Objects()) {
    if (!o->IsDestroying() && o->ActiveInHierarchy() && o->CompareTag(autoTargetTag)) {
      target = o.get();
      return o.get();
    }
  }
  return nullptr;
}

Quat FollowCameraRig::TargetRotation(const Transform& t) const {
  // Heading from the target's forward; bank only as far as the roll speed lets it in.
  Vec3 forward = t.Forward();
  Vec3 up = rollSpeed > 0 ? Lerp(UP, t.Up(), Clamp01(rollSpeed)) : UP;
  return LookRotation(forward, Normalized(up));
}

void FollowCameraRig::OnLateUpdate() {
  SceneObject* followed = Target();
  if (followed == nullptr) return;
  const float dt = Time::DeltaTime();
  Transform& rig = GetTransform();
  const Transform& t = followed->GetTransform();
  // Last frame's shake comes off first, so the follow eases from where it really was.
  const Vec3 position = rig.Position() - _shakeOffset;
  _shakeOffset = {0, 0, 0};
  Vec3 next = Lerp(position, t.Position(), dt * moveSpeed);
  if (_shakeLeft > 0) {
    _shakeLeft = std::max(_shakeLeft - dt, 0.0f);
    // A fixed wobble, not the random sequence: seeded runs stay the same.
    const float k = _shakeMetres * (_shakeLeft / std::max(_shakeSeconds, 1e-3f));
    const float p = _shakeLeft * 60.0f;
    _shakeOffset =
        Vec3{std::sin(p * 1.7f), std::sin(p * 2.3f + 1.0f), std::sin(p * 1.3f + 2.0f)} * k;
    next += _shakeOffset;
  }
  rig.SetPosition(next);
  rig.SetRotation(Slerp(rig.Rotation(), TargetRotation(t), dt * turnSpeed));
}

void FollowCameraRig::Shake(float metres, float seconds) {
  _shakeMetres = std::max(metres, 0.0f);
  _shakeSeconds = std::max(seconds, 0.0f);
  _shakeLeft = _shakeSeconds;
}

void FollowCameraRig::SnapToTarget() {
  SceneObject* followed = Target();
  if (followed == nullptr) return;
  const Transform& t = followed->GetTransform();
  GetTransform().SetPositionAndRotation(t.Position(), TargetRotation(t));
}

}  // namespace pw::platform::rigs
