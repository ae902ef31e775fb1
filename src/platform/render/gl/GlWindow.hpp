// The game's window and its OpenGL context: an SDL2 window with an OpenGL 3.3 core
// context (or OpenGL ES 3.0, the phones' API, when asked for or when PW_GL_ES=1 is in the
// environment), functions loaded through libepoxy. With no display, SDL's offscreen
// driver renders for real, so tests and screenshots need no monitor. One window per
// process. Main thread only.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/core/Result.hpp"

struct SDL_Window;

namespace pw::platform::render::gl {

struct WindowOptions {
  /// The window's size in screen coordinates (the drawable may have more pixels: HiDPI).
  int width = 1280;
  int height = 720;
  bool fullscreen = false;
  /// Never shown (tests, benchmarks); it still renders.
  bool hidden = false;
  bool resizable = true;
  /// Asks for OpenGL ES 3.0 instead of OpenGL 3.3 core.
  bool openGlEs = false;
  /// Wait for the display's refresh; a driver that refuses is not an error.
  bool vsync = true;
  std::string title = "Paperwing";
};

struct DrawableSize {
  int width = 0;
  int height = 0;
};

class GlWindow {
 public:
  /// Opens the window and makes its context current; the error line naming what failed
  /// (no video driver, no GL context of the version asked for).
  static core::Result<std::unique_ptr<GlWindow>> Create(const WindowOptions& options);
  ~GlWindow();
  GlWindow(const GlWindow&) = delete;
  GlWindow& operator=(const GlWindow&) = delete;

  SDL_Window* Handle() const { return _window; }
  /// True for an OpenGL ES context (shaders get the ES header).
  bool IsEs() const { return _es; }
  /// Whether a half-float colour buffer can be rendered to (core: always; ES: with
  /// GL_EXT_color_buffer_float or _half_float).
  bool HasFloatColorBuffer() const { return _floatColorBuffer; }
  /// The "GL_RENDERER" string, for the log.
  const std::string& RendererName() const { return _rendererName; }
  /// "; llvmpipe draws with N threads (...)" on Mesa's software renderer, else "".
  const std::string& SoftwareThreadsNote() const { return _threadsNote; }

  /// The size in pixels of what is drawn (the viewport); differs from the window size on
  /// HiDPI displays.
  DrawableSize Drawable() const;
  void SetFullscreen(bool fullscreen);
  bool IsFullscreen() const;
  /// 0 = do not wait, 1 = every refresh, -1 = adaptive; false when the driver refuses.
  bool SetSwapInterval(int interval);
  /// Shows the frame drawn into the default framebuffer.
  void Swap();

 private:
  GlWindow() = default;

  SDL_Window* _window = nullptr;
  void* _context = nullptr;
  bool _es = false;
  bool _floatColorBuffer = false;
  bool _videoStarted = false;
  std::string _rendererName;
  std::string _threadsNote;
};

/// The first lines every shader of the game starts with for this context: the version,
/// and for ES the default precisions. The same bodies serve both.
std::string GlslHeader(bool es);

/// True when PW_GL_ES=1 (or any value but 0) is set: the render tests' ES run.
bool EsRequestedByEnvironment();

/// How many threads Mesa's software renderer (llvmpipe) is given on a machine of `cpus`
/// processors, where `current` is LP_NUM_THREADS as the environment has it: nothing when
/// it is set (the player's choice stands, an empty value too), else half the processors,
/// 2 to 8. Past about 8 its threads spin more than they draw at the game's sizes, and the
/// game's own thread wants a processor too. Create sets it before the context is made.
std::optional<int> SoftwareRendererThreads(const char* current, int cpus);

}  // namespace pw::platform::render::gl
