// The component types of failure, revive, completion and the next level, for scenes to name.
#pragma once

namespace pw::platform::core {
class TypeRegistry;
}

namespace pw::outcome {

/// Adds this folder's component types to the registry; the runner calls it at start-up,
/// after the folders below this one.
void RegisterOutcomeTypes(platform::core::TypeRegistry& registry);
/// Takes them out again, in the reverse order of the layers.
void UnregisterOutcomeTypes(platform::core::TypeRegistry& registry);

}  // namespace pw::outcome
