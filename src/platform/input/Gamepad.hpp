// Gamepad axes and buttons, and their names in bindings files ("Left X", "Right Trigger",
// "A", "Left Shoulder", "DPad Up"; compared without regard to case).
//
// Sticks read -1..1: x is +1 pushed right, y is +1 pushed forward (away from the player),
// so a stick pushed forward reads like the W key. SDL reports y the other way round; the
// windowed back end flips it. Triggers read 0 (released) to 1 (fully pulled).
#pragma once

#include <optional>
#include <string_view>

namespace pw::platform::input {

enum class GamepadAxis { LeftX, LeftY, RightX, RightY, LeftTrigger, RightTrigger };
inline constexpr int GAMEPAD_AXIS_COUNT = 6;

/// Face buttons by their position on an Xbox-style pad (A at the bottom).
enum class GamepadButton {
  A,
  B,
  X,
  Y,
  Back,
  Guide,
  Start,
  LeftStick,
  RightStick,
  LeftShoulder,
  RightShoulder,
  DPadUp,
  DPadDown,
  DPadLeft,
  DPadRight,
};
inline constexpr int GAMEPAD_BUTTON_COUNT = 15;

std::string_view GamepadAxisName(GamepadAxis axis);
std::optional<GamepadAxis> GamepadAxisFromName(std::string_view name);
/// Whether the axis is a trigger (0..1) rather than a stick axis (-1..1).
constexpr bool IsTrigger(GamepadAxis axis) {
  return axis == GamepadAxis::LeftTrigger || axis == GamepadAxis::RightTrigger;
}

std::string_view GamepadButtonName(GamepadButton button);
std::optional<GamepadButton> GamepadButtonFromName(std::string_view name);

/// The names, comma-separated, for messages about a bad name.
std::string_view GamepadAxisNames();
std::string_view GamepadButtonNames();

}  // namespace pw::platform::input
