// One pointer happening as a device source reports it: a finger, the mouse's left button
// or a scripted finger going down, moving, going up or being cancelled. The device state
// keeps the frame's pointer events in the order they came; the UI routes them to its
// controls right after the input step (ui::PointerInputSystem).
#pragma once

#include <limits>

#include "platform/math/Types.hpp"

namespace pw::platform::input {

enum class PointerPhase {
  Down,
  Move,
  Up,
  /// Let go without a click (the window lost the focus, the system took the finger).
  Cancel,
};

/// The mouse's left button as a pointer; fingers are 0 and up.
inline constexpr int MOUSE_POINTER_ID = -2;
/// With Cancel: every pointer that is down is let go (the window lost the focus).
inline constexpr int ALL_POINTERS = std::numeric_limits<int>::min();

struct PointerEvent {
  /// A finger's id (0 and up), MOUSE_POINTER_ID, or ALL_POINTERS with Cancel.
  int id = 0;
  PointerPhase phase = PointerPhase::Down;
  /// Window pixels, origin at the top left, +y down (as touches count).
  math::Vec2 position{0.0f, 0.0f};
};

}  // namespace pw::platform::input
