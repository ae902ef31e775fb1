// MenuFadeInController: the menu's reveal.
#include "ui/MenuFadeInController.hpp"

#include "platform/core/Log.hpp"
#include "platform/core/ProcessState.hpp"
#include "platform/core/Scene.hpp"
#include "platform/ui/CanvasGroup.hpp"
#include "platform/ui/Image.hpp"
#include "ui/Fader.hpp"

namespace pw::ui {

using namespace platform::core;
using platform::ui::CanvasGroup;
using platform::ui::Image;

// Runs the menu's reveal as one routine, started from OnStart: it finds the menu root, switches it
// on, hides the elements and then starts their fades with waits between them. The number of
// reveals is kept in process state, not in the component, so it outlasts a scene load and can
// shorten later reveals.
PW_DEFINE_COMPONENT(MenuFadeInController)

void MenuFadeInController::Describe(platform::core::TypeBuilder<MenuFadeInController>& t) {
  t.Field("mainMenu", &MenuFadeInController::mainMenu);
  DescribeElements(t);
}

namespace {

/// The first object of the scene with this name, switched on or not: the menu may be
/// saved switched off, and the reveal switches it on.
SceneObject* Named(const Scene& scene, std::string_view name) {
  for (const auto& o : scene.Objects()) {
    // An object already being destroyed may still be listed under the name, so it is passed over.
    if (!o->IsDestroying() && o->Name() == name) return o.get();
  }
  return nullptr;
}

void Hide(CanvasGroup* group) {
  if (group == nullptr) return;
  group->interactable = false;
  group->SetAlpha(0);
}

void ShowImage(Image* image, float seconds) {
  if (image == nullptr) return;
  image->SetEnabled(true);
  // The fade runs from the present alpha to 1, so it has to start from 0 here.
  image->SetRenderAlpha(0);
  image->CrossFadeAlpha(1, seconds, false);
}

}  // namespace

namespace {
struct Reveals {
  int count = 0;
};
}  // namespace

int MenuFadeInController::RevealsThisRun() {
  return ProcessState::Slot<Reveals>().count;
}

void MenuFadeInController::OnStart() {
  StartRoutine(Reveal());
}

void MenuFadeInController::HideAll() {
  if (Image* logo = gameLogoImage.Get()) logo->SetEnabled(false);
  Hide(playButton.Get());
  Hide(controlsButton.Get());
  if (Image* instructions = instructionsImage.Get()) instructions->SetEnabled(false);
  for (CanvasGroup* group : SecondaryRow()) Hide(group);
  Hide(languageButton.Get());
}

void MenuFadeInController::FadeInButton(CanvasGroup* group) {
  if (group == nullptr) return;
  Fader::FadeAlpha(*this, group, true, BUTTON_FADE_SPEED);
  group->interactable = true;
}

Routine MenuFadeInController::Reveal() {
  if (!mainMenu) mainMenu = Named(GetScene(), "MainMenu");
  SceneObject* menu = mainMenu.Get();
  if (menu == nullptr) {
    Log::Error("Can't find MainMenu object in the scene.");
    co_return;
  }
  // No wait stands between switching the root on and HideAll, so no frame shows the menu before it
  // is hidden.
  menu->SetActive(true);
  HideAll();
  // The old count is compared: the first reveal reads 0 and waits in full, the second reads 1 and
  // counts as a repeat. A run that found no menu is not counted.
  const bool again = ProcessState::Slot<Reveals>().count++ > 0;
  co_await WaitSeconds{0};

  if (Image* logo = gameLogoImage.Get()) {
    ShowImage(logo, LOGO_FADE_SECONDS);
    // The logo goes on fading during this wait. The wait belongs to the logo, as the half seconds
    // below belong to their buttons: an unset element takes its wait with it, and what follows
    // comes sooner.
    if (!again) co_await WaitSeconds{2};
  }
  if (CanvasGroup* play = playButton.Get()) {
    FadeInButton(play);
    co_await WaitSeconds{0.5f};
  }
  if (CanvasGroup* controls = controlsButton.Get()) {
    FadeInButton(controls);
    co_await WaitSeconds{0.5f};
  }
  ShowImage(instructionsImage.Get(), INSTRUCTIONS_FADE_SECONDS);
  for (CanvasGroup* group : SecondaryRow()) FadeInButton(group);
  FadeInButton(languageButton.Get());
}

}  // namespace pw::ui
