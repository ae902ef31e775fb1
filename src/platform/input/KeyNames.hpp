// Key names. A key is named as SDL names it (SDL_GetKeyName): "A", "7", "Left", "Space",
// "Left Shift", "Escape", "F11", "Keypad 4", "'"... The windowed back end passes these
// names on as they come, so nothing in the game depends on SDL's key codes. Names compare
// without regard to the case of ASCII letters ("space" is "Space").
#pragma once

#include <string_view>

namespace pw::platform::input {

/// Whether two key names name the same key.
bool SameKeyName(std::string_view a, std::string_view b);

/// Whether SDL can give this name to a key: one character (a character key of any
/// keyboard layout, "A", "1", "-", "É") or one of SDL's names of the other keys. Bindings
/// files are checked with it, so a misspelt key is reported instead of never firing.
bool IsKeyName(std::string_view name);

}  // namespace pw::platform::input
