// The paperwing command line. Every flag takes its value as the next argument or
// after '=' (--frames 120, --frames=120).
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace pw::platform::app {

struct Options {
  bool headless = false;
  std::optional<std::string> scene;              // --scene NAME
  std::optional<int> level;                      // --level N (build index)
  std::optional<std::int64_t> frames;            // --frames N
  std::optional<double> seconds;                 // --seconds S of real time since start-up
  double frameTime = 1.0 / 60.0;                 // --frame-time S, the headless clock's step
  std::optional<std::uint64_t> seed;             // --seed N
  std::optional<std::filesystem::path> dataDir;  // --data-dir DIR
  std::optional<std::filesystem::path> content;  // --content DIR
  bool events = false;                           // --events
  std::optional<std::filesystem::path> script;   // --script FILE of timed actions
  bool trace = false;                            // --trace (with --events)
  bool autopilot = false;                        // --autopilot
  bool version = false;
  bool help = false;
};

struct ParseResult {
  Options options;
  /// Empty on success; otherwise the one line naming the problem.
  std::string error;
};

ParseResult ParseCommandLine(const std::vector<std::string>& args);

/// The --help text.
std::string UsageText();

}  // namespace pw::platform::app
