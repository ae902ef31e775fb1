// An axis-aligned rectangle on the canvas (in reference units) or on the screen (in
// pixels): its lower-left corner and its size, with y up.
#pragma once

#include "platform/math/Types.hpp"

namespace pw::platform::ui {

struct Rect {
  math::Vec2 min{0.0f, 0.0f};
  math::Vec2 size{0.0f, 0.0f};

  math::Vec2 Max() const { return min + size; }
  math::Vec2 Center() const { return min + size * 0.5f; }
  /// Edges count as inside; a rectangle without area contains no point.
  bool Contains(math::Vec2 p) const {
    return size.x > 0.0f && size.y > 0.0f && p.x >= min.x && p.y >= min.y &&
           p.x <= min.x + size.x && p.y <= min.y + size.y;
  }
  Rect Scaled(float factor) const { return Rect{min * factor, size * factor}; }
};

}  // namespace pw::platform::ui
