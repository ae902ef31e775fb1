// BackButton: choosing the panel to go back to.
#include "ui/BackButton.hpp"

#include "levelflow/StartLevelController.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/Scene.hpp"
#include "platform/ui/CanvasGroup.hpp"
#include "ui/CrossFadeCanvasGroups.hpp"

namespace pw::ui {

using namespace platform::core;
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
  if (StartLevelController* start = startLevelController.Get()) {
    fade->toGroup = start->levelStarted() ? pauseMenu : mainMenu;
  }
  fade->Activate();
}

}  // namespace pw::ui
