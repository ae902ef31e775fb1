// Writing the --events stream.
#include "platform/app/EventStream.hpp"

#include <nlohmann/json.hpp>

#include "platform/core/Engine.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/StaticEvent.hpp"
#include "platform/core/Time.hpp"

namespace pw::platform::app {

using namespace platform::core;

EventStream::EventStream(Engine& engine, std::FILE* out) : _out(out) {
  _active = this;
  EventTrace::SetHook(&EventStream::OnEvent);
  _logSink = Log::AddSink([this](LogLevel level, std::string_view message) {
    WriteLine("\"log\":\"" + std::string(LogLevelName(level)) +
              "\",\"msg\":" + nlohmann::json(std::string(message)).dump());
  });
  engine.OnSceneLoaded([this](Scene& scene) {
    if (_active != this) return;
    WriteLine("\"scene\":" + nlohmann::json(scene.Name()).dump() +
              ",\"index\":" + std::to_string(scene.BuildIndex()));
  });
}

EventStream::~EventStream() {
  Log::RemoveSink(_logSink);
  if (_active == this) {
    EventTrace::SetHook(nullptr);
    _active = nullptr;
  }
}

void EventStream::OnEvent(const char* name) {
  if (_active != nullptr) _active->WriteLine("\"event\":" + nlohmann::json(name).dump());
}

void EventStream::WriteLine(std::string_view members) {
  std::fprintf(_out, "{\"t\":%.6f,\"rt\":%.6f,\"frame\":%lld,%.*s}\n", Time::ScaledTimeExact(),
               Time::RealTimeExact(), static_cast<long long>(Time::FrameCount()),
               static_cast<int>(members.size()), members.data());
  std::fflush(_out);
}

}  // namespace pw::platform::app
