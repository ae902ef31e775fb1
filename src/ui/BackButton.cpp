// BackButton: choosing the panel to go back to.
#include "ui/BackButton.hpp"

#include "levelflow/PauseController.hpp"
#include "levelflow/StartLevelController.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/Scene.hpp"
#include "platform/ui/CanvasGroup.hpp"
#include "ui/CrossFadeCanvasGroups.hpp"

namespace pw::ui {

using namespace platform::core;
using levelflow::PauseController;
using levelflow::StartLevelController;

PW_DEFINE_COMPONENT(BackButton)

void BackButton::Describe(platform::core::TypeBuilder<BackButton>& t) {
  t.Field("mainMenu", &BackButton::mainMenu)
      .Field("pauseMenu", &BackButton::pauseMenu)
      .Method<&BackButton::Activate>("Activate");
}

void BackButton::OnStart() {
  crossFade = GetComponent<CrossFadeCanvasGroups>();
  startLevelController = GetScene().FindFirst<StartLevelController>();
  CrossFadeCanvasGroups* fade = crossFade.Get();
  if (fade == nullptr) {
    Log::Error("BackButton on '" + Owner().Path() +
               "' needs a CrossFadeCanvasGroups on the same object");
    SetEnabled(false);
    return;
  }
  fade->toGroup = mainMenu;
}

void BackButton::Activate() {
  CrossFadeCanvasGroups* fade = crossFade.Get();
  if (fade == nullptr) return;
  // Back to where the player came from. While the game is paused that is the pause panel
  // (the only way here once the level runs), so the game is never left paused without its
  // resume button. Otherwise it is the main menu, until the level start has switched the
  // menu off: then the panel just closes over the running game.
  const PauseController* pause = GetScene().FindFirst<PauseController>();
  const StartLevelController* start = startLevelController.Get();
  if (pause != nullptr && pause->IsPaused()) {
    fade->toGroup = pauseMenu;
  } else if (start != nullptr && start->MenuHidden()) {
    fade->toGroup = nullptr;
  } else {
    fade->toGroup = mainMenu;
  }
  fade->Activate();
}

}  // namespace pw::ui
