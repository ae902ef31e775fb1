// Pausing and resuming the game.
#include "levelflow/PauseController.hpp"

#include "levelflow/StartLevelController.hpp"
#include "platform/core/Scene.hpp"
#include "platform/core/Time.hpp"

namespace pw::levelflow {

using namespace platform::core;

PW_DEFINE_COMPONENT(PauseController)
PW_DEFINE_COMPONENT(PauseButton)

void PauseController::Pause() {
  if (_paused || Time::TimeScale() == 0.0f) return;
  _paused = true;
  // The physics step length stays: with the time scale at 0 nothing steps anyway.
  Time::SetTimeScale(0);
  if (SceneObject* panel = pausePanelObject.Get()) panel->SetActive(true);
  PublishPause();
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
  PublishUnPause();
}

void PauseController::OnFocusChanged(bool focused) {
  if (focused || _paused) return;
  const StartLevelController* start = GetScene().FindFirst<StartLevelController>();
  if (start != nullptr && start->levelStarted()) Pause();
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
  if (PauseController* controller = GetScene().FindFirst<PauseController>()) controller->Pause();
}

}  // namespace pw::levelflow
