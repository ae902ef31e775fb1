// A chase-camera rig: in the late per-frame call it follows its target's position and
// turns toward the target's heading (and, with a roll speed, its bank). The camera sits
// on a child object named "Pivot". Speeds are rates per second of scaled time.
#pragma once

#include <string>

#include "platform/core/TypeRegistry.hpp"

namespace pw::platform::rigs {

class FollowCameraRig : public core::Component {
  PW_COMPONENT(FollowCameraRig)
 public:
  core::Ref<core::SceneObject> target;
  /// With no target set, the first active object with this tag is followed.
  std::string autoTargetTag = "Player";
  float moveSpeed = 3;
  float turnSpeed = 1;
  float rollSpeed = 0.2f;

  float TurnSpeed() const { return turnSpeed; }
  void SetTurnSpeed(float speed) { turnSpeed = speed; }
  /// Jumps to the target's pose at once (after a reset, say).
  void SnapToTarget();
  /// Shakes the view by up to `metres` for `seconds` of scaled time, dying away (a
  /// crash). A new shake replaces a running one. The follow itself is not disturbed.
  void Shake(float metres, float seconds);
  bool IsShaking() const { return _shakeLeft > 0; }

  static void Describe(core::TypeBuilder<FollowCameraRig>& t) {
    t.Field("target", &FollowCameraRig::target)
        .Field("autoTargetTag", &FollowCameraRig::autoTargetTag)
        .Field("moveSpeed", &FollowCameraRig::moveSpeed)
        .Field("turnSpeed", &FollowCameraRig::turnSpeed)
        .Field("rollSpeed", &FollowCameraRig::rollSpeed)
        .Method<&FollowCameraRig::SnapToTarget>("SnapToTarget");
  }

 protected:
  void OnLateUpdate() override;

 private:
  core::SceneObject* Target();
  math::Quat TargetRotation(const core::Transform& t) const;

  math::Vec3 _shakeOffset{0, 0, 0};
  float _shakeMetres = 0;
  float _shakeSeconds = 0;
  float _shakeLeft = 0;
};

}  // namespace pw::platform::rigs
