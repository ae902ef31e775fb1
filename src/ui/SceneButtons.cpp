// LoadSceneButton, ExitApp, ExitButton.
#include "ui/SceneButtons.hpp"

#include "platform/core/Application.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/SceneObject.hpp"

namespace pw::ui {

using namespace platform::core;

PW_DEFINE_COMPONENT(LoadSceneButton)
PW_DEFINE_COMPONENT(ExitApp)
PW_DEFINE_COMPONENT(ExitButton)

void LoadSceneButton::OnClick() {
  if (sceneName.empty()) {
    Log::Error("LoadSceneButton on '" + Owner().Path() + "' has no sceneName to load");
    return;
  }
  SceneManager::LoadScene(sceneName);
}

void ExitApp::Exit() {
  Application::Quit();
  Log::Info("Quit");
}

void ExitButton::Home() {
  SceneManager::LoadScene(GAME_COMPLETED_SCENE);
}

}  // namespace pw::ui
