// Puts an object back where it started: records its pose when it starts; a reset after a
// delay of scaled time restores position and rotation, stops its rigid body and sends
// "Reset" to the object's components (the flight model clears its immobilised state).
#pragma once

#include "platform/core/TypeRegistry.hpp"

namespace pw::platform::physics {
class RigidBody;
}

namespace pw::platform::rigs {

class ObjectResetter : public core::Component {
  PW_COMPONENT(ObjectResetter)
 public:
  /// Resets after delaySeconds of scaled time.
  void DelayedReset(float delaySeconds);
  /// Resets now.
  void ResetNow();
  int ResetCount() const { return _resets; }

  static void Describe(core::TypeBuilder<ObjectResetter>& t) {
    t.Method<&ObjectResetter::ResetNow>("ResetNow");
  }

 protected:
  void OnStart() override;

 private:
  core::Routine ResetAfter(float delaySeconds);

  math::Vec3 _originalPosition{0, 0, 0};
  math::Quat _originalRotation{1, 0, 0, 0};
  core::Ref<physics::RigidBody> _body;
  int _resets = 0;
};

}  // namespace pw::platform::rigs
