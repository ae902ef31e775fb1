// Pausing and resuming the game.
#include "levelflow/PauseController.hpp"

#include <vector>

#include "events/GameActions.hpp"
#include "events/MusicPlayer.hpp"
#include "levelflow/StartLevelController.hpp"
#include "outcome/LevelFailController.hpp"
#include "outcome/RevivePermissionProvider.hpp"
#include "pickups/GameProgressTracker.hpp"
#include "platform/core/Scene.hpp"
#include "platform/core/Time.hpp"
#include "platform/ui/CanvasGroup.hpp"

namespace pw::levelflow {

using namespace platform::core;

PW_DEFINE_COMPONENT(PauseController)
PW_DEFINE_COMPONENT(PauseButton)

namespace {
using Simple = events::GameActions::SimpleAction;
}

void PauseController::OnEnable() {
  outcome::RevivePermissionProvider::OnReviveGranted.Subscribe(
      Simple::Of<&PauseController::HandleReviveGranted>(this));
  // The level has started (the level start enables pausing): the HUD's pause button shows.
  std::vector<PauseButton*> buttons;
  GetScene().FindAll(buttons, true);
  for (PauseButton* button : buttons) button->Owner().SetActive(true);
}

void PauseController::OnDisable() {
  outcome::RevivePermissionProvider::OnReviveGranted.Unsubscribe(
      Simple::Of<&PauseController::HandleReviveGranted>(this));
}

void PauseController::HandleReviveGranted() {
  // Paused during the fail's slow stop: the revive restarts time, so the pause ends too.
  if (_paused) UnPause();
}

void PauseController::Pause() {
  if (_paused || Time::TimeScale() == 0.0f) return;
  _paused = true;
  // The physics step length stays: with the time scale at 0 nothing steps anyway.
  Time::SetTimeScale(0);
  if (SceneObject* panel = pausePanelObject.Get()) {
    panel->SetActive(true);
    // Whatever swap left it faded out, the panel that resumes the game must show.
    if (auto* group = panel->GetComponent<platform::ui::CanvasGroup>()) {
      group->SetAlpha(1);
      group->interactable = true;
    }
  }
  if (events::MusicPlayer* music = _musicController.Get()) music->Pause();
  PublishPause();
}

void PauseController::OnStart() {
  _musicController = GetScene().FindFirst<events::MusicPlayer>();
}

void PauseController::Unpause() {
  Time::SetTimeScale(1);
  StartRoutine(ResumeAfterWait());
}

Routine PauseController::ResumeAfterWait() {
  co_await platform::core::WaitSeconds{WaitSeconds};
  UnPause();
}

void PauseController::UnPause() {
  _paused = false;
  if (SceneObject* panel = pausePanelObject.Get()) panel->SetActive(false);
  if (events::MusicPlayer* music = _musicController.Get()) music->UnPause();
  PublishUnPause();
}

void PauseController::OnFocusChanged(bool focused) {
  if (focused || _paused) return;
  Scene& scene = GetScene();
  const StartLevelController* start = scene.FindFirst<StartLevelController>();
  if (start == nullptr || !start->levelStarted()) return;
  // The fail's slow stop and the completion's slow-down run the time scale themselves.
  const auto* fail = scene.FindFirst<outcome::LevelFailController>();
  if (fail != nullptr && fail->IsFailing()) return;
  const auto* progress = scene.FindFirst<pickups::GameProgressTracker>();
  if (progress != nullptr && progress->IsCompleting()) return;
  Pause();
}

void PauseController::PublishPause() {
  OnPauseEvent.Raise();
}

void PauseController::PublishUnPause() {
  OnUnPauseEvent.Raise();
}

void PauseButton::Click() {
  StartRoutine(ClickAfterWait());
}

Routine PauseButton::ClickAfterWait() {
  co_await platform::core::WaitSeconds{WaitSeconds};
  OnClick();
}

void PauseButton::OnClick() {
  if (!active) return;
  // Before the level start enables pausing (Play), there is nothing to pause.
  PauseController* controller = GetScene().FindFirst<PauseController>();
  if (controller != nullptr && controller->Enabled()) controller->Pause();
}

}  // namespace pw::levelflow
