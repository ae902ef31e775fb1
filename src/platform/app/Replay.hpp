// Replays: a run's every input, kept in a file (--record FILE) and played back exactly
// (--replay FILE). The file is JSON lines, UTF-8:
//
//   {"replay":"paperwing","version":1,"game":"0.1.0","seed":7,"scene":"Level1",
//    "autopilot":false,"window":true,"platform":"desktop","touch":false,
//    "screen":[1280,720,1280,720,false],"focus":true,
//    "locales":["de_DE"],"prefs":"{...}","script":null}
//   {"dt":0.016667}
//   {"dt":0.016701,"in":[["key","W",1],["move",640,300,2,-1],["focus",0]]}
//   ...
//   {"end":1200,"hash":"9f1c0b2e4d5a6b7c"}
//
// The header names what the run started from: the seed, the start scene (or "level"), the
// options that change play (the platform and the touch configuration too: a file without
// them was recorded on a desktop with its own controls), the screen (canvas width and height,
// resolution, full screen), the focus, the system's languages, the preferences as they were and a
// script's text. Then one line a frame: its real time step, exact, and the inputs the devices gave
// in it, in order: "key" name down, "move" x y dx dy, "button" b down, "wheel" dx dy, "touch" id x
// y phase, "pointer" id phase x y, "cancel", "tilt" x y z, "pad" n connected, "axis" n axis value,
// "padbutton" n button down, "focus" on, "screen" cw ch w h fullscreen (phases, axes and buttons by
// number, in the order of their enums). The last line is the frame count and the hash of the state
// the run ended in (StateHash).
#pragma once

#include <cstdint>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "platform/core/Application.hpp"
#include "platform/core/Result.hpp"
#include "platform/input/DeviceSource.hpp"
#include "platform/input/InputEvent.hpp"

namespace pw::platform::core {
class Engine;
}

namespace pw::platform::app {

/// The replay format this game writes and reads.
constexpr int REPLAY_VERSION = 1;

/// The screen as the game sees it: the canvases' size, the resolution and full screen.
struct ReplayScreen {
  int canvasWidth = 0;
  int canvasHeight = 0;
  int width = 0;
  int height = 0;
  bool fullscreen = false;
  bool operator==(const ReplayScreen&) const = default;
};
struct ReplayFocus {
  bool focused = true;
  bool operator==(const ReplayFocus&) const = default;
};
/// One input of a frame: a device write, a change of focus or of the screen.
using ReplayInput = std::variant<input::InputEvent, ReplayFocus, ReplayScreen>;

struct ReplayFrame {
  double dt = 0;
  std::vector<ReplayInput> inputs;
};

struct ReplayHeader {
  std::string game;  // the version of the game that recorded it
  std::uint64_t seed = 0;
  std::optional<std::string> scene;
  std::optional<int> level;
  bool autopilot = false;
  /// Recorded in a window (whose keys the game handles there: Esc pauses).
  bool window = false;
  /// The platform the run played as (--platform) and whether it used the touch controls.
  core::RuntimePlatform platform = core::RuntimePlatform::Desktop;
  bool touch = false;
  ReplayScreen screen;
  bool focus = true;
  std::vector<std::string> locales;
  /// The wall clock at the start, whole seconds since 1970 (a --record run and its replay
  /// keep it there, so the reminders' dates come out the same).
  std::int64_t clock = 0;
  /// The preferences file's text at the start.
  std::string prefs;
  /// A --script's name and text, played again from the replay.
  std::optional<std::string> scriptName;
  std::optional<std::string> scriptText;
};

struct Replay {
  ReplayHeader header;
  std::vector<ReplayFrame> frames;
  std::string hash;  // 16 hex digits
};

/// "replays/<label>-YYYYMMDD-HHMMSS.replay" in the data folder, the label kept to letters,
/// digits, '-' and '_', and a number added when that name is taken.
std::filesystem::path NewReplayPath(const std::filesystem::path& dataDir, const std::string& label,
                                    std::time_t now);

/// The screen of the running game (ui::Canvas and render::Screen).
ReplayScreen CurrentScreen();
/// Makes it the running game's.
void ApplyScreen(const ReplayScreen& screen);

/// The hash of the state a run is in: FNV-1a, 64 bits, of the frame count, the scaled
/// and real clocks, the scene's name, every object's name, activity and world pose, and
/// whatever the game adds (its fuel and progress); 16 hex digits.
std::string StateHash(core::Engine& engine,
                      const std::function<void(const std::function<void(double)>&)>& gameState);

/// Reads a replay: one error line naming the file and line for a damaged, truncated or
/// newer file, or one recorded by another version of the game.
core::Result<Replay> LoadReplay(const std::filesystem::path& file);
/// The same from text (tests).
core::Result<Replay> ParseReplay(std::string_view text, const std::string& name);

/// Writes a run into a replay file as it goes: the header now, a line each frame, the end
/// line at Finish. Main thread only.
class ReplayRecorder {
 public:
  static core::Result<std::unique_ptr<ReplayRecorder>> Open(const std::filesystem::path& file,
                                                            const ReplayHeader& header);
  /// One that keeps the run in memory only, for SaveCopy (a window's every run).
  static std::unique_ptr<ReplayRecorder> InMemory(const ReplayHeader& header);
  ~ReplayRecorder();
  ReplayRecorder(const ReplayRecorder&) = delete;
  ReplayRecorder& operator=(const ReplayRecorder&) = delete;

  /// Before the engine runs a frame of this real time step.
  void BeginFrame(double dt);
  void Add(const ReplayInput& input);
  /// After the frame: writes its line.
  void EndFrame();
  /// Writes the end line and closes the file; false with one error line when the file
  /// could not be written.
  bool Finish(std::int64_t frames, const std::string& hash);
  /// Writes the run so far, with an end line for the frames so far and this hash, as a
  /// replay file of its own (atomically: a half-written file never takes its name).
  core::Result<void> SaveCopy(const std::filesystem::path& file, const std::string& hash) const;

  /// A device source that records what another one writes (the window's devices).
  std::unique_ptr<input::DeviceSource> Tapping(input::DeviceSource& source);

 private:
  ReplayRecorder(std::FILE* file, std::filesystem::path path, const ReplayHeader& header);
  void Write(const std::string& line);
  std::FILE* _file;
  std::filesystem::path _path;
  /// Everything written so far, for SaveCopy.
  std::string _text;
  std::int64_t _frames = 0;
  ReplayFrame _frame;
  std::string _line;  // kept, for the frames without input
  bool _failed = false;
};

/// Plays a replay's inputs back: each frame, the frame's device writes, focus and screen
/// changes, in order. Add it to the input system where the window's devices would be.
class ReplaySource : public input::DeviceSource {
 public:
  ReplaySource(core::Engine& engine, const Replay& replay) : _engine(engine), _replay(replay) {}
  /// Before the engine runs the next frame: its time step, or nullopt at the end.
  std::optional<double> NextFrame();
  void Poll(input::DeviceInput& device) override;

 private:
  core::Engine& _engine;
  const Replay& _replay;
  std::size_t _next = 0;
  const ReplayFrame* _current = nullptr;
};

}  // namespace pw::platform::app
