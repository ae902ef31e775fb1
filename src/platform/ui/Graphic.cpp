// Graphic: the render alpha and its cross-fade.
#include "platform/ui/Graphic.hpp"

#include <utility>

#include "platform/core/Time.hpp"
#include "platform/ui/CanvasGroup.hpp"
#include "platform/ui/UnitRange.hpp"

namespace pw::platform::ui {

namespace {
// Frame times are float seconds summed into doubles: this slack lets a fade of exactly
// n frames end on its n-th frame instead of the one after.
constexpr double END_SLACK_SECONDS = 1e-5;

double Now(bool realTime) {
  return realTime ? core::Time::RealTimeExact() : core::Time::ScaledTimeExact();
}
}  // namespace

void Graphic::SetRenderAlpha(float alpha) {
  if (_fade) StopRoutine(std::exchange(_fade, {}));
  _renderAlpha = ClampUnit(alpha);
}

void Graphic::CrossFadeAlpha(float target, float durationSeconds, bool ignoreTimeScale) {
  if (_fade) StopRoutine(std::exchange(_fade, {}));
  target = ClampUnit(target);
  const bool canRun = !IsDestroying() && Owner().ActiveInHierarchy() && !Owner().IsDestroying();
  if (!(durationSeconds > 0.0f) || !canRun || target == _renderAlpha) {
    _renderAlpha = target;
    return;
  }
  _fade = StartRoutine(Fade(_renderAlpha, target, durationSeconds, ignoreTimeScale));
}

core::Routine Graphic::Fade(float from, float to, float durationSeconds, bool realTime) {
  const double start = Now(realTime);
  while (true) {
    co_await core::NextFrame{};
    const double elapsed = Now(realTime) - start;
    if (elapsed + END_SLACK_SECONDS >= static_cast<double>(durationSeconds)) break;
    _renderAlpha = from + (to - from) * static_cast<float>(elapsed / durationSeconds);
  }
  _renderAlpha = to;
  _fade = {};
}

float Graphic::VisibleAlpha() const {
  return ClampUnit(color.w) * _renderAlpha * CanvasGroup::AlphaAt(Owner());
}

}  // namespace pw::platform::ui
