// Fades the main menu out when the player presses Play: Play and the controls button stop
// taking clicks at once, the logo and the instructions fade by render alpha over 3 s and
// 2 s of scaled time, the buttons and the score fade out in real time. It switches
// nothing off; the level start does that 3 s after Play. Its Play subscription is made
// once, when it starts, and outlives the scene: a later Play cannot reach a destroyed
// controller.
#pragma once

#include "platform/core/TypeRegistry.hpp"
#include "ui/MenuElements.hpp"

namespace pw::ui {

class MenuFadeOutController : public platform::core::Component, public MenuElements {
  PW_COMPONENT(MenuFadeOutController)
 public:
  virtual void FadeOut();
  /// Unsubscribes FadeOut from Play.
  void OnDeactivate();

  static void Describe(platform::core::TypeBuilder<MenuFadeOutController>& t);

 protected:
  void OnStart() override;
};

}  // namespace pw::ui
