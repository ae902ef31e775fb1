// FuelGauge: the fades, the colour blend and the blink the three gauges share.
#include "ui/FuelGauge.hpp"

#include <cmath>

#include "events/TakeOffPublisher.hpp"
#include "levelflow/PauseController.hpp"
#include "outcome/RevivePermissionProvider.hpp"
#include "pickups/FuelController.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/Scene.hpp"
#include "platform/core/Time.hpp"
#include "platform/math/Scalar.hpp"
#include "platform/ui/CanvasGroup.hpp"
#include "platform/ui/Image.hpp"
#include "ui/Fader.hpp"

namespace pw::ui {

using events::GameActions;
using events::TakeOffPublisher;
using levelflow::PauseController;
using outcome::RevivePermissionProvider;
using pickups::FuelController;
using namespace platform::core;
using platform::ui::CanvasGroup;
using platform::ui::Image;

namespace {
using Simple = GameActions::SimpleAction;
}

// Pause is bound to FadeOut and not to Hide: _shown must survive the pause, since HandleUnPause
// reads it to decide whether the gauge comes back. Events raised while the gauge is disabled do
// not reach it.
void FuelGauge::OnEnable() {
  TakeOffPublisher::OnTakeOffEvent.Subscribe(Simple::Of<&FuelGauge::Show>(this));
  PauseController::OnPauseEvent.Subscribe(
      PauseController::OnPauseAction::Of<&FuelGauge::FadeOut>(this));
  PauseController::OnUnPauseEvent.Subscribe(
      PauseController::OnUnPauseAction::Of<&FuelGauge::HandleUnPause>(this));
  RevivePermissionProvider::OnReviveGranted.Subscribe(Simple::Of<&FuelGauge::Show>(this));
  FuelController::OnFuelEmptyEvent.Subscribe(Simple::Of<&FuelGauge::Hide>(this));
}

// Must mirror OnEnable pair by pair; a subscription left behind would still point at this gauge.
void FuelGauge::OnDisable() {
  TakeOffPublisher::OnTakeOffEvent.Unsubscribe(Simple::Of<&FuelGauge::Show>(this));
  PauseController::OnPauseEvent.Unsubscribe(
      PauseController::OnPauseAction::Of<&FuelGauge::FadeOut>(this));
  PauseController::OnUnPauseEvent.Unsubscribe(
      PauseController::OnUnPauseAction::Of<&FuelGauge::HandleUnPause>(this));
  RevivePermissionProvider::OnReviveGranted.Unsubscribe(Simple::Of<&FuelGauge::Show>(this));
  FuelController::OnFuelEmptyEvent.Unsubscribe(Simple::Of<&FuelGauge::Hide>(this));
}

void FuelGauge::Show() {
  _shown = true;
  FadeIn();
}

void FuelGauge::Hide() {
  // Cleared so that a pause and resume after the tank ran empty does not bring the gauge back.
  _shown = false;
  FadeOut();
}

void FuelGauge::HandleUnPause() {
  if (_shown) FadeIn();
}

// Derived gauges call this from OnStart. A missing CanvasGroup is accepted: the bars still work,
// but fades and blink have nothing to change.
bool FuelGauge::StartGauge() {
  _fuelController = GetScene().FindFirst<FuelController>();
  if (!_fuelController) {
    Log::Error("FuelController not found.");
    SetEnabled(false);
    return false;
  }
  _canvasGroup = GetComponent<CanvasGroup>();
  if (CanvasGroup* group = _canvasGroup.Get()) group->SetAlpha(0);  // hidden until take-off
  return true;
}

void FuelGauge::FadeIn() {
  Fader::FadeAlpha(*this, _canvasGroup.Get(), true, FADE_SPEED);
}

void FuelGauge::FadeOut() {
  Fader::FadeAlpha(*this, _canvasGroup.Get(), false, FADE_SPEED);
}

// With the defaults, 0.35 gives (0.35 - 0.2) / (0.5 - 0.2) = 0.5. The two limits must differ, or
// this divides by zero.
void FuelGauge::BlendFullBar(float value) {
  Image* full = barFuelFull.Get();
  if (full == nullptr || !(value < blendStart)) return;
  // Not clamped: below blendEnd the alpha is negative, which draws as transparent.
  full->color = {1, 1, 1, (value - blendEnd) / (blendStart - blendEnd)};
}

void FuelGauge::Blink(float fuel, bool onlyWhileTimeRuns) {
  CanvasGroup* group = _canvasGroup.Get();
  if (fuel < FuelController::LOW_FUEL_PERCENT) {
    // Leaves before the blink state is touched, so the alpha is left to the pause fade and the
    // blink goes on from the same phase afterwards.
    if (onlyWhileTimeRuns && !(Time::TimeScale() > 0)) return;
    const float t = Time::ScaledTime();
    // Taken only on the first low frame, so the cosine starts at its peak: 1.25, held to 1. After
    // 0.2 s it is cos(2) x 0.5 + 0.75, about 0.54.
    if (!_isBlinking) _blinkStartTime = t;
    _isBlinking = true;
    if (group != nullptr) {
      group->SetAlpha(platform::math::Clamp01(std::cos((t - _blinkStartTime) * BLINK_RATE) * 0.5f +
                                              0.5f + 0.25f));
    }
    return;
  }
  // Written once, in the frame the blink ends. Writing it every frame would overrule the fades of
  // a gauge that is not blinking.
  if (_isBlinking && group != nullptr) group->SetAlpha(1);
  _isBlinking = false;
}

}  // namespace pw::ui
