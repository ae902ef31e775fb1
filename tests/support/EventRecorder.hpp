// Lists the game events raised, in order, with the scaled time of each, by hooking the
// same trace the --events stream uses.
#pragma once

#include <string>
#include <vector>

#include "platform/core/StaticEvent.hpp"
#include "platform/core/Time.hpp"

namespace pw::test {

class EventRecorder {
 public:
  struct Entry {
    std::string name;
    double scaledTime;
    double realTime;
  };
  EventRecorder() {
    Entries().clear();
    platform::core::EventTrace::SetHook(&EventRecorder::Record);
  }
  ~EventRecorder() { platform::core::EventTrace::SetHook(nullptr); }
  EventRecorder(const EventRecorder&) = delete;
  EventRecorder& operator=(const EventRecorder&) = delete;

  const std::vector<Entry>& All() const { return Entries(); }
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const auto& e : Entries()) names.push_back(e.name);
    return names;
  }
  int Count(const std::string& name) const {
    int n = 0;
    for (const auto& e : Entries()) n += e.name == name ? 1 : 0;
    return n;
  }
  /// Scaled time of the first raise of this event, or -1.
  double FirstTime(const std::string& name) const {
    for (const auto& e : Entries()) {
      if (e.name == name) return e.scaledTime;
    }
    return -1;
  }
  void Clear() { Entries().clear(); }

 private:
  static std::vector<Entry>& Entries() {
    static std::vector<Entry> entries;
    return entries;
  }
  static void Record(const char* name) {
    Entries().push_back(
        {name, platform::core::Time::ScaledTimeExact(), platform::core::Time::RealTimeExact()});
  }
};

}  // namespace pw::test
