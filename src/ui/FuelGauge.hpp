// What the three fuel gauges share: a canvas-group panel that is hidden until take-off,
// fades in on take-off, unpause and revive and out on pause and an empty tank (one real
// second for a full change); a "full" bar drawn over a "low" bar whose colour alpha is
// blended away as the tank empties; and a blink below a quarter tank. The gauges read the
// scene's FuelController every frame (1 is a full tank).
#pragma once

#include "platform/core/TypeRegistry.hpp"

namespace pw::platform::ui {
class CanvasGroup;
class Image;
}  // namespace pw::platform::ui
namespace pw::pickups {
class FuelController;
}

namespace pw::ui {

class FuelGauge : public platform::core::Component {
 public:
  /// The normal bar, drawn over barFuelLow; its colour is set to white with an alpha that
  /// goes from 1 at blendStart to 0 at blendEnd, and below 0 under it (drawn transparent).
  platform::core::Ref<platform::ui::Image> barFuelFull;
  platform::core::Ref<platform::ui::Image> barFuelLow;
  /// Fuel fractions where the full bar starts to fade and where it is gone.
  float blendStart = 0.5f;
  float blendEnd = 0.2f;

  /// Blink: the alpha is cos(seconds since the blink began x BLINK_RATE) x 0.5 + 0.75,
  /// held to 0..1: it starts at 1 and swings down to 0.25 about every 0.63 s.
  static constexpr float BLINK_RATE = 10;
  /// Alpha per second of real time of the panel's fades.
  static constexpr float FADE_SPEED = 1;

  bool IsBlinking() const { return _isBlinking; }
  /// Scaled time at which the current blink began.
  float BlinkStartTime() const { return _blinkStartTime; }

 protected:
  /// Declares the two bars; each gauge adds its own fields around them.
  template <class T>
  static void DescribeBars(platform::core::TypeBuilder<T>& t) {
    using platform::core::Ref;
    using platform::ui::Image;
    t.template Field<Ref<Image>>("barFuelFull", &FuelGauge::barFuelFull)
        .template Field<Ref<Image>>("barFuelLow", &FuelGauge::barFuelLow);
  }
  template <class T>
  static void DescribeBlend(platform::core::TypeBuilder<T>& t) {
    t.template Field<float>("blendStart", &FuelGauge::blendStart)
        .template Field<float>("blendEnd", &FuelGauge::blendEnd);
  }

  void OnEnable() override;
  void OnDisable() override;
  /// Finds the fuel (or logs and disables the gauge) and hides the panel. False when the
  /// gauge has disabled itself.
  bool StartGauge();

  /// The tank's content, or nullptr when the scene's fuel is gone.
  pickups::FuelController* Fuel() const { return _fuelController.Get(); }
  /// Colour of barFuelFull for a fuel (or slider) value below blendStart; above it the
  /// colour is left as it is.
  void BlendFullBar(float value);
  /// The low-fuel blink. onlyWhileTimeRuns: with the time scale at 0 nothing is written.
  void Blink(float fuel, bool onlyWhileTimeRuns);

  platform::core::Ref<pickups::FuelController> _fuelController;
  platform::core::Ref<platform::ui::CanvasGroup> _canvasGroup;
  float _blinkStartTime = 0;
  bool _isBlinking = false;

 private:
  void FadeIn();
  void FadeOut();
  /// Take-off and revive: the gauge is shown from now on.
  void Show();
  /// An empty tank: faded out until a revive.
  void Hide();
  /// A resume brings the gauge back only where the pause took it away: paused and resumed
  /// before take-off (the menu still fading out), it stays hidden.
  void HandleUnPause();

  bool _shown = false;
};

}  // namespace pw::ui
