// Turns raw pointer positions into the calls of the UI controls: finds the topmost
// element under a point (see DrawOrder), skips graphics that do not take the pointer or
// sit in a canvas group that lets it through, and sends down, up, click and drag calls
// to the nearest enabled PointerHandler on that element or above it (up to its canvas).
// An element in a group that is not interactable still stops the pointer, but its
// handlers hear nothing.
//
// The frame's pointer events reach Main() right after the input step, through
// PointerInputSystem; scripted play, the autopilot and the pause keys click objects
// through it; calls are delivered at once. Positions are screen pixels from the
// lower-left corner, y up. Pointers are told apart by id, so
// several fingers can press at once. It works on the active scene and needs no window.
// Main thread only.
#pragma once

#include <vector>

#include "platform/core/Component.hpp"
#include "platform/core/Object.hpp"
#include "platform/math/Types.hpp"
#include "platform/ui/PointerEvent.hpp"

namespace pw::platform::ui {

class PointerHandler;

class PointerRouter {
 public:
  /// The pointer id of ClickObject (and of scripted play).
  static constexpr int SCRIPT_POINTER_ID = -1;
  /// How far, in pixels, a pressed pointer moves before it counts as a drag.
  static constexpr float DEFAULT_DRAG_THRESHOLD_PIXELS = 8.0f;

  /// The game's router: the window and scripted play share it.
  static PointerRouter& Main();

  float dragThresholdPixels = DEFAULT_DRAG_THRESHOLD_PIXELS;

  /// A pointer goes down. A second down of a pressed pointer logs a line and first
  /// releases the earlier press (no click).
  void Down(int pointerId, float x, float y);
  /// A pointer moves; only pressed pointers are followed (hovering comes later).
  void Move(int pointerId, float x, float y);
  /// A pointer comes up. An up with no down before it is ignored.
  void Up(int pointerId, float x, float y);
  /// Releases a pressed pointer without a click (the system took the finger). One that is
  /// not pressed is ignored.
  void Cancel(int pointerId, float x, float y);
  /// Releases every pressed pointer without clicks (the window lost the focus).
  void CancelAll();

  /// A down and an up at the centre of the object's screen rectangle, through the same
  /// path as the player's pointer: whatever is on top there takes it. Returns the object
  /// of the handler that got the click, or nullptr. An inactive object, or one with no
  /// RectTransform, logs a line and is not clicked.
  core::SceneObject* ClickObject(core::SceneObject& object);

  /// The object of the topmost graphic under the point that takes the pointer, or nullptr.
  core::SceneObject* HitObject(float x, float y) const;
  /// The handler a down at the point would reach, or nullptr.
  PointerHandler* HandlerAt(float x, float y) const;
  bool IsPressed(int pointerId) const;
  /// Whether this pointer is dragging.
  bool IsDragging(int pointerId) const;

 private:
  struct Press {
    int pointerId = 0;
    core::Ref<core::Component> handler;  // the handler that took the down, if any
    math::Vec2 pressPosition{0.0f, 0.0f};
    math::Vec2 lastPosition{0.0f, 0.0f};
    bool dragging = false;
  };
  struct Hit {
    core::SceneObject* object = nullptr;
    core::Component* handler = nullptr;
  };

  Hit HitAt(math::Vec2 screen) const;
  Press* FindPress(int pointerId);
  const Press* FindPress(int pointerId) const;
  /// Ends a press that has been taken out of the list: up, click when asked, end-drag.
  void Release(const Press& press, math::Vec2 screen, bool mayClick);

  std::vector<Press> _presses;
  core::SceneObject* _lastClicked = nullptr;
};

}  // namespace pw::platform::ui
