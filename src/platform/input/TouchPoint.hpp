// One finger on the screen, as the device layer reports it for the current frame.
#pragma once

#include "platform/math/Types.hpp"

namespace pw::platform::input {

enum class TouchPhase {
  /// Touched down this frame.
  Began,
  /// Moved this frame.
  Moved,
  /// Down and still this frame.
  Stationary,
  /// Lifted this frame; gone the next frame.
  Ended,
  /// Taken away by the system this frame (a call, a gesture); gone the next frame.
  Canceled,
};

struct TouchPoint {
  /// Stays the same from Began to Ended for one finger.
  int id = 0;
  /// Screen pixels, origin at the top left, +y down.
  math::Vec2 position{0.0f, 0.0f};
  /// Movement this frame, screen pixels.
  math::Vec2 delta{0.0f, 0.0f};
  TouchPhase phase = TouchPhase::Began;
};

}  // namespace pw::platform::input
