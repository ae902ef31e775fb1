// Every component type of the game, platform and game folders, in the order of the layers.
#pragma once

namespace pw::platform::core {
class TypeRegistry;
}

namespace pw::play {

/// Adds the platform's types, then each game folder's, lower folders first. Called once
/// at start-up, before the first scene loads (by the program, the tests and benchmarks).
void RegisterGameTypes(platform::core::TypeRegistry& registry);
/// Takes them all out again, in the reverse order.
void UnregisterGameTypes(platform::core::TypeRegistry& registry);

}  // namespace pw::play
