// Parsing and checking the command line.
#include "platform/app/CommandLine.hpp"

#include <charconv>
#include <cmath>
#include <functional>
#include <map>

namespace pw::platform::app {
namespace {

template <class T>
bool ParseNumber(const std::string& text, T& out) {
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, out);
  return ec == std::errc() && ptr == end && !text.empty();
}

bool ParseSeconds(const std::string& text, double& out) {
  // from_chars for double is in g++ 12; refuse inf and nan explicitly.
  return ParseNumber(text, out) && std::isfinite(out);
}

/// "1280x720": two whole numbers within the window limits.
bool ParseWindowSize(const std::string& text, WindowSize& out) {
  std::size_t x = text.find('x');
  if (x == std::string::npos) return false;
  WindowSize size;
  if (!ParseNumber(text.substr(0, x), size.width) || !ParseNumber(text.substr(x + 1), size.height))
    return false;
  auto inRange = [](int side) {
    return side >= Options::MIN_WINDOW_SIDE && side <= Options::MAX_WINDOW_SIDE;
  };
  if (!inRange(size.width) || !inRange(size.height)) return false;
  out = size;
  return true;
}

/// "shots/menu.png@2.5": a file name, then after the last '@' seconds of real time.
bool ParseScreenshot(const std::string& text, ScreenshotRequest& out) {
  std::size_t at = text.rfind('@');
  if (at == std::string::npos || at == 0) return false;
  double seconds = 0;
  if (!ParseSeconds(text.substr(at + 1), seconds) || seconds < 0) return false;
  out.file = text.substr(0, at);
  out.seconds = seconds;
  return true;
}

}  // namespace

std::string UsageText() {
  return R"(Usage: paperwing [options]

Paperwing: take off, fly through the level and collect the glowing spheres before
the fuel runs out.

Options:
  --headless           run without a window or sound, on a virtual clock
  --scene NAME         start in this scene (default: build index 0)
  --level N            start in the scene with this build index
  --frames N           stop after N frames
  --seconds S          stop after S seconds of real time since start-up
  --frame-time S       seconds the headless clock advances each frame (default 1/60)
  --seed N             seed the game's random numbers, for repeatable runs
  --data-dir DIR       keep preferences, the log and screenshots in DIR
  --content DIR        load scenes from DIR (default: the installed content)
  --events             print one JSON object per line for events, log lines and
                       scene loads on standard output
  --trace              with --events: a line each second of real time with the
                       aeroplane's position, speed, altitude and fuel
  --script FILE        play the timed actions in FILE (see README, "Scripted play")
  --autopilot          let the autopilot play
  --fullscreen         play in a full-screen window
  --windowed           play in a window (the default)
  --size WxH           the window's size (default 1280x720)
  --screenshot FILE@S  save the frame at S seconds of real time as a PNG; repeatable
  --version            print the version and exit
  --help               print this text and exit
)";
}

core::Result<Options> ParseCommandLine(const std::vector<std::string>& args) {
  struct {
    Options options;
    std::string error;  // the first problem
  } result;
  Options& o = result.options;
  auto fail = [&](std::string message) {
    if (result.error.empty()) result.error = "paperwing: " + std::move(message);
  };

  using Setter = std::function<void(const std::string& flag, const std::string& value)>;
  const std::map<std::string, Setter> valued = {
      {"--scene",
       [&](const std::string& f, const std::string& v) {
         if (v.empty()) fail(f + ": needs a scene name");
         o.scene = v;
       }},
      {"--level",
       [&](const std::string& f, const std::string& v) {
         int n = 0;
         if (!ParseNumber(v, n) || n < 0)
           fail(f + ": '" + v + "' is not a build index (0 or more)");
         o.level = n;
       }},
      {"--frames",
       [&](const std::string& f, const std::string& v) {
         std::int64_t n = 0;
         if (!ParseNumber(v, n) || n < 1)
           fail(f + ": '" + v + "' is not a number of frames (1 or more)");
         o.frames = n;
       }},
      {"--seconds",
       [&](const std::string& f, const std::string& v) {
         double s = 0;
         if (!ParseSeconds(v, s) || s <= 0)
           fail(f + ": '" + v + "' is not a number of seconds above 0");
         o.seconds = s;
       }},
      {"--frame-time",
       [&](const std::string& f, const std::string& v) {
         double s = 0;
         if (!ParseSeconds(v, s) || s <= 0 || s > 1)
           fail(f + ": '" + v + "' is not a frame time in seconds (above 0, at most 1)");
         o.frameTime = s;
       }},
      {"--seed",
       [&](const std::string& f, const std::string& v) {
         std::uint64_t n = 0;
         if (!ParseNumber(v, n)) fail(f + ": '" + v + "' is not a whole number 0 or more");
         o.seed = n;
       }},
      {"--data-dir",
       [&](const std::string& f, const std::string& v) {
         if (v.empty()) fail(f + ": needs a folder");
         o.dataDir = v;
       }},
      {"--content",
       [&](const std::string& f, const std::string& v) {
         if (v.empty()) fail(f + ": needs a folder");
         o.content = v;
       }},
      {"--script",
       [&](const std::string& f, const std::string& v) {
         if (v.empty()) fail(f + ": needs a script file");
         o.script = v;
       }},
      {"--size",
       [&](const std::string& f, const std::string& v) {
         WindowSize size;
         if (!ParseWindowSize(v, size)) {
           fail(f + ": '" + v + "' is not a window size WxH (each side " +
                std::to_string(Options::MIN_WINDOW_SIDE) + " to " +
                std::to_string(Options::MAX_WINDOW_SIDE) + ")");
         }
         o.size = size;
       }},
      {"--screenshot",
       [&](const std::string& f, const std::string& v) {
         ScreenshotRequest shot;
         if (!ParseScreenshot(v, shot)) {
           fail(f + ": '" + v + "' is not FILE@SECONDS (seconds of real time, 0 or more)");
         }
         o.screenshots.push_back(shot);
       }},
  };
  bool windowed = false;
  const std::map<std::string, bool*> switches = {
      {"--headless", &o.headless},     {"--events", &o.events},   {"--trace", &o.trace},
      {"--autopilot", &o.autopilot},   {"--version", &o.version}, {"--help", &o.help},
      {"--fullscreen", &o.fullscreen}, {"--windowed", &windowed},
  };

  for (std::size_t i = 0; i < args.size() && result.error.empty(); ++i) {
    std::string arg = args[i];
    std::string value;
    bool inlineValue = false;
    if (std::size_t eq = arg.find('='); arg.rfind("--", 0) == 0 && eq != std::string::npos) {
      value = arg.substr(eq + 1);
      arg = arg.substr(0, eq);
      inlineValue = true;
    }
    if (auto s = switches.find(arg); s != switches.end()) {
      if (inlineValue) fail(arg + " takes no value");
      *s->second = true;
    } else if (auto v = valued.find(arg); v != valued.end()) {
      if (!inlineValue) {
        if (i + 1 >= args.size()) {
          fail(arg + " needs a value");
          break;
        }
        value = args[++i];
      }
      v->second(arg, value);
    } else if (arg == "-h") {
      o.help = true;
    } else {
      fail("unknown option '" + args[i] + "' (see --help)");
    }
  }
  if (result.error.empty() && o.scene && o.level) fail("--scene and --level cannot both be given");
  if (result.error.empty() && o.trace && !o.events) {
    fail("--trace needs --events: its lines are part of the events stream");
  }
  if (result.error.empty() && o.fullscreen && windowed) {
    fail("--fullscreen and --windowed cannot both be given");
  }
  if (result.error.empty() && o.headless && !o.screenshots.empty()) {
    fail("--screenshot needs the window: it cannot be given with --headless");
  }
  if (!result.error.empty()) return core::Fail(result.error);
  return result.options;
}

}  // namespace pw::platform::app
