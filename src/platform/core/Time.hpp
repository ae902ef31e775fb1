// The game's clocks. Scaled time follows the global time scale and stops at 0;
// real time since start-up does not. All values in seconds. The frame loop is the
// only writer (through Clock); components read. The values live in the process state
// (ProcessState.hpp), so each engine starts them afresh. Main thread only.
#pragma once

#include <cstdint>

namespace pw::platform::core {

class Time {
 public:
  /// The physics step length never goes below this (it must never reach 0).
  static constexpr float MIN_FIXED_DELTA_TIME = 0.0001f;
  static constexpr float DEFAULT_FIXED_DELTA_TIME = 0.02f;
  /// A frame longer than this (a stall, a breakpoint) counts as this long for scaled time
  /// and physics, so the simulation does not explode.
  static constexpr float DEFAULT_MAX_DELTA_TIME = 0.25f;
  /// Seconds of slack when a time is compared with a clock that sums frame times: a time
  /// of 0.5 s is due in frame 30 of 1/60 s frames although the sum falls a hair short.
  static constexpr double DUE_TOLERANCE = 1e-9;

  /// Scaled seconds since start-up at the start of this frame.
  static float ScaledTime();
  static double ScaledTimeExact();
  /// Scaled seconds of this frame; the physics step length while a physics step runs.
  static float DeltaTime();
  /// Real seconds since start-up, unaffected by the time scale.
  static float RealTime();
  static double RealTimeExact();
  /// Real seconds of this frame.
  static float RealDeltaTime();

  static float TimeScale();
  /// Negative values are taken as 0.
  static void SetTimeScale(float scale);

  /// The physics step length in scaled seconds (default 0.02).
  static float FixedDeltaTime();
  /// Values below MIN_FIXED_DELTA_TIME (also 0, negative or not a number) become that floor.
  static void SetFixedDeltaTime(float seconds);

  static float MaxDeltaTime();
  static void SetMaxDeltaTime(float seconds);

  /// Frames begun since start-up; 1 during the first frame.
  static std::int64_t FrameCount();
  /// Whether a physics step is running right now.
  static bool InFixedStep();
  /// Scaled seconds the frames have added that no physics step has taken yet: after a
  /// frame's steps, how far it is into the next one (below FixedDeltaTime).
  static double FixedStepAccumulator();
};

/// The frame loop's side of the clocks, which start at start-up values with each engine
/// (the process state).
class Clock {
 public:
  /// Begins a frame that took realDelta seconds of real time: advances both clocks and
  /// adds the (capped, scaled) frame time to the physics accumulator.
  static void BeginFrame(double realDelta);
  /// True while the accumulator holds another physics step; consumes it.
  static bool TakeFixedStep();
  static void SetInFixedStep(bool inStep);
};

}  // namespace pw::platform::core
