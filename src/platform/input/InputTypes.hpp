// The input folder's component types (tilt input), for the runner's registration.
#pragma once

namespace pw::platform::core {
class TypeRegistry;
}

namespace pw::platform::input {

void RegisterInputTypes(core::TypeRegistry& registry);
void UnregisterInputTypes(core::TypeRegistry& registry);

}  // namespace pw::platform::input
