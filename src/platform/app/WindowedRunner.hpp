// The windowed runner: the game window, its renderer and the player's devices around the
// engine, and the frame loop on the real clock. Each frame the engine runs (input from
// SDL's events, the simulation, drawing), screenshots that are due are read back, and the
// frame is shown. Window events act here: closing ends the run, a resize resizes the
// view, losing the focus tells the game (which pauses a started level), F11 and Alt+Enter
// toggle full screen, F12 saves a screenshot into the data folder.
// Main thread only; one per process, made after the engine's platform services and gone
// before them.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/app/CommandLine.hpp"
#include "platform/app/GameRenderer.hpp"
#include "platform/core/Result.hpp"
#include "platform/input/sdl/SdlInput.hpp"
#include "platform/render/gl/GlWindow.hpp"

namespace pw::platform::app {

class ReplayRecorder;

class PlatformServices;

struct WindowSetup {
  int width = Options::DEFAULT_WINDOW_SIZE.width;
  int height = Options::DEFAULT_WINDOW_SIZE.height;
  bool fullscreen = false;
  /// Never shown (tests, benchmarks); it still draws and reads input events.
  bool hidden = false;
  /// Where F12's screenshots go, and a gamecontrollerdb.txt may be.
  std::filesystem::path dataDir;
  /// Another place for a gamecontrollerdb.txt (CONTENT/input/).
  std::filesystem::path contentDir;
};

class WindowedRunner {
 public:
  /// A frame rate to keep to when swaps do not wait for the display and the game sets
  /// none (Screen::TargetFrameRate() -1), so a window does not spin a core for nothing.
  static constexpr int FALLBACK_FRAME_RATE = 60;

  WindowedRunner(core::Engine& engine, PlatformServices& services);
  ~WindowedRunner();
  WindowedRunner(const WindowedRunner&) = delete;
  WindowedRunner& operator=(const WindowedRunner&) = delete;

  /// Opens the window and its context, builds the renderer and starts the devices; the
  /// error line when the window cannot open (no video driver, no GL).
  core::Result<void> Open(const WindowSetup& setup);

  /// One frame that took realDeltaSeconds of real time: the engine's frame, screenshots
  /// that are due, the swap. Tests drive it with a virtual clock.
  void Frame(double realDeltaSeconds);
  /// Plays on the real clock until the window closes or the game quits, or --frames or
  /// --seconds (of real time) are reached; returns the exit status (1 when a --screenshot
  /// could not be written or was never due).
  int Run(const Options& options);
  /// Plays a replay to watch: each frame's time step from nextStep (nullopt ends the run),
  /// paced to real time; the window's own devices and focus are not the game's (the
  /// replay's are). Set before Open.
  void SetWatching(std::function<std::optional<double>()> nextStep) {
    _nextStep = std::move(nextStep);
  }

  /// Saves the frame of the first frame whose real time has reached `seconds` (of real
  /// time since start-up).
  void ScreenshotAt(const std::filesystem::path& file, double seconds);

  /// Records the run into a replay from now on: the window's devices, focus and screen
  /// changes and each frame's time step. Set before Open; the recorder outlives the runner.
  void SetRecorder(ReplayRecorder* recorder) { _recorder = recorder; }

  /// Runs after each frame is drawn, before the swap (the --ui-dump check).
  void SetAfterFrame(std::function<void()> afterFrame) { _afterFrame = std::move(afterFrame); }

  render::gl::GlWindow& Window() { return *_window; }
  GameRenderer& Renderer() { return *_renderer; }
  input::sdl::SdlInput& Input() { return *_input; }

 private:
  void OnWindowEvent(input::sdl::WindowEvent event);
  void SaveDueScreenshots();
  bool Save(const std::filesystem::path& file);
  /// Sleeps what is left of the frame when nothing else paces it.
  void Pace(double frameSeconds) const;

  struct Scheduled {
    std::filesystem::path file;
    double seconds;
  };

  core::Engine& _engine;
  PlatformServices& _services;
  WindowSetup _setup;
  // Destroyed in reverse: the devices and the renderer go while the context still lives.
  std::unique_ptr<render::gl::GlWindow> _window;
  /// The mixer in place of the silent back end, when there is a sound device.
  void OpenSound();
  std::unique_ptr<GameRenderer> _renderer;
  std::unique_ptr<input::sdl::SdlInput> _input;
  ReplayRecorder* _recorder = nullptr;
  std::function<std::optional<double>()> _nextStep;     // watching a replay
  std::unique_ptr<input::DeviceSource> _mutedInput;     // the window's devices, unheard
  std::unique_ptr<input::DeviceSource> _recordedInput;  // taps _input for the recorder
  std::vector<Scheduled> _scheduled;                    // by time, earliest first
  std::function<void()> _afterFrame;
  bool _screenshotNow = false;
  bool _screenshotFailed = false;
};

}  // namespace pw::platform::app
