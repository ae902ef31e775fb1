// The back button of a sub-panel (the controls panel): it cross-fades back to where the
// player came from: the pause menu while the game is paused, else the main menu (or
// nothing, once the level start has switched the main menu off). The panel being left is
// the fromGroup of the CrossFadeCanvasGroups on the same object, which it needs.
#pragma once

#include "platform/core/TypeRegistry.hpp"

namespace pw::platform::ui {
class CanvasGroup;
}
namespace pw::levelflow {
class StartLevelController;
}

namespace pw::ui {

class CrossFadeCanvasGroups;

class BackButton : public platform::core::Component {
  PW_COMPONENT(BackButton)
 public:
  /// Where back leads while the game is not paused.
  platform::core::Ref<platform::ui::CanvasGroup> mainMenu;
  /// Where back leads while the game is paused.
  platform::core::Ref<platform::ui::CanvasGroup> pauseMenu;
  /// On this object, found when the component starts.
  platform::core::Ref<CrossFadeCanvasGroups> crossFade;
  /// The scene's first, found when the component starts; without one, back always leads
  /// to the main menu.
  platform::core::Ref<levelflow::StartLevelController> startLevelController;

  virtual void Activate();

  static void Describe(platform::core::TypeBuilder<BackButton>& t);

 protected:
  void OnStart() override;
};

}  // namespace pw::ui
