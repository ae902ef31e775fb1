// Swaps one panel for another: the panel being left fades out and is switched off, the
// panel being opened fades in and takes clicks at once. Both fades run in real time on
// this component, so a swap works while the game is paused; with speed 1 it takes one
// second. A swap started while an earlier one still fades either panel (Back pressed
// before the panel it leaves has finished coming in) stops the earlier one where it is, and
// the panel being left is switched off only once the panel being opened is fully in: the
// panel asked for last ends shown and taking clicks, whatever the timing.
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
  /// The back button of the panel this opens, when it can be opened from more than one
  /// place (the language menu: from the main menu and from the settings): its toGroup is
  /// set to the panel this leaves, so back returns where the player came from.
  platform::core::Ref<CrossFadeCanvasGroups> returnVia;

  virtual void Activate();

  static void Describe(platform::core::TypeBuilder<CrossFadeCanvasGroups>& t);

 protected:
  /// Switched off mid-swap (the level start hides the main menu that holds the button):
  /// the panel being opened is shown at once rather than left half faded.
  void OnDisable() override;

 private:
  /// Stops this component's running swap where it is when it fades either group.
  void CancelSwapOf(const platform::ui::CanvasGroup* a, const platform::ui::CanvasGroup* b);
  /// Both fades are over: the panel left goes off.
  void FinishSwap();

  platform::core::RoutineHandle _fadeOut;
  platform::core::RoutineHandle _fadeIn;
  platform::core::Ref<platform::ui::CanvasGroup> _leaving;
  platform::core::Ref<platform::ui::CanvasGroup> _opening;
  bool _outDone = true;
  bool _inDone = true;
};

}  // namespace pw::ui
