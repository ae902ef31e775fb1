// The main menu's elements as the menu's fade-in and fade-out see them: the logo and the
// instructions picture are images that fade by their render alpha (scaled time), the
// buttons and the score are canvas groups that fade through Fader (real time). An empty
// reference skips that element.
#pragma once

#include <array>

#include "platform/core/TypeRegistry.hpp"
#include "platform/ui/CanvasGroup.hpp"
#include "platform/ui/Image.hpp"

namespace pw::ui {

struct MenuElements {
  platform::core::Ref<platform::ui::CanvasGroup> playButton;
  platform::core::Ref<platform::ui::CanvasGroup> controlsButton;
  platform::core::Ref<platform::ui::Image> gameLogoImage;
  platform::core::Ref<platform::ui::Image> instructionsImage;
  /// A further secondary button; what it does is up to the scene.
  platform::core::Ref<platform::ui::CanvasGroup> othrButton;
  platform::core::Ref<platform::ui::CanvasGroup> leaderButton;
  platform::core::Ref<platform::ui::CanvasGroup> exitButton;
  platform::core::Ref<platform::ui::CanvasGroup> faqButton;
  platform::core::Ref<platform::ui::CanvasGroup> shareButton;
  /// The total-score label.
  platform::core::Ref<platform::ui::CanvasGroup> scoreText;
  /// The button that opens the language menu: it shows with the secondary row and, like
  /// the controls button, stops taking clicks at Play.
  platform::core::Ref<platform::ui::CanvasGroup> languageButton;

  /// The row of secondary buttons and the score, in the order they are revealed; entries
  /// that are not set are nullptr.
  std::array<platform::ui::CanvasGroup*, 6> SecondaryRow() const {
    return {othrButton.Get(), leaderButton.Get(), exitButton.Get(),
            faqButton.Get(),  shareButton.Get(),  scoreText.Get()};
  }

  template <class T>
  static void DescribeElements(platform::core::TypeBuilder<T>& t) {
    using platform::core::Ref;
    using platform::ui::CanvasGroup;
    using platform::ui::Image;
    t.template Field<Ref<CanvasGroup>>("playButton", &MenuElements::playButton)
        .template Field<Ref<CanvasGroup>>("controlsButton", &MenuElements::controlsButton)
        .template Field<Ref<Image>>("gameLogoImage", &MenuElements::gameLogoImage)
        .template Field<Ref<Image>>("instructionsImage", &MenuElements::instructionsImage)
        .template Field<Ref<CanvasGroup>>("othrButton", &MenuElements::othrButton)
        .template Field<Ref<CanvasGroup>>("leaderButton", &MenuElements::leaderButton)
        .template Field<Ref<CanvasGroup>>("exitButton", &MenuElements::exitButton)
        .template Field<Ref<CanvasGroup>>("faqButton", &MenuElements::faqButton)
        .template Field<Ref<CanvasGroup>>("shareButton", &MenuElements::shareButton)
        .template Field<Ref<CanvasGroup>>("scoreText", &MenuElements::scoreText)
        .template Field<Ref<CanvasGroup>>("languageButton", &MenuElements::languageButton);
  }
};

}  // namespace pw::ui
