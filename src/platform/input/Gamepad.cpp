// Names of the gamepad axes and buttons.
#include "platform/input/Gamepad.hpp"

#include "platform/input/detail/NameCompare.hpp"

namespace pw::platform::input {
namespace {

// Translates gamepad axes and buttons to their names and back. Both directions use the same two
// tables, whose positions are the enum values: a name is fetched by casting the enum to an index,
// and a search casts the matching index back. Each table must therefore keep the order of its enum
// in Gamepad.hpp, or names would silently go to the wrong input.
constexpr std::string_view AXIS_NAMES[GAMEPAD_AXIS_COUNT] = {
    "Left X", "Left Y", "Right X", "Right Y", "Left Trigger", "Right Trigger",
};

constexpr std::string_view BUTTON_NAMES[GAMEPAD_BUTTON_COUNT] = {
    "A",
    "B",
    "X",
    "Y",
    "Back",
    "Guide",
    "Start",
    "Left Stick",
    "Right Stick",
    "Left Shoulder",
    "Right Shoulder",
    "DPad Up",
    "DPad Down",
    "DPad Left",
    "DPad Right",
};

}  // namespace

std::string_view GamepadAxisName(GamepadAxis axis) {
  return AXIS_NAMES[static_cast<int>(axis)];
}

// Goes through the table from the start; an unknown name gives nullopt, which the bindings reader
// reports as a bad entry.
std::optional<GamepadAxis> GamepadAxisFromName(std::string_view name) {
  for (int i = 0; i < GAMEPAD_AXIS_COUNT; ++i) {
    if (detail::EqualsIgnoringCase(name, AXIS_NAMES[i])) return static_cast<GamepadAxis>(i);
  }
  return std::nullopt;
}

std::string_view GamepadButtonName(GamepadButton button) {
  return BUTTON_NAMES[static_cast<int>(button)];
}

std::optional<GamepadButton> GamepadButtonFromName(std::string_view name) {
  for (int i = 0; i < GAMEPAD_BUTTON_COUNT; ++i) {
    if (detail::EqualsIgnoringCase(name, BUTTON_NAMES[i])) return static_cast<GamepadButton>(i);
  }
  return std::nullopt;
}

// Written out separately from AXIS_NAMES, so a renamed axis has to be changed in both places.
std::string_view GamepadAxisNames() {
  return "Left X, Left Y, Right X, Right Y, Left Trigger, Right Trigger";
}

std::string_view GamepadButtonNames() {
  return "A, B, X, Y, Back, Guide, Start, Left Stick, Right Stick, Left Shoulder, "
         "Right Shoulder, DPad Up, DPad Down, DPad Left, DPad Right";
}

}  // namespace pw::platform::input
