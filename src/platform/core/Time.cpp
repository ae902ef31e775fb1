// Frame and physics-step bookkeeping of the game's clocks.
#include "platform/core/Time.hpp"

#include <algorithm>
#include <cmath>

#include "platform/core/ProcessState.hpp"

namespace pw::platform::core {

namespace {

// Keeps one set of clock values in the process state, which the getters read and the frame loop
// advances. BeginFrame adds real time to one clock and capped, scaled time to the other and to the
// accumulator; repeated TakeFixedStep calls then use up the accumulator one physics step at a
// time. The setters bound or ignore bad input, so none of it reaches the sums.
struct Clocks {
  double scaledTime = 0;
  double realTime = 0;
  float deltaTime = 0;
  float realDeltaTime = 0;
  float timeScale = 1;
  float fixedDeltaTime = Time::DEFAULT_FIXED_DELTA_TIME;
  float maxDeltaTime = Time::DEFAULT_MAX_DELTA_TIME;
  std::int64_t frameCount = 0;
  bool inFixedStep = false;
  double accumulator = 0;
};

Clocks& State() {
  return ProcessState::Slot<Clocks>();
}

}  // namespace

float Time::ScaledTime() {
  return static_cast<float>(State().scaledTime);
}
double Time::ScaledTimeExact() {
  return State().scaledTime;
}
float Time::DeltaTime() {
  const Clocks& c = State();
  return c.inFixedStep ? c.fixedDeltaTime : c.deltaTime;
}
float Time::RealTime() {
  return static_cast<float>(State().realTime);
}
double Time::RealTimeExact() {
  return State().realTime;
}
float Time::RealDeltaTime() {
  return State().realDeltaTime;
}
float Time::TimeScale() {
  return State().timeScale;
}
float Time::FixedDeltaTime() {
  return State().fixedDeltaTime;
}
float Time::MaxDeltaTime() {
  return State().maxDeltaTime;
}
std::int64_t Time::FrameCount() {
  return State().frameCount;
}
bool Time::InFixedStep() {
  return State().inFixedStep;
}
double Time::FixedStepAccumulator() {
  return State().accumulator;
}

void Time::SetTimeScale(float scale) {
  State().timeScale = std::isfinite(scale) && scale > 0 ? scale : 0.0f;
}

void Time::SetFixedDeltaTime(float seconds) {
  State().fixedDeltaTime =
      std::isfinite(seconds) ? std::max(seconds, MIN_FIXED_DELTA_TIME) : MIN_FIXED_DELTA_TIME;
}

// Zero, negative and non-finite lengths are ignored and the earlier cap stays.
void Time::SetMaxDeltaTime(float seconds) {
  if (std::isfinite(seconds) && seconds > 0) State().maxDeltaTime = seconds;
}

void Clock::SetInFixedStep(bool inStep) {
  State().inFixedStep = inStep;
}

void Clock::BeginFrame(double realDelta) {
  Clocks& c = State();
  realDelta = std::isfinite(realDelta) ? std::max(realDelta, 0.0) : 0.0;
  c.frameCount++;
  c.realTime += realDelta;
  c.realDeltaTime = static_cast<float>(realDelta);
  // Capped before scaling: a 1 s stall with a cap of 0.25 and a scale of 0.5 gives 0.125 scaled
  // seconds, while realTime moves by the full second.
  double scaled =
      std::min(realDelta, static_cast<double>(c.maxDeltaTime)) * static_cast<double>(c.timeScale);
  c.deltaTime = static_cast<float>(scaled);
  c.scaledTime += scaled;
  c.accumulator += scaled;
}

bool Clock::TakeFixedStep() {
  // A small tolerance keeps 1/60 s frames and 0.02 s steps from losing a step to rounding.
  Clocks& c = State();
  double step = c.fixedDeltaTime;
  // With 0.05 s held and a step of 0.02, two calls succeed and the third finds about 0.01 and
  // returns false.
  if (c.accumulator + Time::DUE_TOLERANCE < step) return false;
  // A step granted within the tolerance would leave a tiny negative remainder, hence the floor at
  // 0.
  c.accumulator = std::max(0.0, c.accumulator - step);
  return true;
}

}  // namespace pw::platform::core
