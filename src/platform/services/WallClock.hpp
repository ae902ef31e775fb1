// The wall clock: the date and time of the player's world (reminders fire by it, the
// leaderboard dates its scores with it), apart from the game's frame clocks. Tests set it
// and move it on; each engine starts it at the system clock. Main thread only.
#pragma once

#include <chrono>
#include <cstdint>
#include <string>

namespace pw::platform::services {

class WallClock {
 public:
  using TimePoint = std::chrono::system_clock::time_point;

  /// Now: the system clock, or the time a test set plus what it added since.
  static TimePoint Now();
  /// Whole seconds since 1970-01-01 UTC.
  static std::int64_t NowUnixSeconds();
  /// From now on Now() reads this (and Advance() moves it); the system clock is no longer read.
  static void Set(TimePoint when);
  static void SetUnixSeconds(std::int64_t seconds);
  static void Advance(std::chrono::seconds by);
  /// Back to the system clock.
  static void UseSystemClock();

  /// "YYYY-MM-DD HH:MM" in local time, for what the player reads.
  static std::string LocalText(std::int64_t unixSeconds);
};

}  // namespace pw::platform::services
