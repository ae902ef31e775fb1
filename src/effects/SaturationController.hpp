// Brings the colour back after take-off: half a second (scaled time) after the aeroplane
// leaves the runway, the colour-correction effect's saturation rises from 0 to 1 along a
// smooth curve in a little under a second (x = seconds × 1.2), and is set to exactly 1
// once it passes 0.99. One rise per take-off; it follows the global time scale.
#pragma once

#include "platform/core/Object.hpp"
#include "platform/core/TypeRegistry.hpp"

namespace pw::platform::render {
class ColorCorrectionEffect;
}

namespace pw::effects {

class SaturationController : public platform::core::Component {
  PW_COMPONENT(SaturationController)
 public:
  /// Scaled seconds between the take-off and the start of the rise.
  static constexpr float TAKE_OFF_DELAY_SECONDS = 0.5f;
  /// Curve position gained per scaled second of the rise.
  static constexpr float RISE_RATE = 1.2f;
  /// At or above this saturation the rise snaps to 1 and ends.
  static constexpr float FULL_SATURATION_CUTOFF = 0.99f;

  void OnTakeOff();

 protected:
  void OnStart() override;
  void OnDisable() override;

 private:
  platform::core::Routine OnTakeOffCore();

  platform::core::Ref<platform::render::ColorCorrectionEffect> _colorCorrectionFx;
  float _saturationTweenStartTime = 0;  // scaled seconds
};

}  // namespace pw::effects
