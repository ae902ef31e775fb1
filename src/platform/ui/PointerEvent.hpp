// One pointer happening (a mouse button, a finger, a scripted click) as the UI controls
// receive it. Positions are screen pixels from the lower-left corner, y up.
#pragma once

#include "platform/math/Types.hpp"

namespace pw::platform::ui {

struct PointerEvent {
  /// The window's id for the mouse or finger; PointerRouter::SCRIPT_POINTER_ID for
  /// scripted clicks.
  int pointerId = 0;
  math::Vec2 screenPosition{0.0f, 0.0f};
  /// Pixels moved since this pointer's previous event (0 on the down).
  math::Vec2 delta{0.0f, 0.0f};
  /// Where this pointer went down (a touch stick's centre).
  math::Vec2 pressPosition{0.0f, 0.0f};
};

}  // namespace pw::platform::ui
