// PointerRouter: hit testing in drawing order, and the down/up/click/drag sequence.
#include "platform/ui/PointerRouter.hpp"

#include <algorithm>
#include <string>

#include <glm/geometric.hpp>

#include "platform/core/Engine.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/ProcessState.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/CanvasGroup.hpp"
#include "platform/ui/DrawOrder.hpp"
#include "platform/ui/Graphic.hpp"
#include "platform/ui/PointerHandler.hpp"
#include "platform/ui/RectTransform.hpp"

namespace pw::platform::ui {

namespace {

/// The handler as a live, enabled component, or nullptr.
PointerHandler* LiveHandler(const core::Ref<core::Component>& ref) {
  core::Component* c = ref.Get();
  if (c == nullptr || !c->IsActiveAndEnabled()) return nullptr;
  return core::ComponentAs<PointerHandler>(c);
}

/// The nearest enabled handler on the object or above it, stopping at its root canvas.
core::Component* FindHandler(core::SceneObject& object, const Canvas* canvas) {
  // The first enabled handler in component order wins on each object. A disabled one does not end
  // the search, which goes on to the parent.
  for (core::SceneObject* o = &object; o != nullptr; o = o->Parent()) {
    for (const auto& c : o->Components()) {
      if (c->IsActiveAndEnabled() && core::ComponentAs<PointerHandler>(c.get()) != nullptr) {
        return c.get();
      }
    }
    // Checked after the canvas object's own components, so a handler on the canvas itself can
    // still be found.
    if (canvas != nullptr && o == &canvas->Owner()) break;
  }
  return nullptr;
}

PointerEvent MakeEvent(int pointerId, math::Vec2 screen, math::Vec2 last, math::Vec2 press) {
  return PointerEvent{pointerId, screen, screen - last, press};
}

}  // namespace

PointerRouter& PointerRouter::Main() {
  return core::ProcessState::Slot<PointerRouter>();
}

PointerRouter::Hit PointerRouter::HitAt(math::Vec2 screen) const {
  core::Scene* scene = core::SceneManager::ActiveScene();
  if (scene == nullptr) return {};
  const std::vector<Canvas*> canvases = CanvasesBackToFront(*scene);
  std::vector<Graphic*> graphics;
  for (auto canvas = canvases.rbegin(); canvas != canvases.rend(); ++canvas) {
    graphics.clear();
    GraphicsBackToFront(**canvas, graphics);
    // The first graphic to pass the tests ends the search, even with no handler above it: a plain
    // picture over a button keeps the pointer from the button.
    for (auto g = graphics.rbegin(); g != graphics.rend(); ++g) {
      Graphic& graphic = **g;
      if (!graphic.raycastTarget) continue;
      const auto* rect = graphic.GetComponent<RectTransform>();
      if (rect == nullptr || !rect->ContainsScreenPoint(screen.x, screen.y)) continue;
      if (!CanvasGroup::BlocksPointerAt(graphic.Owner())) continue;
      Hit hit{&graphic.Owner(), FindHandler(graphic.Owner(), *canvas)};
      // Interaction is judged at the handler's object, not the graphic's, so a group between the
      // two does not silence the handler. The object stays in the hit, which keeps the pointer
      // from falling through to what lies beneath.
      if (hit.handler != nullptr && !CanvasGroup::InteractableAt(hit.handler->Owner())) {
        hit.handler = nullptr;
      }
      return hit;
    }
  }
  return {};
}

core::SceneObject* PointerRouter::HitObject(float x, float y) const {
  return HitAt({x, y}).object;
}

PointerHandler* PointerRouter::HandlerAt(float x, float y) const {
  return core::ComponentAs<PointerHandler>(HitAt({x, y}).handler);
}

PointerRouter::Press* PointerRouter::FindPress(int pointerId) {
  for (Press& p : _presses) {
    if (p.pointerId == pointerId) return &p;
  }
  return nullptr;
}

const PointerRouter::Press* PointerRouter::FindPress(int pointerId) const {
  for (const Press& p : _presses) {
    if (p.pointerId == pointerId) return &p;
  }
  return nullptr;
}

bool PointerRouter::IsPressed(int pointerId) const {
  return FindPress(pointerId) != nullptr;
}

bool PointerRouter::IsDragging(int pointerId) const {
  const Press* p = FindPress(pointerId);
  return p != nullptr && p->dragging;
}

void PointerRouter::Down(int pointerId, float x, float y) {
  const math::Vec2 screen{x, y};
  if (Press* earlier = FindPress(pointerId)) {
    core::Log::Warning("pointer " + std::to_string(pointerId) +
                       " went down while already down; its earlier press is released");
    // Copied and taken out of the list before any handler runs, since a handler may call the
    // router again and change _presses. Releasing at the last position makes the delta 0.
    const Press old = *earlier;
    std::erase_if(_presses, [&](const Press& p) { return p.pointerId == pointerId; });
    Release(old, old.lastPosition, false);
  }
  const Hit hit = HitAt(screen);
  // Stored even without a handler, so IsPressed holds and the later up finds its press. It is
  // stored before OnPointerDown, so a handler that cancels this pointer finds it too.
  _presses.push_back(Press{pointerId, core::Ref<core::Component>(hit.handler), screen, screen});
  if (auto* handler = core::ComponentAs<PointerHandler>(hit.handler)) {
    handler->OnPointerDown(MakeEvent(pointerId, screen, screen, screen));
  }
}

void PointerRouter::Move(int pointerId, float x, float y) {
  Press* press = FindPress(pointerId);
  if (press == nullptr) return;
  const math::Vec2 screen{x, y};
  // Read before it is overwritten; the event's delta is measured from here.
  const math::Vec2 last = press->lastPosition;
  press->lastPosition = screen;
  bool beginDrag = false;
  // Distance counts from the press point, not the previous move. With a threshold of 8, a press at
  // (100, 100) moved to (105, 100) is no drag yet; at (108, 100) it begins one, with a delta of 3.
  // Moving back does not end it. A negative threshold acts as 0, so the first move begins a drag.
  if (!press->dragging &&
      glm::length(screen - press->pressPosition) >= std::max(dragThresholdPixels, 0.0f)) {
    press->dragging = beginDrag = true;
  }
  const bool dragging = press->dragging;
  // Handlers may press or release pointers: nothing below touches `press`.
  const Press copy = *press;
  PointerHandler* handler = LiveHandler(copy.handler);
  if (handler == nullptr || !dragging) return;
  const PointerEvent event = MakeEvent(pointerId, screen, last, copy.pressPosition);
  if (beginDrag) handler->OnBeginDrag(event);
  // Looked up again because OnBeginDrag may have disabled or destroyed the handler. The first drag
  // carries the same event as the begin-drag.
  if (LiveHandler(copy.handler) == handler) handler->OnDrag(event);
}

void PointerRouter::Up(int pointerId, float x, float y) {
  const Press* found = FindPress(pointerId);
  if (found == nullptr) return;
  const Press press = *found;
  // Removed before Release, so handlers already see IsPressed as false for this pointer.
  std::erase_if(_presses, [&](const Press& p) { return p.pointerId == pointerId; });
  Release(press, {x, y}, true);
}

void PointerRouter::Cancel(int pointerId, float x, float y) {
  const Press* found = FindPress(pointerId);
  if (found == nullptr) return;
  const Press press = *found;
  std::erase_if(_presses, [&](const Press& p) { return p.pointerId == pointerId; });
  Release(press, {x, y}, false);
}

void PointerRouter::CancelAll() {
  std::vector<Press> presses;
  // Swapped out first: a press that a handler starts during these releases goes into the fresh
  // list and is not cancelled.
  presses.swap(_presses);
  for (const Press& p : presses) Release(p, p.lastPosition, false);
}

void PointerRouter::Release(const Press& press, math::Vec2 screen, bool mayClick) {
  const PointerEvent event =
      MakeEvent(press.pointerId, screen, press.lastPosition, press.pressPosition);
  // A handler disabled or destroyed since the down gets none of the closing calls, not even the
  // up.
  PointerHandler* handler = LiveHandler(press.handler);
  if (handler == nullptr) return;
  handler->OnPointerUp(event);
  // The hit test runs after OnPointerUp, so whatever that call moved or hid counts. A drag does
  // not rule out a click: released over the same handler, it gets up, click, then end-drag.
  if (mayClick && LiveHandler(press.handler) == handler &&
      HitAt(screen).handler == press.handler.Get()) {
    // Noted before the call, because OnPointerClick may destroy the handler.
    _lastClicked = &press.handler->Owner();
    handler->OnPointerClick(event);
  }
  if (press.dragging && LiveHandler(press.handler) == handler) handler->OnEndDrag(event);
}

core::SceneObject* PointerRouter::ClickObject(core::SceneObject& object) {
  if (!object.ActiveInHierarchy() || object.IsDestroying()) {
    core::Log::Warning("cannot click '" + object.Path() + "': the object is inactive");
    return nullptr;
  }
  const auto* rect = object.GetComponent<RectTransform>();
  if (rect == nullptr) {
    core::Log::Warning("cannot click '" + object.Path() + "': it has no RectTransform");
    return nullptr;
  }
  const math::Vec2 centre = rect->ScreenRect().Center();
  // Clears what an earlier pointer click left behind. Calls are delivered at once, so after Up
  // this holds this click's receiver, which may be a parent of the object or something lying over
  // it.
  _lastClicked = nullptr;
  Down(SCRIPT_POINTER_ID, centre.x, centre.y);
  Up(SCRIPT_POINTER_ID, centre.x, centre.y);
  core::SceneObject* clicked = _lastClicked;
  _lastClicked = nullptr;
  return clicked;
}

}  // namespace pw::platform::ui
