// The round fuel gauge: two stacked bars that empty by their fill (or, with
// decreaseByScaling, by shrinking), the full one fading into the low one below half a
// tank. It blinks below a quarter tank also while the game is paused: scaled time stands
// still then, so the blink holds its last alpha and the gauge stays in view.
#pragma once

#include "ui/FuelGauge.hpp"

namespace pw::ui {

class FuelProgressBarCircle : public FuelGauge {
  PW_COMPONENT(FuelProgressBarCircle)
 public:
  /// Empty by shrinking both bars to (f, f, 1) instead of by their fill amount.
  bool decreaseByScaling = false;

  static void Describe(platform::core::TypeBuilder<FuelProgressBarCircle>& t);

 protected:
  void OnStart() override { StartGauge(); }
  void OnUpdate() override;
};

}  // namespace pw::ui
