// Registering this folder's component types.
#pragma once

#include "platform/core/TypeRegistry.hpp"

namespace pw::services {

void RegisterServicesTypes(platform::core::TypeRegistry& registry);
void UnregisterServicesTypes(platform::core::TypeRegistry& registry);

}  // namespace pw::services
