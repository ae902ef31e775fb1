// Frame and physics-step bookkeeping of the game's clocks.
#include "platform/core/Time.hpp"

#include <algorithm>
#include <cmath>

namespace pw::platform::core {

void Time::SetTimeScale(float scale) {
  _timeScale = std::isfinite(scale) && scale > 0 ? scale : 0.0f;
}

void Time::SetFixedDeltaTime(float seconds) {
  _fixedDeltaTime =
      std::isfinite(seconds) ? std::max(seconds, MIN_FIXED_DELTA_TIME) : MIN_FIXED_DELTA_TIME;
}

void Time::SetMaxDeltaTime(float seconds) {
  if (std::isfinite(seconds) && seconds > 0) _maxDeltaTime = seconds;
}

void Clock::Reset() {
  Time::_scaledTime = 0;
  Time::_realTime = 0;
  Time::_deltaTime = 0;
  Time::_realDeltaTime = 0;
  Time::_timeScale = 1;
  Time::_fixedDeltaTime = Time::DEFAULT_FIXED_DELTA_TIME;
  Time::_maxDeltaTime = Time::DEFAULT_MAX_DELTA_TIME;
  Time::_frameCount = 0;
  Time::_inFixedStep = false;
  _accumulator = 0;
}

void Clock::BeginFrame(double realDelta) {
  realDelta = std::isfinite(realDelta) ? std::max(realDelta, 0.0) : 0.0;
  Time::_frameCount++;
  Time::_realTime += realDelta;
  Time::_realDeltaTime = static_cast<float>(realDelta);
  double scaled = std::min(realDelta, static_cast<double>(Time::_maxDeltaTime)) *
                  static_cast<double>(Time::_timeScale);
  Time::_deltaTime = static_cast<float>(scaled);
  Time::_scaledTime += scaled;
  _accumulator += scaled;
}

bool Clock::TakeFixedStep() {
  // A small tolerance keeps 1/60 s frames and 0.02 s steps from losing a step to rounding.
  double step = Time::_fixedDeltaTime;
  if (_accumulator + Time::DUE_TOLERANCE < step) return false;
  _accumulator = std::max(0.0, _accumulator - step);
  return true;
}

}  // namespace pw::platform::core
