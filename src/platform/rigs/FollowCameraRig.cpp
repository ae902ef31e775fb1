// Following the target in the late per-frame call.
#include "platform/rigs/FollowCameraRig.hpp"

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
  rig.SetPosition(Lerp(rig.Position(), t.Position(), dt * moveSpeed));
  rig.SetRotation(Slerp(rig.Rotation(), TargetRotation(t), dt * turnSpeed));
}

void FollowCameraRig::SnapToTarget() {
  SceneObject* followed = Target();
  if (followed == nullptr) return;
  const Transform& t = followed->GetTransform();
  GetTransform().SetPositionAndRotation(t.Position(), TargetRotation(t));
}

}  // namespace pw::platform::rigs
