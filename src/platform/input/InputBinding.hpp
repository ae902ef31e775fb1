// One binding: a device source that feeds a named axis or a named button of the virtual
// input layer. The file format that describes them is at the top of InputBindings.hpp.
#pragma once

#include <string>
#include <vector>

#include "platform/input/Gamepad.hpp"

namespace pw::platform::input {

class DeviceInput;

enum class BindingSource { Keys, Mouse, GamepadAxis, GamepadButtons };

/// What a mouse binding of an axis reads.
enum class MouseMotion { X, Y, Wheel };

/// What a button binding gives in one frame.
struct ButtonSample {
  bool held = false;
  /// Went down during this frame, even if it was released again before the frame began.
  bool pressed = false;
};

struct InputBinding {
  /// The axis or button it feeds.
  std::string name;
  /// Feeds a button (held or not) rather than an axis (a value).
  bool isButton = false;
  BindingSource source = BindingSource::Keys;

  /// Keys: an axis reads -1 while a negative key is held, +1 while a positive one is,
  /// 0 with none or both. A button is held while any of positiveKeys is.
  std::vector<std::string> negativeKeys;
  std::vector<std::string> positiveKeys;
  /// Gamepad buttons, read like keys on every connected pad.
  std::vector<GamepadButton> negativeButtons;
  std::vector<GamepadButton> positiveButtons;
  /// Mouse: an axis reads the frame's movement (pixels) or wheel turn (notches) times
  /// scale, not clamped; a button is held while any of these mouse buttons is.
  MouseMotion mouseMotion = MouseMotion::Y;
  std::vector<int> mouseButtons;
  /// Gamepad axis: the connected pad that gives the largest value after the dead zone.
  /// A button is held while the value is above threshold.
  GamepadAxis gamepadAxis = GamepadAxis::LeftX;

  float scale = 1.0f;
  /// Values nearer 0 than this read 0; the rest is stretched back to the full range.
  float deadZone = 0.0f;
  float threshold = 0.5f;
  bool invert = false;

  /// The axis value this frame: clamped to -1..1 except for mouse movement.
  float ReadAxis(const DeviceInput& device) const;
  ButtonSample ReadButton(const DeviceInput& device) const;
};

/// 0 within the dead zone; outside it, the distance past the dead zone stretched so that
/// full deflection still reads 1.
float ApplyDeadZone(float value, float deadZone);

}  // namespace pw::platform::input
