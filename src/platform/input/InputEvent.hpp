// One write of the devices' state, as a device source made it (a key went down, the mouse
// moved, a finger lifted): what a replay keeps of a run's input, and plays back in the
// same order through DeviceInput::Apply to the same state.
#pragma once

#include <string>

#include "platform/input/Gamepad.hpp"
#include "platform/input/PointerEvent.hpp"
#include "platform/input/TouchPoint.hpp"

namespace pw::platform::input {

struct InputEvent {
  enum class Kind {
    Key,             // key, down
    MouseMove,       // x, y, dx (z), dy (w)
    MouseButton,     // id (the button), down
    Wheel,           // x, y
    Touch,           // id, x, y, touchPhase
    Pointer,         // id, pointerPhase, x, y
    CancelPointers,  //
    Acceleration,    // x, y, z
    PadConnected,    // pad, down (connected)
    PadAxis,         // pad, axis, x (the value)
    PadButton,       // pad, button, down
  };
  Kind kind = Kind::Key;
  std::string key{};
  int id = 0;
  int pad = 0;
  bool down = false;
  float x = 0, y = 0, z = 0, w = 0;
  TouchPhase touchPhase = TouchPhase::Began;
  PointerPhase pointerPhase = PointerPhase::Down;
  GamepadAxis axis = GamepadAxis::LeftX;
  GamepadButton button = GamepadButton::A;
};

}  // namespace pw::platform::input
