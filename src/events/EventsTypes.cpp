// Registering this folder's component types.
#include "events/EventsTypes.hpp"

#include "events/TakeOffPublisher.hpp"
#include "events/UIEventsPublisher.hpp"
#include "platform/core/TypeRegistry.hpp"

namespace pw::events {

namespace {
using Types = platform::core::TypeList<TakeOffPublisher, UIEventsPublisher>;
}

void RegisterEventsTypes(platform::core::TypeRegistry& registry) {
  // Add and Remove take the same Types list, so a component type entered there is both registered
  // at start-up and taken out again.
  registry.Add(Types{});
}

void UnregisterEventsTypes(platform::core::TypeRegistry& registry) {
  registry.Remove(Types{});
}

}  // namespace pw::events
