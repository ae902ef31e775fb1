// The game's shared random generator: spawn points, gust timing, feather spread and so on.
// One sequence for the whole game, so that a run started with --seed replays the same way.
// The generator is xoshiro256** seeded through splitmix64, written out here rather than
// taken from <random>, so a seed gives the same numbers with every compiler and library.
// When never seeded it starts from the operating system's random device.
// Main thread only: the state is shared and unguarded.
#pragma once

#include <cstdint>

#include "platform/math/Types.hpp"

namespace pw::platform::math {

/// The step of the splitmix64 sequence (2^64 over the golden ratio).
inline constexpr uint64_t SPLITMIX64_INCREMENT = 0x9E3779B97F4A7C15ULL;

/// splitmix64's output function: scrambles 64 bits so that nearby inputs give unrelated
/// outputs. For hashing seeds into places and shuffles that must never change.
constexpr uint64_t SplitMix64Mix(uint64_t z) {
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
  return z ^ (z >> 31);
}

/// One step of the splitmix64 sequence: moves `state` on by the golden-ratio increment
/// and returns the mixed new state.
constexpr uint64_t SplitMix64(uint64_t& state) {
  state += SPLITMIX64_INCREMENT;
  return SplitMix64Mix(state);
}

class Random {
 public:
  /// Restarts the sequence; the same seed always gives the same sequence.
  static void Seed(uint64_t seed);

  /// Uniform in [0, 1], both ends included.
  static float Value();
  /// Uniform integer in [min, max), max never returned; min when max <= min.
  static int Range(int min, int max);
  /// Uniform in [min, max], both ends included (either order of the bounds).
  static float Range(float min, float max);

  /// Uniform point in the solid ball of radius 1.
  static Vec3 InsideUnitSphere();
  /// Uniform unit-length direction.
  static Vec3 OnUnitSphere();
  /// Uniform point in the disc of radius 1.
  static Vec2 InsideUnitCircle();
  /// Uniformly distributed unit quaternion.
  static Quat Rotation();

  /// Next raw 64 bits of the sequence.
  static uint64_t NextBits();
};

}  // namespace pw::platform::math
