// The take-off colour rise. The first pass of the rise runs in the frame the wait ends
// and writes smoothstep(0) = 0, so a scene that starts half-saturated drops to grey first.
#include "effects/SaturationController.hpp"

#include "events/GameActions.hpp"
#include "events/TakeOffPublisher.hpp"
#include "platform/core/Scene.hpp"
#include "platform/core/Time.hpp"
#include "platform/math/Scalar.hpp"
#include "platform/render/ColorCorrectionEffect.hpp"

namespace pw::effects {

using namespace platform::core;
using events::GameActions;
using events::TakeOffPublisher;
using platform::render::ColorCorrectionEffect;

PW_DEFINE_COMPONENT(SaturationController)

void SaturationController::OnStart() {
  _colorCorrectionFx = GetScene().FindFirst<ColorCorrectionEffect>();
  if (!_colorCorrectionFx) return;
  TakeOffPublisher::OnTakeOffEvent.Subscribe(
      GameActions::SimpleAction::Of<&SaturationController::OnTakeOff>(this));
}

void SaturationController::OnDisable() {
  TakeOffPublisher::OnTakeOffEvent.Unsubscribe(
      GameActions::SimpleAction::Of<&SaturationController::OnTakeOff>(this));
}

void SaturationController::OnTakeOff() {
  StartRoutine(OnTakeOffCore());
}

Routine SaturationController::OnTakeOffCore() {
  co_await WaitSeconds{TAKE_OFF_DELAY_SECONDS};
  _saturationTweenStartTime = Time::ScaledTime();
  while (true) {
    ColorCorrectionEffect* fx = _colorCorrectionFx.Get();
    if (fx == nullptr) co_return;  // the camera went with its effect
    if (fx->saturation >= FULL_SATURATION_CUTOFF) {
      fx->saturation = 1;
      co_return;
    }
    fx->saturation =
        platform::math::SmoothStep((Time::ScaledTime() - _saturationTweenStartTime) * RISE_RATE);
    co_await WaitEndOfFrame{};
  }
}

}  // namespace pw::effects
