// The bar fuel gauge: a horizontal slider set to the tank's content every frame. The
// slider's value-changed calls run HandleSliderValueChanged, which stretches the low bar
// to the full bar's far edge and fades the full bar into the low one below half a tank.
// Its low-fuel blink pauses with the game.
#pragma once

#include "ui/FuelGauge.hpp"

namespace pw::platform::ui {
class Slider;
}

namespace pw::ui {

class FuelProgressBarRect : public FuelGauge {
  PW_COMPONENT(FuelProgressBarRect)
 public:
  /// Bound in the scene to the slider's onValueChanged, after whatever moves the fill.
  virtual void HandleSliderValueChanged();

  static void Describe(platform::core::TypeBuilder<FuelProgressBarRect>& t);

 protected:
  void OnStart() override;
  void OnUpdate() override;

 private:
  /// The slider on this object, found when the component starts.
  platform::core::Ref<platform::ui::Slider> _slider;
};

}  // namespace pw::ui
