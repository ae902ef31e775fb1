// The UI's pointer step. Right after the input step of each frame it takes the frame's
// pointer events from the device state (fingers, the mouse's left button, cancels), in
// the order the device sources wrote them, and routes them to the pointer router, so a
// tap or a click presses its button in the frame it happened, before the frame's physics
// and per-frame calls. The devices count window pixels from the top, the router screen
// pixels from the bottom: it turns one into the other with Canvas::ScreenPointOfWindow, the
// one place that does (the touch stick reads its finger through it too).
//
// Scripted clicks on named objects wait here for their place among the frame's pointer
// events, so a click lands in order with the taps around it and sees what they did.
// Add it to the engine right after the input system. Main thread only.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/core/Engine.hpp"

namespace pw::platform::ui {

class PointerRouter;

class PointerInputSystem : public core::EngineSystem {
 public:
  /// Routes the pointer events of this process's devices to this router.
  explicit PointerInputSystem(PointerRouter& router);

  /// Runs the action in this frame's routing, right after the pointer events the devices
  /// hold now. For device sources, during their poll (scripted play's clicks).
  void RunInOrder(std::function<void()> action);

  void BeforeFrame(core::Scene& scene) override;

 private:
  struct Waiting {
    std::size_t afterEvents;
    std::function<void()> action;
  };

  PointerRouter& _router;
  std::vector<Waiting> _waiting;
  std::int64_t _lastFrame = -1;
};

}  // namespace pw::platform::ui
