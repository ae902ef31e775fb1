// Shows its object for a while and then lets it go: a set time after the object becomes
// active, its graphics fade out and the object is switched off. The level's goal banner
// ("Fly through all 20 spheres!") uses it, so the message is read once and does not
// stay over the view for the whole flight. Each activation shows it afresh.
#pragma once

#include "platform/core/Routine.hpp"
#include "platform/core/TypeRegistry.hpp"

namespace pw::ui {

class HideAfterDelay : public platform::core::Component {
  PW_COMPONENT(HideAfterDelay)
 public:
  /// Seconds of scaled time the object shows at full strength (a pause holds it).
  float delay = 4;
  /// Seconds of scaled time of the fade before the object goes.
  float fadeSeconds = 1;
  /// Waits and fades in real time: a pause or a failure that stops the game does not hold
  /// the object on the screen.
  bool realTime = false;

  static void Describe(platform::core::TypeBuilder<HideAfterDelay>& t) {
    t.Field("delay", &HideAfterDelay::delay)
        .Field("fadeSeconds", &HideAfterDelay::fadeSeconds)
        .Field("realTime", &HideAfterDelay::realTime);
  }

 protected:
  void OnEnable() override;

 private:
  platform::core::Routine ShowThenHide();
};

}  // namespace pw::ui
