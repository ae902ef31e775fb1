// Raises its own static event a few times on a timer, then hides an object once a
// listener has heard enough: exercises routines, their waits and a static event.
#pragma once

#include "events/GameActions.hpp"
#include "platform/core/StaticEvent.hpp"
#include "platform/core/TypeRegistry.hpp"

namespace pw::sandbox {

class SandboxBeacon : public platform::core::Component {
  PW_COMPONENT(SandboxBeacon)
 public:
  static inline platform::core::StaticEvent<events::GameActions::SimpleAction, SandboxBeacon>
      OnBeaconEvent{"OnBeaconEvent"};

  /// Seconds of scaled time between beacons.
  float interval = 0.5f;
  int count = 3;
  /// Deactivated once every beacon has been sent and heard.
  platform::core::Ref<platform::core::SceneObject> hideWhenDone;

  int Sent() const { return _sent; }

  static void Describe(platform::core::TypeBuilder<SandboxBeacon>& t) {
    t.Field("interval", &SandboxBeacon::interval)
        .Field("count", &SandboxBeacon::count)
        .Field("hideWhenDone", &SandboxBeacon::hideWhenDone);
  }

 protected:
  void OnStart() override;

 private:
  platform::core::Routine Beacons();
  platform::core::Routine OneBeacon();
  int _sent = 0;
};

}  // namespace pw::sandbox
