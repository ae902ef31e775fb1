// The menus' ways out of a scene: LoadSceneButton loads a named scene, ExitApp quits the
// game, ExitButton goes to the game-completed screen. A scene loaded from a (paused) menu
// starts with the time scale back at 1. Buttons name their operations in onClick. Main
// thread only.
#pragma once

#include <string>

#include "platform/core/TypeRegistry.hpp"

namespace pw::ui {

class LoadSceneButton : public platform::core::Component {
  PW_COMPONENT(LoadSceneButton)
 public:
  /// The scene to load (a name of the build list).
  std::string sceneName;

  /// Loads sceneName at the end of the frame; an empty name logs one error line.
  virtual void OnClick();

  static void Describe(platform::core::TypeBuilder<LoadSceneButton>& t) {
    t.Field("sceneName", &LoadSceneButton::sceneName).Method<&LoadSceneButton::OnClick>("OnClick");
  }
};

class ExitApp : public platform::core::Component {
  PW_COMPONENT(ExitApp)
 public:
  /// Asks the platform to quit after this frame, then logs (info) "Quit".
  void Exit();

  static void Describe(platform::core::TypeBuilder<ExitApp>& t) {
    t.Method<&ExitApp::Exit>("Exit");
  }
};

class ExitButton : public platform::core::Component {
  PW_COMPONENT(ExitButton)
 public:
  static constexpr const char* GAME_COMPLETED_SCENE = "GameCompletedScreen";

  /// Loads the game-completed screen at the end of the frame.
  void Home();

  static void Describe(platform::core::TypeBuilder<ExitButton>& t) {
    t.Method<&ExitButton::Home>("Home");
  }
};

}  // namespace pw::ui
