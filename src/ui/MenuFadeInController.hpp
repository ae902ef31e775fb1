// Reveals the main menu when the level scene loads: everything hidden on the first frame,
// then, from the second frame, the logo (fully visible at 3 s), Play from 2 s, the
// controls button from 2.5 s, and the instructions, the secondary buttons and the score
// from 3 s. Waits are scaled time; the buttons fade in at 0.7 alpha per real second and
// take clicks from the moment their fade starts. The level start switches the menu root
// (mainMenu) off 3 s after Play. From the second reveal of a run on (a restart, the next
// level) the logo's 2 s wait is left out: Play fades in and takes clicks from the second
// frame, and the rest follows as before.
#pragma once

#include "platform/core/TypeRegistry.hpp"
#include "ui/MenuElements.hpp"

namespace pw::ui {

class MenuFadeInController : public platform::core::Component, public MenuElements {
  PW_COMPONENT(MenuFadeInController)
 public:
  /// Speed of the buttons' fade-in, alpha per second of real time.
  static constexpr float BUTTON_FADE_SPEED = 0.7f;
  /// Seconds of scaled time of the logo's and the instructions' fade-in.
  static constexpr float LOGO_FADE_SECONDS = 3;
  static constexpr float INSTRUCTIONS_FADE_SECONDS = 2.5f;
  /// The menus revealed so far in this run (the engine's process state).
  static int RevealsThisRun();

  /// The menu root; when empty, found by the name "MainMenu" when the component starts.
  platform::core::Ref<platform::core::SceneObject> mainMenu;

  static void Describe(platform::core::TypeBuilder<MenuFadeInController>& t);

 protected:
  void OnStart() override;

 private:
  platform::core::Routine Reveal();
  void HideAll();
  void FadeInButton(platform::ui::CanvasGroup* group);
};

}  // namespace pw::ui
