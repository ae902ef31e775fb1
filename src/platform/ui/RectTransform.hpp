// Where a UI element sits: a rectangle placed inside its parent's rectangle by anchors,
// a pivot, an offset and a size change, in reference units with y up. The parent is the
// nearest object above with a RectTransform; the Canvas's own rectangle (and that of an
// element with no RectTransform between it and the Canvas) is the whole screen.
//
// Anchors are fractions (0..1) of the parent rectangle: equal anchors pin a point, apart
// they stretch the element with the parent. sizeDelta is the size added to the anchored
// span (the size itself when the anchors are equal); anchoredPosition moves the pivot
// from its anchored place. The object's transform scale (x, y) scales the element and
// everything below it about the pivot; its position and rotation play no part in layout.
// Objects without a RectTransform are skipped by the chain. Rects are worked out on
// demand, so they follow a resize at once. Main thread only.
#pragma once

#include "platform/core/TypeRegistry.hpp"
#include "platform/math/Types.hpp"
#include "platform/ui/Rect.hpp"

namespace pw::platform::ui {

class Canvas;

class RectTransform : public core::Component {
  PW_COMPONENT(RectTransform)
 public:
  math::Vec2 anchorMin{0.5f, 0.5f};
  math::Vec2 anchorMax{0.5f, 0.5f};
  /// The point of the rectangle that anchoredPosition places and scale turns about.
  math::Vec2 pivot{0.5f, 0.5f};
  math::Vec2 anchoredPosition{0.0f, 0.0f};
  math::Vec2 sizeDelta{100.0f, 100.0f};

  /// The nearest RectTransform above, or nullptr when the parent is the whole canvas.
  RectTransform* ParentRect() const;
  /// The outermost Canvas on this object or above it, or nullptr (then reference units are
  /// screen pixels).
  Canvas* RootCanvas() const;

  /// The rectangle before any scale, relative to the pivot, in reference units (for the
  /// Canvas's own RectTransform: the whole canvas from its lower-left corner).
  Rect LocalRect() const;
  /// Where the element is drawn on the canvas, in reference units, scales applied.
  Rect CanvasRect() const;
  /// Where the element is drawn on the screen, in pixels from the lower-left corner.
  Rect ScreenRect() const;
  /// x and y in screen pixels from the lower-left corner (the window turns its top-left
  /// mouse positions round with y = height - mouseY).
  bool ContainsScreenPoint(float x, float y) const;

  /// Where the pivot is drawn on the screen, in pixels from the lower-left corner.
  math::Vec2 PivotScreenPosition() const;
  /// Moves the element (through anchoredPosition) so that its pivot is drawn at this
  /// screen point, in pixels from the lower-left corner, whatever its parents and the
  /// canvas scale: a touch stick's base appearing under the finger. Device touches count
  /// y from the top: Canvas::ScreenPointOfWindow turns them round first. A parent scaled
  /// to 0 leaves it where it is.
  void PlacePivotAtScreenPoint(math::Vec2 screen);

  static void Describe(core::TypeBuilder<RectTransform>& t) {
    t.Field("anchorMin", &RectTransform::anchorMin)
        .Field("anchorMax", &RectTransform::anchorMax)
        .Field("pivot", &RectTransform::pivot)
        .Field("anchoredPosition", &RectTransform::anchoredPosition)
        .Field("sizeDelta", &RectTransform::sizeDelta);
  }

 private:
  /// This element's frame: canvas point = origin + scale * local point.
  struct Placement {
    math::Vec2 origin{0.0f, 0.0f};
    math::Vec2 scale{1.0f, 1.0f};
    Rect local;
  };
  Placement Place() const;
  /// The parent's frame, and the size of this element's span inside it.
  Placement ParentPlacement() const;
};

}  // namespace pw::platform::ui
