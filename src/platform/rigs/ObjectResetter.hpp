// Puts an object back where it started: records its pose when it starts; a reset after a
// delay of scaled time restores position and rotation, stops its rigid body and sends
// "Reset" to the object's components (the flight model clears its immobilised state).
#pragma once

#include <string>
#include <string_view>

#include "platform/core/TypeRegistry.hpp"

namespace pw::platform::physics {
class RigidBody;
}

namespace pw::platform::rigs {

class ObjectResetter : public core::Component {
  PW_COMPONENT(ObjectResetter)
 public:
  /// Told of every reset as it happens, with the reason its caller gave ("crash",
  /// "bounds", or empty). Main thread only; one hook (the --events stream's).
  using ResetHook = void (*)(core::SceneObject& object, std::string_view reason);
  static void SetResetHook(ResetHook hook) { _hook = hook; }

  /// Resets after delaySeconds of scaled time; reason is passed to the reset hook.
  void DelayedReset(float delaySeconds, std::string reason = {});
  /// Resets now.
  void ResetNow() { ResetNow(std::string_view{}); }
  void ResetNow(std::string_view reason);
  int ResetCount() const { return _resets; }
  /// The reason of the last reset done (empty before the first).
  const std::string& LastReason() const { return _lastReason; }
  /// Delayed resets asked for and not yet done, and the reason of the latest of them.
  int PendingCount() const { return _pending; }
  const std::string& PendingReason() const { return _pendingReason; }

  static void Describe(core::TypeBuilder<ObjectResetter>& t) {
    t.Method<static_cast<void (ObjectResetter::*)()>(&ObjectResetter::ResetNow)>("ResetNow");
  }

 protected:
  void OnStart() override;

 private:
  core::Routine ResetAfter(float delaySeconds, std::string reason);
  static inline ResetHook _hook = nullptr;

  math::Vec3 _originalPosition{0, 0, 0};
  math::Quat _originalRotation{1, 0, 0, 0};
  core::Ref<physics::RigidBody> _body;
  int _resets = 0;
  int _pending = 0;
  std::string _lastReason;
  std::string _pendingReason;
};

}  // namespace pw::platform::rigs
