// The slow stop on an empty tank, and the ease back on a revive.
#include "outcome/LevelFailController.hpp"

#include "events/FuelEvents.hpp"
#include "outcome/RevivePermissionProvider.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/Time.hpp"
#include "platform/math/Scalar.hpp"
#include "platform/render/BloomEffect.hpp"
#include "platform/ui/CanvasGroup.hpp"

namespace pw::outcome {

using events::FuelEvents;
using events::GameActions;
using namespace platform::core;
using platform::math::Lerp;
using platform::render::BloomEffect;
using platform::ui::CanvasGroup;

PW_DEFINE_COMPONENT(LevelFailController)

void LevelFailController::Describe(TypeBuilder<LevelFailController>& t) {
  t.Field("showLevelFailMenu", &LevelFailController::showLevelFailMenu)
      .Field("levelFailMenu", &LevelFailController::levelFailMenu);
}

void LevelFailController::OnEnable() {
  FuelEvents::OnFuelEmptyEvent.Subscribe(
      GameActions::SimpleAction::Of<&LevelFailController::HandleLevelFailed>(this));
  RevivePermissionProvider::OnReviveGranted.Subscribe(
      GameActions::SimpleAction::Of<&LevelFailController::HandleReviveGranted>(this));
}

void LevelFailController::OnDisable() {
  FuelEvents::OnFuelEmptyEvent.Unsubscribe(
      GameActions::SimpleAction::Of<&LevelFailController::HandleLevelFailed>(this));
  RevivePermissionProvider::OnReviveGranted.Unsubscribe(
      GameActions::SimpleAction::Of<&LevelFailController::HandleReviveGranted>(this));
}

void LevelFailController::OnStart() {
  if (BloomEffect* bloom = GetScene().FindFirst<BloomEffect>()) {
    _defaultBloomIntensity = bloom->intensity;
    _defaultBloomThreshold = bloom->threshold;
  }
}

void LevelFailController::OnDestroy() {
  // Gone in the middle of the slow stop (the fail card's Restart or Menu): the next level
  // gets the normal physics step, not the slowed one.
  if (_fadeRunning) Time::SetFixedDeltaTime(DEFAULT_FIXED_DELTA_TIME);
}

void LevelFailController::HandleLevelFailed() {
  if (showLevelFailMenu) {
    // A failure during the slow stop starts it over: two stops at once would leave one
    // running that a revive cannot end.
    if (_fadeRunning) StopRoutine(_fadeOut);
    _fadeOut = StartRoutine(FadeOutRoutine());
    return;
  }
  Time::SetTimeScale(1);
  SceneManager::LoadScene(GetScene().Name());
}

Routine LevelFailController::FadeOutRoutine() {
  // Real time: this routine drives the time scale toward 0 itself.
  Ref<BloomEffect> bloom = GetScene().FindFirst<BloomEffect>();
  if (!bloom) {
    Time::SetTimeScale(0);
    if (CanvasGroup* menu = levelFailMenu.Get()) menu->Owner().SetActive(true);
    co_return;
  }
  _fadeRunning = true;
  constexpr float TARGET_INTENSITY = 2.2f;
  constexpr float TARGET_THRESHOLD = 0.3f;
  float tween = 1;
  if (CanvasGroup* menu = levelFailMenu.Get()) {
    menu->SetAlpha(0);
    menu->Owner().SetActive(true);
  }
  double previous = Time::RealTimeExact();
  while (tween > 0.1f) {
    double now = Time::RealTimeExact();
    float k = static_cast<float>(now - previous) * 1.5f;
    previous = now;
    if (BloomEffect* b = bloom.Get()) {
      b->intensity = Lerp(b->intensity, TARGET_INTENSITY, k);
      b->threshold = Lerp(b->threshold, TARGET_THRESHOLD, k);
    }
    tween = Lerp(tween, 0, k);
    Time::SetTimeScale(tween);
    Time::SetFixedDeltaTime(tween * DEFAULT_FIXED_DELTA_TIME);
    if (CanvasGroup* menu = levelFailMenu.Get()) menu->SetAlpha(1 - tween);
    co_await WaitEndOfFrame{};
  }
  if (CanvasGroup* menu = levelFailMenu.Get()) menu->SetAlpha(1);
  Time::SetTimeScale(0);
  Time::SetFixedDeltaTime(DEFAULT_FIXED_DELTA_TIME);
  _fadeRunning = false;
}

void LevelFailController::HandleReviveGranted() {
  // A revive during the slow stop ends it: play goes on at full speed with the menu hidden.
  if (_fadeRunning) {
    StopRoutine(_fadeOut);
    _fadeRunning = false;
    Time::SetFixedDeltaTime(DEFAULT_FIXED_DELTA_TIME);
  }
  Time::SetTimeScale(1);
  if (CanvasGroup* menu = levelFailMenu.Get()) menu->Owner().SetActive(false);
  StartRoutine(TweenIn());
}

Routine LevelFailController::TweenIn() {
  Ref<BloomEffect> bloom = GetScene().FindFirst<BloomEffect>();
  if (!bloom) co_return;
  const float targetIntensity = _defaultBloomIntensity;
  float tween = 1;
  while (true) {
    float dt = Time::DeltaTime();
    if (BloomEffect* b = bloom.Get()) {
      b->intensity = Lerp(b->intensity, targetIntensity, 2 * dt);
      b->threshold = Lerp(b->threshold, 0, 2 * dt);
    }
    tween = Lerp(tween, 0, 3 * dt);
    co_await WaitEndOfFrame{};
    if (tween <= 0.1f) break;
  }
  if (BloomEffect* b = bloom.Get()) {
    b->intensity = _defaultBloomIntensity;
    b->threshold = _defaultBloomThreshold;
  }
}

}  // namespace pw::outcome
