// Registering this folder's component types.
#include "flight/FlightTypes.hpp"

#include "flight/AeroplaneController.hpp"
#include "flight/AeroplanePropellerAnimator.hpp"
#include "flight/AirplaneTrails.hpp"
#include "flight/AirplaneUserControl.hpp"
#include "flight/CrashController.hpp"
#include "flight/FOVController.hpp"
#include "flight/SimplePropellerAnimator.hpp"
#include "platform/core/TypeRegistry.hpp"

namespace pw::flight {

namespace {
using Types = platform::core::TypeList<AeroplaneController, AeroplanePropellerAnimator,
                                       AirplaneTrails, AirplaneUserControl, CrashController,
                                       FOVController, SimplePropellerAnimator>;
}

void RegisterFlightTypes(platform::core::TypeRegistry& registry) {
  registry.Add(Types{});
}

void UnregisterFlightTypes(platform::core::TypeRegistry& registry) {
  registry.Remove(Types{});
}

}  // namespace pw::flight
