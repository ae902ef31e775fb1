// The frame's pointer events to the pointer router, and the one flip of y between them.
#include "platform/ui/PointerInputSystem.hpp"

#include <string>

#include "platform/core/Log.hpp"
#include "platform/core/Time.hpp"
#include "platform/input/DeviceInput.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/PointerRouter.hpp"

namespace pw::platform::ui {

namespace {

void Route(PointerRouter& router, const input::PointerEvent& event) {
  // Window pixels, y down from the top, to the router's screen pixels, y up.
  const math::Vec2 at = Canvas::ScreenPointOfWindow(event.position);
  switch (event.phase) {
    case input::PointerPhase::Down:
      router.Down(event.id, at.x, at.y);
      break;
    case input::PointerPhase::Move:
      router.Move(event.id, at.x, at.y);
      break;
    case input::PointerPhase::Up:
      router.Up(event.id, at.x, at.y);
      break;
    case input::PointerPhase::Cancel:
      if (event.id == input::ALL_POINTERS) {
        router.CancelAll();
      } else {
        router.Cancel(event.id, at.x, at.y);
      }
      break;
  }
}

}  // namespace

PointerInputSystem::PointerInputSystem(PointerRouter& router) : _router(router) {}

void PointerInputSystem::RunInOrder(std::function<void()> action) {
  _waiting.push_back({input::DeviceInput::Current().PointerEvents().size(), std::move(action)});
}

void PointerInputSystem::BeforeFrame(core::Scene& /*scene*/) {
  // A second pass in one frame would press every button twice.
  const std::int64_t frame = core::Time::FrameCount();
  if (frame == _lastFrame) {
    core::Log::Warning("the UI's pointer step ran twice in frame " + std::to_string(frame) +
                       "; is it added to the engine twice?");
    return;
  }
  _lastFrame = frame;

  // Copies, so a handler that clicks or writes the devices cannot move them under the loop.
  const std::vector<input::PointerEvent> events = input::DeviceInput::Current().PointerEvents();
  std::vector<Waiting> waiting;
  waiting.swap(_waiting);
  std::size_t next = 0;
  for (std::size_t i = 0; i <= events.size(); ++i) {
    while (next < waiting.size() && waiting[next].afterEvents <= i) waiting[next++].action();
    if (i < events.size()) Route(_router, events[i]);
  }
}

}  // namespace pw::platform::ui
