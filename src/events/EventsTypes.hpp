// The component types of the game's shared vocabulary (the take-off and Play publishers),
// for scenes to name.
#pragma once

namespace pw::platform::core {
class TypeRegistry;
}

namespace pw::events {

/// Adds this folder's component types to the registry; the runner calls it at start-up,
/// first of the game's folders.
void RegisterEventsTypes(platform::core::TypeRegistry& registry);
/// Takes them out again, in the reverse order of the layers.
void UnregisterEventsTypes(platform::core::TypeRegistry& registry);

}  // namespace pw::events
