// Swaps one panel for another: the panel being left fades out and is switched off, the
// panel being opened fades in and takes clicks at once. Both fades run in real time on
// this component, so a swap works while the game is paused; with speed 1 it takes one
// second.
#pragma once

#include "platform/core/TypeRegistry.hpp"

namespace pw::platform::ui {
class CanvasGroup;
}

namespace pw::ui {

class CrossFadeCanvasGroups : public platform::core::Component {
  PW_COMPONENT(CrossFadeCanvasGroups)
 public:
  /// The panel to hide.
  platform::core::Ref<platform::ui::CanvasGroup> fromGroup;
  /// The panel to show (a BackButton on this object rewrites it).
  platform::core::Ref<platform::ui::CanvasGroup> toGroup;
  /// Alpha per second of real time, for both panels.
  float speed = 1;

  virtual void Activate();

  static void Describe(platform::core::TypeBuilder<CrossFadeCanvasGroups>& t);
};

}  // namespace pw::ui
