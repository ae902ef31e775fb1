// The --events stream: one JSON object per line on standard output for every raise of
// a static event that reaches a handler, every log line and every scene load, each
// with the scaled time "t", the real time "rt" (seconds since start-up) and "frame".
#pragma once

#include <cstdio>
#include <string>
#include <string_view>

namespace pw::platform::core {
class Engine;
}

namespace pw::platform::app {

class EventStream {
 public:
  /// Starts writing to out (standard output by default) for as long as it lives.
  explicit EventStream(core::Engine& engine, std::FILE* out = stdout);
  ~EventStream();
  EventStream(const EventStream&) = delete;
  EventStream& operator=(const EventStream&) = delete;

  /// Writes one line with the times and the given members (already JSON, without braces).
  void WriteLine(std::string_view members);

 private:
  static void OnEvent(const char* name);
  static inline EventStream* _active = nullptr;
  std::FILE* _out;
  int _logSink = 0;
};

}  // namespace pw::platform::app
