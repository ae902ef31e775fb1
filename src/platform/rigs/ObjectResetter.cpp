/*
 * Captures the transform's pose in OnStart and writes it back in ResetNow, which DelayedReset
 * reaches through a timed routine. ResetNow updates the count and last reason before it calls the
 * static hook and messages the owner, so both can read them.
 */
#include "platform/rigs/ObjectResetter.hpp"

#include "platform/core/Log.hpp"
#include "platform/core/SceneObject.hpp"
#include "platform/physics/RigidBody.hpp"

namespace pw::platform::rigs {

using namespace core;

PW_DEFINE_COMPONENT(ObjectResetter)

void ObjectResetter::OnStart() {
  _originalPosition = GetTransform().Position();
  _originalRotation = GetTransform().Rotation();
  _body = GetComponent<physics::RigidBody>();
}

void ObjectResetter::DelayedReset(float delaySeconds, std::string reason) {
  _pending++;
  // A second request overwrites the text, and it stays after the count falls to 0.
  _pendingReason = reason;
  StartRoutine(ResetAfter(delaySeconds, std::move(reason)));
}

Routine ObjectResetter::ResetAfter(float delaySeconds, std::string reason) {
  co_await WaitSeconds{delaySeconds};
  _pending--;
  ResetNow(reason);
}

void ObjectResetter::ResetNow(std::string_view reason) {
  if (physics::RigidBody* body = _body.Get()) {
    body->SetPosition(_originalPosition);
    body->SetRotation(_originalRotation);
    // Without this the body would leave its start pose with the old motion.
    body->SetVelocity({0, 0, 0});
    body->SetAngularVelocity({0, 0, 0});
  } else {
    GetTransform().SetPositionAndRotation(_originalPosition, _originalRotation);
  }
  _resets++;
  _lastReason = std::string(reason);
  Log::Info("'" + Owner().Path() + "' reset to its start pose");
  if (_hook != nullptr) _hook(Owner(), reason);
  Owner().SendMessage("Reset");
}

}  // namespace pw::platform::rigs
