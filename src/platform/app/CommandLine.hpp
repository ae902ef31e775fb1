// The paperwing command line. Every flag takes its value as the next argument or
// after '=' (--frames 120, --frames=120).
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Application.hpp"
#include "platform/core/Result.hpp"

namespace pw::platform::app {

/// A window size in screen coordinates (--size WxH).
struct WindowSize {
  int width = 0;
  int height = 0;
};

/// A frame to save as a PNG (--screenshot FILE@SECONDS): the first frame whose real time
/// since start-up has reached the seconds.
struct ScreenshotRequest {
  std::filesystem::path file;
  double seconds = 0;
};

/// A JSON list of the UI's labels and buttons to write (--ui-dump FILE@SECONDS): at the
/// first frame whose real time since start-up has reached the seconds, headless too.
struct UiDumpRequest {
  std::filesystem::path file;
  double seconds = 0;
};

struct Options {
  /// The window's size when none is asked for.
  static constexpr WindowSize DEFAULT_WINDOW_SIZE{1280, 720};
  static constexpr int MIN_WINDOW_SIDE = 64;
  static constexpr int MAX_WINDOW_SIDE = 16384;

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
  core::RuntimePlatform platform = core::RuntimePlatform::Desktop;  // --platform NAME
  bool touch = false;                          // --touch: the mobile input configuration
  bool fullscreen = false;                     // --fullscreen (else --windowed, the default)
  bool windowed = false;                       // --windowed was given
  std::optional<WindowSize> size;              // --size WxH
  std::vector<ScreenshotRequest> screenshots;  // --screenshot FILE@SECONDS, repeatable
  std::vector<UiDumpRequest> uiDumps;          // --ui-dump FILE@SECONDS, repeatable
  /// --frame-times FILE: a line per drawn frame of a window (seconds since launch, the
  /// frame's milliseconds), for measuring frame rates and start-up.
  std::optional<std::filesystem::path> frameTimes;
  std::optional<std::filesystem::path> record;  // --record FILE: write a replay
  std::optional<std::filesystem::path> replay;  // --replay FILE: play one back
  /// A replay of a windowed run: headless, but the game's keys act as in a window.
  bool windowKeys = false;
  bool version = false;
  bool help = false;
};

/// The options, or the one line naming the first problem ("paperwing: ...").
core::Result<Options> ParseCommandLine(const std::vector<std::string>& args);

/// The --help text, written from the same table of flags the parser reads.
std::string UsageText();

}  // namespace pw::platform::app
