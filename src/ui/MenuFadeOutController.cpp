// MenuFadeOutController: the menu's fade-out on Play.
#include "ui/MenuFadeOutController.hpp"

#include "events/UIEventsPublisher.hpp"
#include "platform/ui/CanvasGroup.hpp"
#include "platform/ui/Image.hpp"
#include "ui/Fader.hpp"

namespace pw::ui {

using events::GameActions;
using events::UIEventsPublisher;
using namespace platform::core;
using platform::ui::CanvasGroup;
using platform::ui::Image;

// Starts all the menu's fades in one call when Play is published; the fades then run on by
// themselves. OnStart joins the Play event and OnDeactivate leaves it, while Describe also
// registers FadeOut by name.
PW_DEFINE_COMPONENT(MenuFadeOutController)

void MenuFadeOutController::Describe(platform::core::TypeBuilder<MenuFadeOutController>& t) {
  DescribeElements(t);
  t.Method<&MenuFadeOutController::FadeOut>("FadeOut");
}

void MenuFadeOutController::OnStart() {
  UIEventsPublisher::OnPlayEvent.Subscribe(
      GameActions::SimpleAction::Of<&MenuFadeOutController::FadeOut>(this));
}

void MenuFadeOutController::OnDeactivate() {
  // Names the same method and object as the subscription in OnStart; the two must stay alike for
  // the entry to be found.
  UIEventsPublisher::OnPlayEvent.Unsubscribe(
      GameActions::SimpleAction::Of<&MenuFadeOutController::FadeOut>(this));
}

void MenuFadeOutController::FadeOut() {
  CanvasGroup* play = playButton.Get();
  CanvasGroup* controls = controlsButton.Get();
  // Clicks are cut before the fades begin, so a second press on a half-faded button does nothing.
  if (play != nullptr) play->interactable = false;
  if (controls != nullptr) controls->interactable = false;
  CanvasGroup* language = languageButton.Get();
  if (language != nullptr) language->interactable = false;
  if (Image* logo = gameLogoImage.Get()) logo->CrossFadeAlpha(0, 3, false);
  Fader::FadeAlpha(*this, play, false, 1);
  // The last number is a speed, not a time: from full alpha, 1.5 a second is gone in about 0.67 s,
  // while Play at 1 takes a full second.
  Fader::FadeAlpha(*this, controls, false, 1.5f);
  if (Image* instructions = instructionsImage.Get()) instructions->CrossFadeAlpha(0, 2, false);
  // The secondary row keeps its interactable flags.
  for (CanvasGroup* group : SecondaryRow()) Fader::FadeAlpha(*this, group, false, 1);
  Fader::FadeAlpha(*this, language, false, 1);
}

}  // namespace pw::ui
