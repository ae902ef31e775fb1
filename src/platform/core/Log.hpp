// The game's log: info, warning and error lines, to the console, to a log file
// in the player's data folder, and to any extra sinks (the --events stream, tests).
// Main thread only.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace pw::platform::core {

enum class LogLevel { Info, Warning, Error };

/// "info", "warning" or "error".
std::string_view LogLevelName(LogLevel level);

class Log {
 public:
  using Sink = std::function<void(LogLevel, std::string_view)>;

  static void Info(std::string_view message);
  static void Warning(std::string_view message);
  static void Error(std::string_view message);
  static void Write(LogLevel level, std::string_view message);

  /// Console lines go to standard error ("warning: ..." and "error: ..." prefixed),
  /// so standard output stays free for the --events stream. On by default.
  static void SetConsoleEnabled(bool enabled);
  /// Appends every line to this file from now on; an empty path closes it.
  /// Returns false (and logs a warning to the console) when the file cannot be opened.
  static bool SetFile(const std::filesystem::path& path);

  /// Adds a sink that sees every line; returns an id for RemoveSink.
  static int AddSink(Sink sink);
  static void RemoveSink(int id);
};

/// Test helper: records every log line while it lives and silences the console.
class LogCapture {
 public:
  struct Line {
    LogLevel level;
    std::string message;
  };
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  const std::vector<Line>& Lines() const { return _lines; }
  /// Number of lines at this level.
  int Count(LogLevel level) const;
  /// Whether a line at this level contains the text.
  bool Contains(LogLevel level, std::string_view text) const;
  void Clear() { _lines.clear(); }

 private:
  std::vector<Line> _lines;
  int _sinkId;
};

}  // namespace pw::platform::core
