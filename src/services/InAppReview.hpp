// The store page and the FAQ: each start counts under "TimesLaunched" and the seventh opens
// the game's store page once ("PlayReview Launched"); Rate() opens the store page and FAQ()
// the FAQ page (content/services.json) for the menu's controls.
#pragma once

#include "platform/core/TypeRegistry.hpp"

namespace pw::services {

class InAppReview : public platform::core::Component {
  PW_COMPONENT(InAppReview)
 public:
  static constexpr const char* KEY = "TimesLaunched";
  static constexpr int REVIEW_LAUNCH = 7;

  /// This start's number.
  int launchCount = 0;

  void Rate();
  void FAQ();

  static void Describe(platform::core::TypeBuilder<InAppReview>& t) {
    t.Field("launchCount", &InAppReview::launchCount)
        .Method<&InAppReview::Rate>("Rate")
        .Method<&InAppReview::FAQ>("FAQ");
  }

 protected:
  void OnStart() override;

 private:
  bool OpenStorePage();
};

}  // namespace pw::services
