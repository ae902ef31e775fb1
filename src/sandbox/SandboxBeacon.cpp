/*
 * One routine sends the beacons in sequence, waits for the listener's tally to reach the number
 * sent, and only then logs and hides the object.
 */
#include "sandbox/SandboxBeacon.hpp"

#include "platform/core/Log.hpp"
#include "platform/core/Scene.hpp"
#include "sandbox/SandboxListener.hpp"

namespace pw::sandbox {

using namespace platform::core;

PW_DEFINE_COMPONENT(SandboxBeacon)

void SandboxBeacon::OnStart() {
  StartRoutine(Beacons());
}

Routine SandboxBeacon::OneBeacon() {
  co_await WaitSeconds{interval};
  // Counted before the raise, so a handler that reads Sent() finds this beacon included.
  _sent++;
  OnBeaconEvent.Raise();
  co_await NextFrame{};
}

Routine SandboxBeacon::Beacons() {
  for (int i = 0; i < count; ++i) co_await OneBeacon();
  co_await WaitUntil{[this] {
    auto* listener = GetScene().FindFirst<SandboxListener>();
    // A null listener ends the wait at once.
    return listener == nullptr || listener->Heard() >= _sent;
  }};
  co_await WaitEndOfFrame{};
  Log::Info("beacon: " + std::to_string(_sent) + " sent and heard");
  if (SceneObject* o = hideWhenDone.Get()) o->SetActive(false);
}

}  // namespace pw::sandbox
