/*
 * Tells the time from one optional value in the process state: when it is empty, Now() asks the
 * system clock; when it is set, Now() returns that fixed value until it is changed or cleared. The
 * Unix-seconds functions go through Now() and Set(), so they follow the same override.
 */
#include "platform/services/WallClock.hpp"

#include <ctime>
#include <optional>

#include "platform/core/ProcessState.hpp"

namespace pw::platform::services {

namespace {
struct WallClockSlot {
  std::optional<WallClock::TimePoint> set;
};
WallClockSlot& Slot() {
  return core::ProcessState::Slot<WallClockSlot>();
}
}  // namespace

WallClock::TimePoint WallClock::Now() {
  const WallClockSlot& s = Slot();
  return s.set ? *s.set : std::chrono::system_clock::now();
}

std::int64_t WallClock::NowUnixSeconds() {
  return std::chrono::duration_cast<std::chrono::seconds>(Now().time_since_epoch()).count();
}

void WallClock::Set(TimePoint when) {
  Slot().set = when;
}

void WallClock::SetUnixSeconds(std::int64_t seconds) {
  Set(TimePoint(std::chrono::seconds(seconds)));
}

void WallClock::Advance(std::chrono::seconds by) {
  WallClockSlot& s = Slot();
  // With no time set, this pins the clock: the system time plus by is stored and then stands
  // still. A time set to 100 s and advanced by 60 reads 160.
  s.set = (s.set ? *s.set : std::chrono::system_clock::now()) + by;
}

void WallClock::UseSystemClock() {
  Slot().set.reset();
}

std::string WallClock::LocalText(std::int64_t unixSeconds) {
  const std::time_t t = static_cast<std::time_t>(unixSeconds);
  std::tm local{};
  if (localtime_r(&t, &local) == nullptr) return "?";
  char text[32];
  // A four-digit year gives 16 characters, which fit in text with the terminator; strftime returns
  // 0 when the result does not fit.
  if (std::strftime(text, sizeof text, "%Y-%m-%d %H:%M", &local) == 0) return "?";
  return text;
}

}  // namespace pw::platform::services
