// The alpha tween every menu and HUD panel fades with. A fade changes a canvas group's
// alpha once a frame by speed x the real seconds since its previous step, so it runs at
// full speed while the game is paused or slowed down; the group holds its alpha to 0..1,
// so a finished fade rests exactly at 0 or 1. Two fades on one group (one in, one out)
// both run and each adds its own change. Main thread only.
#pragma once

#include <functional>

#include "platform/core/Object.hpp"
#include "platform/core/Routine.hpp"

namespace pw::platform::core {
class Component;
}
namespace pw::platform::ui {
class CanvasGroup;
}

namespace pw::ui {

class Fader {
 public:
  using Callback = std::function<void()>;

  /// A fade that has not started yet: start it on a component. It goes on while the
  /// alpha is below 1 (fadeIn) or above 0 (fade out), then calls onComplete, if set, and
  /// ends; a fade that starts at its end value ends at once and still calls it. Stopped
  /// early (its owner stopped or deactivated), or with its group gone, it leaves the
  /// alpha where it is and skips onComplete. speed is alpha per second of real time.
  static platform::core::Routine FadeAlpha(platform::core::Ref<platform::ui::CanvasGroup> group,
                                           bool fadeIn, float speed, Callback onComplete = {});

  /// Starts the fade on container, which then owns it, when the group's object is active
  /// (its own flag); otherwise nothing happens at all and onComplete is never called.
  static void FadeAlpha(platform::core::Component& container, platform::ui::CanvasGroup* group,
                        bool fadeIn, float speed, Callback onComplete = {});
};

}  // namespace pw::ui
