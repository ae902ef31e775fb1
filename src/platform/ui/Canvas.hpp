// The root of a screen-space UI: its children are laid out in reference units (a
// 1920x1080 design by default) and the whole canvas is scaled to the screen. The scale
// matches the smaller of the width and height ratios, so the reference area always fits
// on the screen and the other direction gains room (a 4:3 screen shows a taller canvas,
// an ultra-wide one a wider canvas). Canvases are drawn and hit in sortOrder, higher on
// top. A Canvas below another Canvas is laid out and drawn as part of the outer one.
// Main thread only.
#pragma once

#include "platform/core/TypeRegistry.hpp"
#include "platform/math/Types.hpp"
#include "platform/ui/Rect.hpp"

namespace pw::platform::ui {

class Canvas : public core::Component {
  PW_COMPONENT(Canvas)
 public:
  static constexpr int DEFAULT_SCREEN_WIDTH = 1920;
  static constexpr int DEFAULT_SCREEN_HEIGHT = 1080;

  /// The size the UI was designed for, in reference units. A value of 0 or less leaves
  /// the other direction alone to set the scale (both: the scale is 1).
  float referenceWidth = 1920.0f;
  float referenceHeight = 1080.0f;
  /// Higher draws later and takes the pointer first; equal orders go by scene order.
  int sortOrder = 0;

  /// The drawable size in pixels; the window sets it at start-up and on each resize,
  /// before the frame's pointer events. Sizes below 1 are refused with a log line. Kept
  /// in the process state: each engine starts at the default size.
  static void SetScreenSize(int width, int height);
  static int ScreenWidth();
  static int ScreenHeight();
  static math::Vec2 ScreenSize();
  /// A window position (pixels, y down from the top, as device touches and pointer events
  /// count) as a screen point (pixels, y up from the bottom, as the UI counts): the one
  /// place the two are turned round.
  static math::Vec2 ScreenPointOfWindow(math::Vec2 window);

  /// Screen pixels per reference unit.
  float ScaleFactor() const;
  /// The whole screen in reference units (at least the reference size in one direction).
  math::Vec2 Size() const;
  /// Whether no Canvas sits above this one (only root canvases scale and sort).
  bool IsRoot() const;
  /// The outermost Canvas on this object or above it, or nullptr.
  static Canvas* RootOf(const core::SceneObject& object);

  static void Describe(core::TypeBuilder<Canvas>& t) {
    t.Field("referenceWidth", &Canvas::referenceWidth)
        .Field("referenceHeight", &Canvas::referenceHeight)
        .Field("sortOrder", &Canvas::sortOrder);
  }
};

}  // namespace pw::platform::ui
