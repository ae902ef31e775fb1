// The fuel tank's two warnings, which the level failure, the HUD's gauges and the sound
// listen to. The tank (FuelController) derives from this class and is the only one that
// raises them; they live here so that every folder can hear them.
#pragma once

#include "events/GameActions.hpp"
#include "platform/core/StaticEvent.hpp"

namespace pw::events {

class FuelEvents {
 public:
  using Event = platform::core::StaticEvent<GameActions::SimpleAction, FuelEvents>;
  /// Fuel fell below the tank's low mark while burning; once until fuel rises again.
  static inline Event OnFuelLowEvent{"OnFuelLowEvent"};
  /// Fuel reached 0 while burning.
  static inline Event OnFuelEmptyEvent{"OnFuelEmptyEvent"};

 protected:
  FuelEvents() = default;
  static void RaiseFuelLow() { OnFuelLowEvent.Raise(); }
  static void RaiseFuelEmpty() { OnFuelEmptyEvent.Raise(); }
};

}  // namespace pw::events
