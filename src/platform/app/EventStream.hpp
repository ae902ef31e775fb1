// The --events stream: one JSON object per line on standard output for every raise of
// a static event that reaches a handler, every log line, every scene load and every time
// the object resetter puts an object back for a reason ({"reset":"crash"} or "bounds"),
// each with the scaled time "t", the real time "rt" (seconds since start-up) and
// "frame"; and the sound: {"audio":"play","clip":..,"source":..,"volume":..} when a
// source starts, "pause", "resume" and "stop" (also at a clip's end), "oneshot" for
// each one-shot, and {"audio":"listener","paused":..,"volume":..,"music":..,"effects":..}
// when the listener's pause or a volume changes. With --trace it also carries the
// aeroplane's trace lines (Trace.hpp).
#pragma once

#include <cstdio>
#include <string>
#include <string_view>

namespace pw::platform::core {
class Engine;
class SceneObject;
}  // namespace pw::platform::core

namespace pw::platform::audio {
struct AudioEvent;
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
  static void OnReset(core::SceneObject& object, std::string_view reason);
  static void OnAudio(const audio::AudioEvent& event);
  static inline EventStream* _active = nullptr;
  std::FILE* _out;
  int _logSink = 0;
};

}  // namespace pw::platform::app
