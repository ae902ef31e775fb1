// Registering this folder's component types.
#include "services/ServicesTypes.hpp"

#include "services/InAppReview.hpp"
#include "services/Notification.hpp"
#include "services/ShareButton.hpp"
#include "services/Tap.hpp"

namespace pw::services {

namespace {
using Types = platform::core::TypeList<InAppReview, Notification, ShareButton, Tap>;
}

void RegisterServicesTypes(platform::core::TypeRegistry& registry) {
  // The list is passed as an empty value; only its type tells the registry which classes to add.
  registry.Add(Types{});
}

void UnregisterServicesTypes(platform::core::TypeRegistry& registry) {
  // Takes the same Types as above, so both calls stay in step.
  registry.Remove(Types{});
}

}  // namespace pw::services
