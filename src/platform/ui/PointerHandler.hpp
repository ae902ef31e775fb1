// The calls a UI component takes from the pointer, mixed into the component's class
// (Button, Toggle, Slider, the touch stick). PointerRouter sends them to the nearest
// enabled handler on the element under the pointer or above it, during the frame's
// input phase (before fixed steps and per-frame calls). Each call does nothing unless
// the component overrides it.
//
// For one pointer the calls come as: down; then, once it has moved past the drag
// threshold, begin-drag and a drag per move; then up, a click if it comes up over the
// same handler that took the down, and end-drag if it was dragging. Up, drags and
// end-drag go to the handler that took the down, wherever the pointer is by then.
#pragma once

#include "platform/ui/PointerEvent.hpp"

namespace pw::platform::ui {

class PointerHandler {
 public:
  virtual ~PointerHandler() = default;
  virtual void OnPointerDown(const PointerEvent& /*event*/) {}
  virtual void OnPointerUp(const PointerEvent& /*event*/) {}
  virtual void OnPointerClick(const PointerEvent& /*event*/) {}
  virtual void OnBeginDrag(const PointerEvent& /*event*/) {}
  virtual void OnDrag(const PointerEvent& /*event*/) {}
  virtual void OnEndDrag(const PointerEvent& /*event*/) {}
};

}  // namespace pw::platform::ui
