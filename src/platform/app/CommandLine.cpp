// Parsing and checking the command line.
#include "platform/app/CommandLine.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>

namespace pw::platform::app {
namespace {

// The whole text has to be the number: from_chars stops at the first character it can't use, so
// "12px" parses 12 but leaves ptr short of end and is refused. Leading spaces, a leading '+' and
// values that don't fit T fail too. Callers check the range themselves.
template <class T>
bool ParseNumber(const std::string& text, T& out) {
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, out);
  return ec == std::errc() && ptr == end && !text.empty();
}

// "inf" and "nan" are valid input to from_chars, and a NaN would slip through the callers' range
// checks, since comparing it with < or > is false.
bool ParseSeconds(const std::string& text, double& out) {
  // from_chars for double is in g++ 12; refuse inf and nan explicitly.
  return ParseNumber(text, out) && std::isfinite(out);
}

/// "1280x720": two whole numbers within the window limits.
bool ParseWindowSize(const std::string& text, WindowSize& out) {
  // Splits at the first 'x', so in "1280x720x2" the height text is "720x2", which ParseNumber
  // refuses.
  std::size_t x = text.find('x');
  if (x == std::string::npos) return false;
  WindowSize size;
  if (!ParseNumber(text.substr(0, x), size.width) || !ParseNumber(text.substr(x + 1), size.height))
    return false;
  // Both limits are allowed: 64 and 16384 pass, 63 and 16385 don't. Negative sides parse as
  // numbers and are caught here.
  auto inRange = [](int side) {
    return side >= Options::MIN_WINDOW_SIDE && side <= Options::MAX_WINDOW_SIDE;
  };
  if (!inRange(size.width) || !inRange(size.height)) return false;
  // Written only once both sides have passed, so a refused text leaves the caller's size as it
  // was.
  out = size;
  return true;
}

/// "shots/menu.png@2.5": a file name, then after the last '@' seconds of real time.
template <class Request>
bool ParseFileAt(const std::string& text, Request& out) {
  std::size_t at = text.rfind('@');
  if (at == std::string::npos || at == 0) return false;
  double seconds = 0;
  // Nothing after the '@' fails as a number; 0 is accepted.
  if (!ParseSeconds(text.substr(at + 1), seconds) || seconds < 0) return false;
  out.file = text.substr(0, at);
  out.seconds = seconds;
  return true;
}

/// What the setters work on while the command line is read.
struct Parsing {
  explicit Parsing(Options& options) : o(options) {}

  // Refers to the caller's options, which must outlive this object.
  Options& o;
  // Kept beside Options::windowed for the check against --fullscreen at the end of
  // ParseCommandLine.
  bool windowed = false;
  std::string error;  // the first problem, "paperwing: ..."

  // Later messages are dropped, so a setter may report a problem and carry on. What it then stores
  // doesn't matter, because ParseCommandLine returns the error in place of the options.
  void Fail(std::string message) {
    if (error.empty()) error = "paperwing: " + std::move(message);
  }
};

/// One flag of the command line: how --help shows it and what reading it does. A flag
/// with an argument takes a value (the next argument or after '='); one without is a
/// switch and refuses a value.
struct Flag {
  const char* name;      // "--scene"
  const char* argument;  // "NAME" in --help; nullptr for a switch
  const char* help;      // --help's explanation; '\n' continues it on the next line
  // A plain function pointer, so the lambdas in the table can't capture anything; what they need
  // comes in through p. The flag's spelling is passed for use in messages.
  void (*set)(Parsing& p, const std::string& flag, const std::string& value);
  const char* alias = nullptr;  // another spelling ("-h"), shown after the name
};

// The field is a template argument, which gives each switch its own function with the signature
// Flag::set needs. Repeating a switch changes nothing.
template <bool Options::*Field>
void Switch(Parsing& p, const std::string& /*flag*/, const std::string& /*value*/) {
  p.o.*Field = true;
}

using Text = const std::string&;

// Every flag, in the order --help lists them.
const Flag FLAGS[] = {
    {"--headless", nullptr, "run without a window or sound, on a virtual clock",
     &Switch<&Options::headless>},
    {"--scene", "NAME", "start in this scene (default: build index 0)",
     [](Parsing& p, Text f, Text v) {
       // An empty value gets this far through "--scene=" or an empty next argument.
       if (v.empty()) p.Fail(f + ": needs a scene name");
       p.o.scene = v;
     }},
    {"--level", "N", "start in the scene with this build index",
     [](Parsing& p, Text f, Text v) {
       int n = 0;
       // The sign is checked separately because "-1" is a valid int for ParseNumber.
       if (!ParseNumber(v, n) || n < 0)
         p.Fail(f + ": '" + v + "' is not a build index (0 or more)");
       p.o.level = n;
     }},
    {"--frames", "N", "stop after N frames",
     [](Parsing& p, Text f, Text v) {
       std::int64_t n = 0;
       // Zero is refused: RunHeadless compares the count after running a frame, so it couldn't
       // stop before the first one.
       if (!ParseNumber(v, n) || n < 1)
         p.Fail(f + ": '" + v + "' is not a number of frames (1 or more)");
       p.o.frames = n;
     }},
    {"--seconds", "S", "stop after S seconds of real time since start-up",
     [](Parsing& p, Text f, Text v) {
       double s = 0;
       if (!ParseSeconds(v, s) || s <= 0)
         p.Fail(f + ": '" + v + "' is not a number of seconds above 0");
       p.o.seconds = s;
     }},
    {"--frame-time", "S", "seconds the headless clock advances each frame (default 1/60)",
     [](Parsing& p, Text f, Text v) {
       double s = 0;
       if (!ParseSeconds(v, s) || s <= 0 || s > 1)
         p.Fail(f + ": '" + v + "' is not a frame time in seconds (above 0, at most 1)");
       p.o.frameTime = s;
     }},
    {"--seed", "N", "seed the game's random numbers, for repeatable runs",
     [](Parsing& p, Text f, Text v) {
       std::uint64_t n = 0;
       // No range check is needed: from_chars takes no minus sign for an unsigned type, so "-1"
       // fails to parse.
       if (!ParseNumber(v, n)) p.Fail(f + ": '" + v + "' is not a whole number 0 or more");
       p.o.seed = n;
     }},
    {"--data-dir", "DIR", "keep preferences, the log and screenshots in DIR",
     [](Parsing& p, Text f, Text v) {
       if (v.empty()) p.Fail(f + ": needs a folder");
       p.o.dataDir = v;
     }},
    {"--content", "DIR", "load scenes from DIR (default: the installed content)",
     [](Parsing& p, Text f, Text v) {
       if (v.empty()) p.Fail(f + ": needs a folder");
       p.o.content = v;
     }},
    {"--events", nullptr,
     "print one JSON object per line for events, log lines and\n"
     "scene loads on standard output",
     &Switch<&Options::events>},
    {"--trace", nullptr,
     "with --events: a line each second of real time with the\n"
     "aeroplane's position, speed, altitude and fuel",
     &Switch<&Options::trace>},
    {"--script", "FILE", "play the timed actions in FILE (see README, \"Scripted play\")",
     [](Parsing& p, Text f, Text v) {
       if (v.empty()) p.Fail(f + ": needs a script file");
       p.o.script = v;
     }},
    {"--autopilot", nullptr, "let the autopilot play", &Switch<&Options::autopilot>},
    {"--platform", "NAME",
     "play as the desktop, android or ios build: its menus and\n"
     "controls (default desktop)",
     [](Parsing& p, Text f, Text v) {
       std::optional<core::RuntimePlatform> platform = core::Application::PlatformNamed(v);
       if (!platform) p.Fail(f + ": '" + v + "' is not desktop, android or ios");
       // The fallback only gives the field a value after a failure; the reported error keeps it
       // from being used.
       p.o.platform = platform.value_or(core::RuntimePlatform::Desktop);
     }},
    {"--touch", nullptr,
     "play the phone's controls (touch stick or tilt); the mouse's\n"
     "left button is a finger, a pad's motion sensor or scripted\n"
     "tilt the accelerometer (headless too); without it a desktop\n"
     "run has the keyboard, mouse and gamepad controls",
     &Switch<&Options::touch>},
    {"--fullscreen", nullptr, "play in a full-screen window", &Switch<&Options::fullscreen>},
    {"--windowed", nullptr, "play in a window (the default; with --replay: watch it)",
     [](Parsing& p, Text, Text) {
       // Sets both copies: p.windowed for the conflict with --fullscreen, the option itself for
       // the replay checks and for PrepareReplay, which runs the replay headless without it.
       p.windowed = true;
       p.o.windowed = true;
     }},
    {"--size", "WxH", "the window's size (default 1280x720)",
     [](Parsing& p, Text f, Text v) {
       WindowSize size;
       if (!ParseWindowSize(v, size)) {
         p.Fail(f + ": '" + v + "' is not a window size WxH (each side " +
                std::to_string(Options::MIN_WINDOW_SIDE) + " to " +
                std::to_string(Options::MAX_WINDOW_SIDE) + ")");
       }
       p.o.size = size;
     }},
    {"--screenshot", "FILE@S", "save the frame at S seconds of real time as a PNG; repeatable",
     [](Parsing& p, Text f, Text v) {
       ScreenshotRequest shot;
       if (!ParseFileAt(v, shot)) {
         p.Fail(f + ": '" + v + "' is not FILE@SECONDS (seconds of real time, 0 or more)");
       }
       // Appends, so each --screenshot adds a request, where a repeated single-value flag such as
       // --scene replaces the earlier value.
       p.o.screenshots.push_back(shot);
     }},
    {"--ui-dump", "FILE@S",
     "write the UI's labels and buttons (text, place, alpha,\n"
     "clicks) at S seconds of real time as JSON; repeatable",
     [](Parsing& p, Text f, Text v) {
       UiDumpRequest dump;
       if (!ParseFileAt(v, dump)) {
         p.Fail(f + ": '" + v + "' is not FILE@SECONDS (seconds of real time, 0 or more)");
       }
       p.o.uiDumps.push_back(dump);
     }},
    {"--frame-times", "FILE",
     "write a line per drawn frame into FILE: its end in seconds\n"
     "since launch and the milliseconds it took (window only)",
     [](Parsing& p, Text f, Text v) {
       if (v.empty()) p.Fail(f + ": needs a file");
       p.o.frameTimes = v;
     }},
    {"--record", "FILE",
     "write everything that drives this run (seed, start, every\n"
     "input, each frame's time step) into a replay FILE",
     [](Parsing& p, Text f, Text v) {
       if (v.empty()) p.Fail(f + ": needs a file");
       p.o.record = v;
     }},
    {"--replay", "FILE",
     "play a replay FILE back exactly, headless (--windowed: in a\n"
     "window, to watch); ends with the state's hash, checked",
     [](Parsing& p, Text f, Text v) {
       if (v.empty()) p.Fail(f + ": needs a replay file");
       p.o.replay = v;
     }},
    {"--version", nullptr, "print the version and exit", &Switch<&Options::version>},
    {"--help", nullptr, "print this text and exit", &Switch<&Options::help>, "-h"},
};

/// "--scene NAME", "--help, -h": the flag as --help's first column shows it.
std::string Shown(const Flag& flag) {
  std::string shown = flag.name;
  if (flag.argument != nullptr) shown += std::string(" ") + flag.argument;
  if (flag.alias != nullptr) shown += std::string(", ") + flag.alias;
  return shown;
}

// Matches the whole spelling, so "--head" does not find "--headless". The pointer leads into the
// static table and stays valid; nullptr means the flag is unknown.
const Flag* FindFlag(const std::string& arg) {
  for (const Flag& flag : FLAGS) {
    if (arg == flag.name || (flag.alias != nullptr && arg == flag.alias)) return &flag;
  }
  return nullptr;
}

}  // namespace

std::string UsageText() {
  std::string text = R"(Usage: paperwing [options]

Paperwing: take off, fly through the level and collect the glowing spheres before
the fuel runs out.

Options:
)";
  std::size_t column = 0;
  // A first pass finds the widest first column, so a longer flag added to the table moves the help
  // column by itself.
  for (const Flag& flag : FLAGS) column = std::max(column, Shown(flag).size());
  // Two spaces before the flag and two after the widest one: with "--screenshot FILE@S" at 19
  // characters, help text starts after 23.
  const std::string indent(2 + column + 2, ' ');
  for (const Flag& flag : FLAGS) {
    const std::string shown = Shown(flag);
    // The padding can't go below two spaces, since column is at least the length of each shown
    // flag. "--scene NAME" has 12 characters and gets 19 + 2 - 12 = 9.
    text += "  " + shown + std::string(column + 2 - shown.size(), ' ');
    // Copied one character at a time so that each line break in the help is followed by the
    // indent, keeping continued lines in the help column.
    for (const char* c = flag.help; *c != '\0'; ++c) {
      text += *c;
      if (*c == '\n') text += indent;
    }
    text += '\n';
  }
  return text;
}

// Works in two stages: the loop reads the flags one by one through their setters, then the checks
// below compare options with each other. The first problem ends the reading and is returned
// instead of the options, even if --help was among them.
core::Result<Options> ParseCommandLine(const std::vector<std::string>& args) {
  Options options;
  Parsing p(options);
  for (std::size_t i = 0; i < args.size() && p.error.empty(); ++i) {
    std::string arg = args[i];
    std::string value;
    bool inlineValue = false;
    // Only arguments starting with "--" are split, and at the first '=', so "--content=a=b" gives
    // the value "a=b". "-h=1" stays whole and is unknown.
    if (std::size_t eq = arg.find('='); arg.rfind("--", 0) == 0 && eq != std::string::npos) {
      value = arg.substr(eq + 1);
      arg = arg.substr(0, eq);
      inlineValue = true;
    }
    const Flag* flag = FindFlag(arg);
    if (flag == nullptr) {
      // Quotes the argument as it was typed, including any "=value" cut off above.
      p.Fail("unknown option '" + args[i] + "' (see --help)");
    } else if (flag->argument == nullptr) {
      if (inlineValue) p.Fail(arg + " takes no value");
      flag->set(p, arg, value);
    } else {
      if (!inlineValue) {
        if (i + 1 >= args.size()) {
          p.Fail(arg + " needs a value");
          break;
        }
        // Moves i past the value, so the loop doesn't read it as a flag next.
        value = args[++i];
      }
      // "--scene --headless": the scene was left out, rather than named "--headless".
      if (value.rfind("--", 0) == 0) {
        p.Fail(arg + " needs a value, not '" + value + "' (a value cannot start with --)");
        break;
      }
      flag->set(p, arg, value);
    }
  }
  // These checks wait until all arguments are read, so the order of the flags doesn't matter.
  const Options& o = options;
  // Tests whether each was given, not its value, so "--level 0" conflicts with --scene too.
  if (p.error.empty() && o.scene && o.level) p.Fail("--scene and --level cannot both be given");
  if (p.error.empty() && o.trace && !o.events) {
    p.Fail("--trace needs --events: its lines are part of the events stream");
  }
  if (p.error.empty() && o.fullscreen && p.windowed) {
    p.Fail("--fullscreen and --windowed cannot both be given");
  }
  if (p.error.empty() && o.headless && !o.screenshots.empty()) {
    p.Fail("--screenshot needs the window: it cannot be given with --headless");
  }
  if (p.error.empty() && o.headless && o.frameTimes) {
    p.Fail("--frame-times needs the window: headless frames take no real time");
  }
  if (p.error.empty() && o.replay) {
    // A replay is its own start: the file says where, with what and for how long.
    const bool startGiven = o.scene || o.level || o.script || o.autopilot || o.seed || o.touch ||
                            o.platform != core::RuntimePlatform::Desktop;
    // "--platform desktop" doesn't count as a given start, because it can't be told from the
    // default.
    if (o.record) {
      p.Fail("--record and --replay cannot both be given");
    } else if (startGiven) {
      p.Fail(
          "--replay plays the start the replay recorded: it cannot be given with --scene, "
          "--level, --seed, --script, --autopilot, --touch or --platform");
    } else if (!o.screenshots.empty() && !o.windowed) {
      // Only reached without --headless, which was already refused together with --screenshot
      // above.
      p.Fail("--replay plays headless: --screenshot needs --windowed to watch it");
    } else if (o.headless && o.windowed) {
      p.Fail("--headless and --windowed cannot both be given");
    }
  }
  if (!p.error.empty()) return core::Fail(p.error);
  return options;
}

}  // namespace pw::platform::app
