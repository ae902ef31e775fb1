// Fades an image in when the player presses Play: its render alpha goes from 0 to 1 over
// duration seconds of scaled time.
#pragma once

#include "platform/core/TypeRegistry.hpp"

namespace pw::ui {

class FadeInOnStart : public platform::core::Component {
  PW_COMPONENT(FadeInOnStart)
 public:
  /// Subscribe FadeIn to the Play event when the component starts.
  bool listenToPlayEvent = true;
  /// Seconds of scaled time.
  float duration = 1;

  virtual void FadeIn();

  static void Describe(platform::core::TypeBuilder<FadeInOnStart>& t) {
    t.Field("listenToPlayEvent", &FadeInOnStart::listenToPlayEvent)
        .Field("duration", &FadeInOnStart::duration)
        .Method<&FadeInOnStart::FadeIn>("FadeIn");
  }

 protected:
  void OnStart() override;
  void OnDestroy() override;
};

}  // namespace pw::ui
