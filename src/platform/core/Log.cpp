// Log sinks: console, file, and the extra sinks registered by the runner and tests.
#include "platform/core/Log.hpp"

#include <cstdio>
#include <fstream>
#include <utility>

#include "platform/core/OneLine.hpp"

namespace pw::platform::core {
namespace {

// Sends each log line to standard error, an optional file and the registered sinks, all held in
// one shared state. Info, Warning and Error go through Write, which escapes the text first, so
// these outputs get the same message. LogCapture is itself a sink that also raises a counter to
// mute the console, while the file and the other sinks carry on.
struct LogState {
  bool console = true;
  std::ofstream file;
  std::vector<std::pair<int, Log::Sink>> sinks;
  int nextId = 1;
  int captures = 0;  // while a capture lives, the console stays quiet
};

// Built on the first call, so code that logs during static initialisation finds it ready.
LogState& State() {
  static LogState state;
  return state;
}

}  // namespace

std::string_view LogLevelName(LogLevel level) {
  switch (level) {
    case LogLevel::Info:
      return "info";
    case LogLevel::Warning:
      return "warning";
    case LogLevel::Error:
      return "error";
  }
  return "info";
}

void Log::Info(std::string_view message) {
  Write(LogLevel::Info, message);
}
void Log::Warning(std::string_view message) {
  Write(LogLevel::Warning, message);
}
void Log::Error(std::string_view message) {
  Write(LogLevel::Error, message);
}

void Log::Write(LogLevel level, std::string_view text) {
  LogState& s = State();
  // Every line is one line of UTF-8, whatever file or folder name it quotes.
  const std::string line = OneLine(text);
  const std::string_view message = line;
  const char* prefix =
      level == LogLevel::Info ? "" : (level == LogLevel::Warning ? "warning: " : "error: ");
  if (s.console && s.captures == 0) {
    std::fprintf(stderr, "%s%.*s\n", prefix, static_cast<int>(message.size()), message.data());
  }
  if (s.file.is_open()) {
    s.file << LogLevelName(level) << ": " << message << '\n';
    // Flushed per line, so lines already written survive if the program crashes.
    s.file.flush();
  }
  // Copy so a sink may remove itself while it runs.
  if (!s.sinks.empty()) {
    // A sink added during this loop first sees the next line; one removed by an earlier sink still
    // gets this one.
    auto sinks = s.sinks;
    for (auto& [id, sink] : sinks) sink(level, message);
  }
}

void Log::SetConsoleEnabled(bool enabled) {
  State().console = enabled;
}

// The old file is closed first, so a failed open leaves no log file at all.
bool Log::SetFile(const std::filesystem::path& path) {
  LogState& s = State();
  if (s.file.is_open()) s.file.close();
  if (path.empty()) return true;
  s.file.open(path, std::ios::app);
  if (!s.file.is_open()) {
    std::fprintf(stderr, "warning: cannot open the log file %s\n", OneLine(path.string()).c_str());
    return false;
  }
  return true;
}

// Ids count up from 1 and are not reused, so removing a stale id does nothing.
int Log::AddSink(Sink sink) {
  LogState& s = State();
  int id = s.nextId++;
  s.sinks.emplace_back(id, std::move(sink));
  return id;
}

void Log::RemoveSink(int id) {
  auto& sinks = State().sinks;
  std::erase_if(sinks, [id](const auto& entry) { return entry.first == id; });
}

LogCapture::LogCapture() {
  // A counter rather than a flag, so with two captures alive the console stays quiet until both
  // are gone.
  State().captures++;
  // The sink holds this, so it must be removed before the capture dies.
  _sinkId = Log::AddSink([this](LogLevel level, std::string_view message) {
    _lines.push_back({level, std::string(message)});
  });
}

LogCapture::~LogCapture() {
  Log::RemoveSink(_sinkId);
  State().captures--;
}

int LogCapture::Count(LogLevel level) const {
  int n = 0;
  for (const auto& line : _lines) n += line.level == level ? 1 : 0;
  return n;
}

// Lines are stored escaped: a line break has to be searched for as a backslash and an n.
bool LogCapture::Contains(LogLevel level, std::string_view text) const {
  for (const auto& line : _lines) {
    if (line.level == level && line.message.find(text) != std::string::npos) return true;
  }
  return false;
}

}  // namespace pw::platform::core
