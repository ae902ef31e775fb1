// RectTransform: placing an element in its parent's rectangle, through the chain up to
// the canvas, and on to screen pixels.
#include "platform/ui/RectTransform.hpp"

#include <glm/common.hpp>

#include "platform/ui/Canvas.hpp"

namespace pw::platform::ui {

// Works out frames by recursion: Place asks ParentPlacement, which calls Place on the nearest
// RectTransform above, until the root canvas or the end of the chain supplies a frame with origin
// 0 and scale 1. The rectangle queries derive their answer from that frame and keep nothing
// between calls. Screen results are canvas results times the canvas's ScaleFactor, and
// PlacePivotAtScreenPoint runs the same sum backwards.
PW_DEFINE_COMPONENT(RectTransform)

RectTransform* RectTransform::ParentRect() const {
  for (const core::SceneObject* o = Owner().Parent(); o != nullptr; o = o->Parent()) {
    if (auto* rect = o->GetComponent<RectTransform>()) return rect;
    // A canvas without a RectTransform spans the screen: the chain ends there.
    if (o->GetComponent<Canvas>() != nullptr) return nullptr;
  }
  return nullptr;
}

Canvas* RectTransform::RootCanvas() const {
  return Canvas::RootOf(Owner());
}

RectTransform::Placement RectTransform::ParentPlacement() const {
  const Canvas* canvas = RootCanvas();
  const math::Vec2 canvasSize = canvas != nullptr ? canvas->Size() : Canvas::ScreenSize();
  const RectTransform* parentRect = ParentRect();
  return parentRect != nullptr ? parentRect->Place()
                               : Placement{{0.0f, 0.0f}, {1.0f, 1.0f}, Rect{{0, 0}, canvasSize}};
}

RectTransform::Placement RectTransform::Place() const {
  const Canvas* canvas = RootCanvas();
  // The root canvas's own anchors, pivot and scale are ignored; this also ends the recursion.
  if (canvas != nullptr && &canvas->Owner() == &Owner()) {
    return Placement{{0.0f, 0.0f}, {1.0f, 1.0f}, Rect{{0.0f, 0.0f}, canvas->Size()}};
  }
  const Placement parent = ParentPlacement();

  const math::Vec2 spanMin = parent.local.min + parent.local.size * anchorMin;
  const math::Vec2 spanMax = parent.local.min + parent.local.size * anchorMax;
  // A sizeDelta more negative than the span gives size 0, not an inverted rectangle. With a parent
  // 200 wide, anchors 0 and 1 and sizeDelta -20, the width is 180.
  const math::Vec2 size = glm::max(spanMax - spanMin + sizeDelta, math::Vec2{0.0f, 0.0f});
  // Measured along the anchored span, not the final size, so sizeDelta never moves the pivot.
  const math::Vec2 pivotInParent = spanMin + (spanMax - spanMin) * pivot + anchoredPosition;
  const math::Vec3& scale = GetTransform().LocalScale();

  Placement own;
  // Only the parent's scale moves the pivot; the element's own scale acts on its rectangle and its
  // children.
  own.origin = parent.origin + parent.scale * pivotInParent;
  own.scale = parent.scale * math::Vec2{scale.x, scale.y};
  own.local = Rect{-size * pivot, size};
  return own;
}

Rect RectTransform::LocalRect() const {
  return Place().local;
}

Rect RectTransform::CanvasRect() const {
  const Placement p = Place();
  // A negative scale mirrors the rectangle; keep min at the lower left.
  const math::Vec2 a = p.origin + p.scale * p.local.min;
  // With origin 200, scale -1 and local x 0..100, a is 200 and b is 100, giving min 100 and width
  // 100.
  const math::Vec2 b = p.origin + p.scale * p.local.Max();
  return Rect{glm::min(a, b), glm::abs(b - a)};
}

Rect RectTransform::ScreenRect() const {
  const Canvas* canvas = RootCanvas();
  return CanvasRect().Scaled(canvas != nullptr ? canvas->ScaleFactor() : 1.0f);
}

bool RectTransform::ContainsScreenPoint(float x, float y) const {
  return ScreenRect().Contains({x, y});
}

math::Vec2 RectTransform::PivotScreenPosition() const {
  const Canvas* canvas = RootCanvas();
  return Place().origin * (canvas != nullptr ? canvas->ScaleFactor() : 1.0f);
}

void RectTransform::PlacePivotAtScreenPoint(math::Vec2 screen) {
  const Canvas* canvas = RootCanvas();
  if (canvas != nullptr && &canvas->Owner() == &Owner()) return;  // the canvas is the screen
  const float canvasScale = canvas != nullptr ? canvas->ScaleFactor() : 1.0f;
  const Placement parent = ParentPlacement();
  // Each of these is a divisor below.
  if (canvasScale == 0.0f || parent.scale.x == 0.0f || parent.scale.y == 0.0f) return;
  // The pivot sits at parent.origin + parent.scale * (span's pivot point + anchoredPosition).
  const math::Vec2 spanMin = parent.local.min + parent.local.size * anchorMin;
  const math::Vec2 spanMax = parent.local.min + parent.local.size * anchorMax;
  const math::Vec2 anchored = spanMin + (spanMax - spanMin) * pivot;
  // For screen 300, canvas scale 2, parent origin 100, parent scale 0.5 and anchored 20: 150 - 100
  // = 50, over 0.5 is 100, less 20 gives 80.
  anchoredPosition = (screen / canvasScale - parent.origin) / parent.scale - anchored;
}

}  // namespace pw::platform::ui
