// LoadSceneButton, ExitApp, ExitButton.
#include "ui/SceneButtons.hpp"

#include "platform/core/Application.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/SceneObject.hpp"
#include "platform/core/Time.hpp"

namespace pw::ui {

using namespace platform::core;

PW_DEFINE_COMPONENT(LoadSceneButton)
PW_DEFINE_COMPONENT(ExitApp)
PW_DEFINE_COMPONENT(ExitButton)

namespace {
/// A scene left from a paused menu starts with time running, not stopped.
void LoadWithTimeRunning(std::string_view scene) {
  Time::SetTimeScale(1.0f);
  SceneManager::LoadScene(scene);
}
}  // namespace

void LoadSceneButton::OnClick() {
  if (sceneName.empty()) {
    Log::Error("LoadSceneButton on '" + Owner().Path() + "' has no sceneName to load");
    return;
  }
  LoadWithTimeRunning(sceneName);
}

void ExitApp::Exit() {
  Application::Quit();
  Log::Info("Quit");
}

void ExitButton::Home() {
  LoadWithTimeRunning(GAME_COMPLETED_SCENE);
}

}  // namespace pw::ui
