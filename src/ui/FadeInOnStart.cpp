/*
 * Ties an image's fade to the shared Play event from start to destruction, while FadeIn can also
 * be called directly.
 */
#include "ui/FadeInOnStart.hpp"

#include "events/UIEventsPublisher.hpp"
#include "platform/core/SceneObject.hpp"
#include "platform/ui/Image.hpp"

namespace pw::ui {

using events::GameActions;
using events::UIEventsPublisher;

PW_DEFINE_COMPONENT(FadeInOnStart)

void FadeInOnStart::OnStart() {
  if (listenToPlayEvent) {
    UIEventsPublisher::OnPlayEvent.Subscribe(
        GameActions::SimpleAction::Of<&FadeInOnStart::FadeIn>(this));
  }
}

// Runs whatever listenToPlayEvent says by now, since the flag may have changed after OnStart.
void FadeInOnStart::OnDestroy() {
  UIEventsPublisher::OnPlayEvent.Unsubscribe(
      GameActions::SimpleAction::Of<&FadeInOnStart::FadeIn>(this));
}

void FadeInOnStart::FadeIn() {
  auto* image = GetComponent<platform::ui::Image>();
  if (image == nullptr) return;
  // Made transparent before it is enabled, so the image never shows at full strength first.
  image->SetRenderAlpha(0);
  image->SetEnabled(true);
  image->CrossFadeAlpha(1, duration, false);
}

}  // namespace pw::ui
