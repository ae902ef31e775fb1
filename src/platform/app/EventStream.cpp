// Writing the --events stream.
#include "platform/app/EventStream.hpp"

#include <nlohmann/json.hpp>

#include "platform/audio/AudioLog.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/StaticEvent.hpp"
#include "platform/core/Time.hpp"
#include "platform/rigs/ObjectResetter.hpp"

namespace pw::platform::app {

using namespace platform::core;

namespace {

/// A JSON string; bytes that are not UTF-8 (a file name, a script's object name) become
/// U+FFFD instead of stopping the stream.
std::string JsonString(std::string_view text) {
  // The default error handler would throw on invalid UTF-8. The result includes the quotes, and
  // line breaks inside the text are escaped, which keeps each object on one line.
  return nlohmann::json(std::string(text))
      .dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::string Number(float v) {
  char text[32];
  // Four significant digits: 0.123456 becomes 0.1235, and 0.5 stays 0.5.
  std::snprintf(text, sizeof text, "%.4g", static_cast<double>(v));
  return text;
}

}  // namespace

// The three hooks are static functions without a pointer to the stream, so they find it through
// _active. A stream made later takes them over.
EventStream::EventStream(Engine& engine, std::FILE* out) : _out(out) {
  _active = this;
  EventTrace::SetHook(&EventStream::OnEvent);
  rigs::ObjectResetter::SetResetHook(&EventStream::OnReset);
  audio::AudioLog::SetHook(&EventStream::OnAudio);
  _logSink = Log::AddSink([this](LogLevel level, std::string_view message) {
    WriteLine("\"log\":\"" + std::string(LogLevelName(level)) +
              "\",\"msg\":" + JsonString(message));
  });
  engine.OnSceneLoaded([this](Scene& scene) {
    // The destructor doesn't take this callback out of the engine. The test compares only the
    // pointer, so after the stream is gone the call returns before touching a member.
    if (_active != this) return;
    WriteLine("\"scene\":" + JsonString(scene.Name()) +
              ",\"index\":" + std::to_string(scene.BuildIndex()));
  });
}

EventStream::~EventStream() {
  Log::RemoveSink(_logSink);
  // If a newer stream has taken over, the hooks are its own and must stay.
  if (_active == this) {
    EventTrace::SetHook(nullptr);
    rigs::ObjectResetter::SetResetHook(nullptr);
    audio::AudioLog::SetHook(nullptr);
    _active = nullptr;
  }
}

void EventStream::OnEvent(const char* name) {
  if (_active != nullptr) _active->WriteLine("\"event\":" + JsonString(name));
}

void EventStream::OnReset(SceneObject& /*object*/, std::string_view reason) {
  // A reset nobody gave a reason for (a button's "ResetNow") is not a game event.
  if (_active != nullptr && !reason.empty()) {
    _active->WriteLine("\"reset\":" + JsonString(reason));
  }
}

void EventStream::OnAudio(const audio::AudioEvent& e) {
  if (_active == nullptr) return;
  std::string line = "\"audio\":" + JsonString(e.what);
  // The listener's line has volumes and a pause state instead of a clip and source.
  if (std::string_view(e.what) == "listener") {
    line += std::string(",\"paused\":") + (e.paused ? "true" : "false") +
            ",\"volume\":" + Number(e.volume) + ",\"music\":" + Number(e.music) +
            ",\"effects\":" + Number(e.effects);
  } else {
    line += ",\"clip\":" + JsonString(e.clip) + ",\"source\":" + JsonString(e.source) +
            ",\"volume\":" + Number(e.volume);
  }
  _active->WriteLine(line);
}

void EventStream::WriteLine(std::string_view members) {
  // The members go in unescaped, so they must be valid, non-empty JSON members. The length is
  // passed because a string_view need not end in a null character.
  std::fprintf(_out, "{\"t\":%.6f,\"rt\":%.6f,\"frame\":%lld,%.*s}\n", Time::ScaledTimeExact(),
               Time::RealTimeExact(), static_cast<long long>(Time::FrameCount()),
               static_cast<int>(members.size()), members.data());
  // Flushed per line, so a program reading the stream through a pipe gets each event at once.
  std::fflush(_out);
}

}  // namespace pw::platform::app
