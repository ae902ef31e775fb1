// The platform's component types, registered in the order of its layers.
#pragma once

namespace pw::platform::core {
class TypeRegistry;
}

namespace pw::platform::app {

/// Adds every platform folder's component types (physics, canvas, render, audio, rigs),
/// lowest layer first. The runner calls it once at start-up, before the game's own.
void RegisterPlatformTypes(core::TypeRegistry& registry);
/// Takes them out again, highest layer first.
void UnregisterPlatformTypes(core::TypeRegistry& registry);

}  // namespace pw::platform::app
