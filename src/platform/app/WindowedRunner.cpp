// The window, its frame loop on the real clock, and what window events do.
#include "platform/app/WindowedRunner.hpp"

#include <SDL.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <memory>
#include <thread>
#include <vector>

#include "platform/app/Game.hpp"
#include "platform/app/PlatformServices.hpp"
#include "platform/app/Replay.hpp"
#include "platform/app/Screenshot.hpp"
#include "platform/app/SystemOrder.hpp"
#include "platform/audio/mixer/MixerAudioBackend.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/Time.hpp"
#include "platform/input/DeviceInput.hpp"
#include "platform/render/Screen.hpp"
#include "platform/ui/draw/AppIcon.hpp"

namespace pw::platform::app {

namespace {

// The game's icon in the title bar and the task switcher; a window manager that cannot
// take it keeps its own.
void SetWindowIcon(SDL_Window* window) {
  constexpr int SIZE = 128;
  std::vector<std::uint8_t> pixels = ui::draw::AppIconPixels(SIZE);
  // The surface borrows the pixels instead of copying them, so the vector must outlive it. A row
  // is 128 * 4 = 512 bytes.
  SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), SIZE, SIZE, 32, SIZE * 4,
                                                         SDL_PIXELFORMAT_RGBA32);
  if (icon == nullptr) return;
  SDL_SetWindowIcon(window, icon);
  SDL_FreeSurface(icon);
}

// The window's devices while a replay is watched: polled for the window's own events
// (closing, resizing), their writes kept from the game.
class MutedSource : public input::DeviceSource {
 public:
  explicit MutedSource(input::DeviceSource& inner) : _inner(inner) {}
  void Poll(input::DeviceInput& /*device*/) override {
    _scratch.BeginFrame();
    // The inner source is polled in full, so its window listener still fires; only the device
    // writes are diverted, into a scratch device that this class hands to nobody else.
    _inner.Poll(_scratch);
  }

 private:
  input::DeviceSource& _inner;
  input::DeviceInput _scratch;
};

}  // namespace

using core::Log;
using core::Time;
using input::sdl::WindowEvent;

WindowedRunner::WindowedRunner(core::Engine& engine, PlatformServices& services)
    : _engine(engine), _services(services) {}

WindowedRunner::~WindowedRunner() {
  // Everything is deregistered before anything is destroyed, so the services and the engine hold
  // no reference to a dead object. The wrappers refer to _input and are themselves freed only
  // after this body, which is harmless because they are no longer polled by then.
  if (_recordedInput) _services.Input().RemoveSource(*_recordedInput);
  if (_mutedInput) _services.Input().RemoveSource(*_mutedInput);
  if (_input) _services.Input().RemoveSource(*_input);
  if (_renderer) _engine.RemoveSystem(*_renderer);
  _input.reset();
  _renderer.reset();
  _window.reset();
}

core::Result<void> WindowedRunner::Open(const WindowSetup& setup) {
  _setup = setup;
  render::gl::WindowOptions options;
  options.width = setup.width;
  options.height = setup.height;
  options.fullscreen = setup.fullscreen;
  options.hidden = setup.hidden;
  options.title = "Paperwing";
  core::Result<std::unique_ptr<render::gl::GlWindow>> window =
      render::gl::GlWindow::Create(options);
  // Nothing has been registered yet at this point, and the destructor tests each pointer, so a
  // runner whose Open failed can still be destroyed.
  if (!window.ok()) return core::Fail(window.Error());
  _window = std::move(*window);
  SetWindowIcon(_window->Handle());
  render::gl::DrawableSize drawable = _window->Drawable();
  Log::Info("window: " + std::to_string(drawable.width) + "x" + std::to_string(drawable.height) +
            " pixels, " + (_window->IsEs() ? "OpenGL ES" : "OpenGL") + " on " +
            _window->RendererName() + _window->SoftwareThreadsNote());

  // A first picture at once, in the menus' night blue, while the shaders build and the
  // first scene loads (the window would show whatever was under it until then).
  glViewport(0, 0, drawable.width, drawable.height);
  glClearColor(0.035f, 0.05f, 0.09f, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT);
  _window->Swap();
  char shown[96];
  std::snprintf(shown, sizeof shown, "window: first picture (blank) shown %.0f ms after launch",
                SecondsSinceLaunch() * 1e3);
  Log::Info(shown);

  // The focus at start: the scene hears only changes from here on.
  _engine.SetFocus((SDL_GetWindowFlags(_window->Handle()) & SDL_WINDOW_INPUT_FOCUS) != 0);

  _renderer = std::make_unique<GameRenderer>(*_window);
  _renderer->Init();
  _engine.AddSystem(*_renderer, SystemOrder::RENDERER);

  const std::filesystem::path db = "gamecontrollerdb.txt";
  // The player's data folder comes first in the list and the content folder second.
  _input = std::make_unique<input::sdl::SdlInput>(
      std::vector<std::filesystem::path>{setup.dataDir / db, setup.contentDir / "input" / db});
  _input->SetWindowListener([this](WindowEvent event) { OnWindowEvent(event); });
  // Just one source is registered: the muted one when watching, else the recorder's tap, else the
  // devices themselves. Watching wins if a recorder is set as well. Both wrappers refer to _input,
  // so it has to exist first.
  if (_nextStep) {
    _mutedInput = std::make_unique<MutedSource>(*_input);
    _services.Input().AddSource(*_mutedInput);
  } else if (_recorder != nullptr) {
    _recordedInput = _recorder->Tapping(*_input);
    _services.Input().AddSource(*_recordedInput);
  } else {
    _services.Input().AddSource(*_input);
  }
  OpenSound();
  return core::Ok();
}

void WindowedRunner::OpenSound() {
  // Before the first scene: its menu music starts on the mixer.
  core::Result<std::unique_ptr<audio::MixerAudioBackend>> mixer = audio::MixerAudioBackend::Open();
  // A missing sound device does not fail Open: the back end already in the services stays in
  // place.
  if (!mixer.ok()) {
    Log::Info("sound: " + mixer.Error() + "; the game plays without sound");
    return;
  }
  Log::Info("sound: " + std::to_string((*mixer)->DeviceRate()) + " Hz, " +
            std::to_string((*mixer)->DeviceChannels()) +
            " channels; the clips are made on a worker thread");
  _services.Audio().SetBackend(std::move(*mixer));
}

void WindowedRunner::ScreenshotAt(const std::filesystem::path& file, double seconds) {
  Scheduled shot{file, seconds};
  // The list must stay sorted because SaveDueScreenshots looks only at its front. upper_bound puts
  // a shot after those of equal time, so with shots at 1, 2 and 2 s a new one at 2 s goes last and
  // requests keep their order.
  auto at = std::upper_bound(
      _scheduled.begin(), _scheduled.end(), shot,
      [](const Scheduled& a, const Scheduled& b) { return a.seconds < b.seconds; });
  _scheduled.insert(at, std::move(shot));
}

void WindowedRunner::Frame(double realDeltaSeconds) {
  // The recorder's frame is opened before the engine runs, so that input and window events
  // arriving during RunFrame are recorded inside the frame they belong to.
  if (_recorder != nullptr) _recorder->BeginFrame(realDeltaSeconds);
  _engine.RunFrame(realDeltaSeconds);
  if (_recorder != nullptr) _recorder->EndFrame();
  // Screenshots and the after-frame hook come before the swap, because the back buffer's contents
  // are not defined once it has been swapped.
  SaveDueScreenshots();
  if (_afterFrame) _afterFrame();
  _window->Swap();
}

int WindowedRunner::Run(const Options& options) {
  for (const ScreenshotRequest& shot : options.screenshots) ScreenshotAt(shot.file, shot.seconds);
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> frameTimes(nullptr, &std::fclose);
  // The file is opened before the first frame, so an unwritable path ends the run at once instead
  // of after playing.
  if (options.frameTimes) {
    frameTimes.reset(std::fopen(options.frameTimes->c_str(), "w"));
    if (!frameTimes) {
      Log::Error(options.frameTimes->string() + ": cannot write the frame times there (" +
                 std::strerror(errno) + ")");
      return EXIT_FAILURE_AT_RUN_TIME;
    }
  }
  const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
  Uint64 last = SDL_GetPerformanceCounter();
  std::int64_t frames = 0;
  // After each drawn frame: the first one's moment in the log, every one's in the file.
  auto shown = [&](Uint64 start) {
    // Taken after Frame() returns and before any pacing sleep, so the figure includes the swap,
    // with any wait for the display in it, but not the sleep.
    const double ms = static_cast<double>(SDL_GetPerformanceCounter() - start) / frequency * 1e3;
    const double sinceLaunch = SecondsSinceLaunch();
    if (frames == 1) {
      char line[96];
      std::snprintf(line, sizeof line,
                    "window: first frame of the scene shown %.0f ms after launch",
                    sinceLaunch * 1e3);
      Log::Info(line);
    }
    // Both times count from launch, so their difference is the whole wait for the scene. A load
    // that began at 2.0 s and was drawn at 2.35 s is logged as 350 ms.
    if (std::optional<GameRenderer::DrawnLoad> load = _renderer->TakeDrawnLoad()) {
      char line[160];
      std::snprintf(line, sizeof line, "window: %s loaded and its first frame shown in %.0f ms",
                    load->scene.c_str(), (sinceLaunch - load->began) * 1e3);
      Log::Info(line);
    }
    // One line a frame: seconds since launch, then the frame's milliseconds.
    if (frameTimes) std::fprintf(frameTimes.get(), "%.4f %.3f\n", sinceLaunch, ms);
  };
  while (!_engine.QuitRequested()) {
    const Uint64 start = SDL_GetPerformanceCounter();
    if (_nextStep) {
      // Watching: the replay's own steps, each shown for as long as it took.
      std::optional<double> step = _nextStep();
      // This branch ends when the steps run out or quitting is requested; its continue skips the
      // --frames and --seconds checks below.
      if (!step) break;
      Frame(*step);
      frames++;
      shown(start);
      const double spent = static_cast<double>(SDL_GetPerformanceCounter() - start) / frequency;
      // A step of 0.020 s whose frame took 0.012 s sleeps for 0.008 s. A frame that overran does
      // not sleep, and the lost time is not made up later.
      if (*step > spent) std::this_thread::sleep_for(std::chrono::duration<double>(*step - spent));
      continue;
    }
    // The step runs from the start of the previous frame to the start of this one, so it includes
    // the previous swap and Pace() sleep. The first step is close to zero.
    Frame(static_cast<double>(start - last) / frequency);
    last = start;
    frames++;
    shown(start);
    if (options.frames && frames >= *options.frames) break;
    // The tolerance lets a clock that falls a hair short of the limit count as having reached it,
    // by the same rule as for due screenshots.
    if (options.seconds && Time::RealTimeExact() + Time::DUE_TOLERANCE >= *options.seconds) break;
    Pace(static_cast<double>(SDL_GetPerformanceCounter() - start) / frequency);
  }
  // Whatever is still in the list never came due, so each such shot is reported and the run
  // returns the failure status.
  for (const Scheduled& shot : _scheduled) {
    Log::Error(shot.file.string() + ": no screenshot: the run ended at " +
               std::to_string(Time::RealTimeExact()) + " s, before " +
               std::to_string(shot.seconds) + " s");
    _screenshotFailed = true;
  }
  _scheduled.clear();
  return _screenshotFailed ? EXIT_FAILURE_AT_RUN_TIME : EXIT_OK;
}

void WindowedRunner::Pace(double frameSeconds) const {
  // When the swap already waits for the display, a sleep on top of it could miss the next refresh.
  if (_renderer->SwapWaitsForDisplay()) return;
  int rate = render::Screen::TargetFrameRate();
  if (rate <= 0) rate = FALLBACK_FRAME_RATE;
  // At 60 frames a second a frame has about 16.7 ms, so one that took 5 ms sleeps for about 11.7
  // ms. A frame over its budget leaves a negative rest and does not sleep.
  const double left = 1.0 / rate - frameSeconds;
  if (left > 0) std::this_thread::sleep_for(std::chrono::duration<double>(left));
}

void WindowedRunner::SaveDueScreenshots() {
  const double now = Time::RealTimeExact();
  // A loop, because several shots may fall due within one long frame; each is then saved from the
  // same picture.
  while (!_scheduled.empty() && _scheduled.front().seconds <= now + Time::DUE_TOLERANCE) {
    if (!Save(_scheduled.front().file)) _screenshotFailed = true;
    _scheduled.erase(_scheduled.begin());
  }
  if (_screenshotNow) {
    // Cleared before saving, so a failed save is not tried again each frame. Failure here is
    // logged by Save() but leaves the exit status alone, unlike a scheduled shot's.
    _screenshotNow = false;
    if (Save(NewScreenshotPath(_setup.dataDir, std::time(nullptr)))) {
      render::Screen::NoteScreenshotSaved();
    }
  }
}

bool WindowedRunner::Save(const std::filesystem::path& file) {
  render::gl::DrawableSize screen = _renderer->ScreenSize();
  if (core::Result<void> saved = SaveFramePng(file, screen.width, screen.height); !saved.ok()) {
    Log::Error(saved.Error());
    return false;
  }
  Log::Info("screenshot: " + file.string());
  return true;
}

void WindowedRunner::OnWindowEvent(WindowEvent event) {
  switch (event) {
    case WindowEvent::Quit:
      _engine.RequestQuit();
      break;
    case WindowEvent::Resized:
      if (_nextStep) {
        // Watching: the picture follows the window, the game keeps the replay's screen.
        const ReplayScreen replayed = CurrentScreen();
        _renderer->Resized();
        ApplyScreen(replayed);
        break;
      }
      _renderer->Resized();
      // Added after Resized(), so that the recording holds the new screen and not the old one.
      if (_recorder != nullptr) _recorder->Add(CurrentScreen());
      break;
    case WindowEvent::FocusGained:
    case WindowEvent::FocusLost:
      if (_nextStep) break;  // the replay's focus changes are the game's
      if (_recorder != nullptr) _recorder->Add(ReplayFocus{event == WindowEvent::FocusGained});
      _engine.SetFocus(event == WindowEvent::FocusGained);
      break;
    case WindowEvent::ToggleFullscreen:
      _window->SetFullscreen(!_window->IsFullscreen());
      break;
    case WindowEvent::Screenshot:
      // Only a flag is set: the event arrives while input is polled, before the frame is drawn,
      // and SaveDueScreenshots takes the picture once drawing is done.
      _screenshotNow = true;
      break;
  }
}

}  // namespace pw::platform::app
