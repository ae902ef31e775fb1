// Opening the window and its GL context.
#include "platform/render/gl/GlWindow.hpp"

#include <SDL.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>

#include "platform/core/Log.hpp"

namespace pw::platform::render::gl {

namespace {

// Opens an SDL window with an OpenGL context and notes what the driver can do. Create() settles
// the environment choices first, because SDL picks its video driver and Mesa its thread count as
// they start; then it starts video, asks for context attributes, opens the window and makes the
// context. Each step is recorded in the GlWindow, so an early return lets the destructor undo just
// what was done. The later calls work on that window.
void UseOffscreenWhenNoDisplay() {
  // Without a display SDL tries X11 and Wayland and fails; its offscreen driver renders
  // through EGL for real, which is what a test or a screenshot on a server wants.
  if (std::getenv("SDL_VIDEODRIVER") != nullptr) return;
  if (std::getenv("DISPLAY") != nullptr || std::getenv("WAYLAND_DISPLAY") != nullptr) return;
  SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
}

void AskForContext(bool es) {
  // Clears what an earlier window asked for; attributes count only if set before the window is
  // created.
  SDL_GL_ResetAttributes();
  if (es) {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  } else {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  }
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
  // The 3D view draws into its own HDR target with a depth buffer; the screen needs none.
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
}

void ChooseSoftwareRendererThreads() {
  // Mesa reads it when the driver starts, at the window's first GL call.
  const char* given = std::getenv("LP_NUM_THREADS");
  if (std::optional<int> threads = SoftwareRendererThreads(given, SDL_GetCPUCount())) {
    setenv("LP_NUM_THREADS", std::to_string(*threads).c_str(), 0);
  }
}

}  // namespace

std::optional<int> SoftwareRendererThreads(const char* current, int cpus) {
  // A value already in the environment, even an empty one, is left alone.
  if (current != nullptr) return std::nullopt;
  // Half the processors, held to 2 through 8: 2 give 1, raised to 2; 12 give 6; 32 give 16, cut to
  // 8.
  return std::clamp(cpus / 2, 2, 8);
}

namespace {

/// The software renderer's threads, for the log: "" on another driver.
std::string ThreadsNoteFor(const std::string& renderer, bool chosen) {
  if (renderer.find("llvmpipe") == std::string::npos) return "";
  const char* threads = std::getenv("LP_NUM_THREADS");
  return std::string("; llvmpipe draws with ") + (threads != nullptr ? threads : "?") +
         " threads (LP_NUM_THREADS" + (chosen ? ", chosen for this machine)" : ", as given)");
}

}  // namespace

core::Result<std::unique_ptr<GlWindow>> GlWindow::Create(const WindowOptions& options) {
  UseOffscreenWhenNoDisplay();
  // Read before the next call may set the variable, after which a chosen value could not be told
  // from a given one.
  const bool threadsGiven = std::getenv("LP_NUM_THREADS") != nullptr;
  ChooseSoftwareRendererThreads();
  std::unique_ptr<GlWindow> window(new GlWindow());
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    return core::Fail(std::string("cannot start the video driver: ") + SDL_GetError());
  }
  window->_videoStarted = true;
  window->_es = options.openGlEs || EsRequestedByEnvironment();
  AskForContext(window->_es);

  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
  if (options.hidden) flags |= SDL_WINDOW_HIDDEN;
  if (options.resizable) flags |= SDL_WINDOW_RESIZABLE;
  if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  window->_window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                     SDL_WINDOWPOS_CENTERED, options.width, options.height, flags);
  if (window->_window == nullptr) {
    return core::Fail(std::string("cannot open a window: ") + SDL_GetError());
  }
  window->_context = SDL_GL_CreateContext(window->_window);
  if (window->_context == nullptr) {
    return core::Fail(std::string("cannot create an ") +
                      (window->_es ? "OpenGL ES 3.0" : "OpenGL 3.3") +
                      " context: " + SDL_GetError());
  }
  // glGetString() and the extension checks below need a current context.
  SDL_GL_MakeCurrent(window->_window, window->_context);
  const char* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  window->_rendererName = renderer != nullptr ? renderer : "unknown";
  window->_threadsNote = ThreadsNoteFor(window->_rendererName, !threadsGiven);
  // Desktop OpenGL 3.3 can render to float colour buffers as standard; ES 3.0 needs one of these
  // extensions.
  window->_floatColorBuffer = !window->_es || epoxy_has_gl_extension("GL_EXT_color_buffer_float") ||
                              epoxy_has_gl_extension("GL_EXT_color_buffer_half_float");
  // The interval is set either way, but a refusal is logged only when vertical sync was asked for.
  if (!window->SetSwapInterval(options.vsync ? 1 : 0) && options.vsync) {
    core::Log::Info("the display driver refuses vertical sync; frames are not paced by it");
  }
  return window;
}

GlWindow::~GlWindow() {
  // Reverse order of creation: the context depends on the window, and the window on the video
  // subsystem.
  if (_context != nullptr) SDL_GL_DeleteContext(_context);
  if (_window != nullptr) SDL_DestroyWindow(_window);
  if (_videoStarted) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

DrawableSize GlWindow::Drawable() const {
  DrawableSize size;
  SDL_GL_GetDrawableSize(_window, &size.width, &size.height);
  return size;
}

void GlWindow::SetFullscreen(bool fullscreen) {
  SDL_SetWindowFullscreen(_window, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

bool GlWindow::IsFullscreen() const {
  // The desktop fullscreen flag contains this bit, so the test holds for the mode SetFullscreen()
  // uses.
  return (SDL_GetWindowFlags(_window) & SDL_WINDOW_FULLSCREEN) != 0;
}

bool GlWindow::SetSwapInterval(int interval) {
  return SDL_GL_SetSwapInterval(interval) == 0;
}

void GlWindow::Swap() {
  SDL_GL_SwapWindow(_window);
}

std::string GlslHeader(bool es) {
  // GLSL ES has no default float precision in fragment shaders, so one is stated for the bodies.
  // The version line must come first in the source.
  if (es) return "#version 300 es\nprecision highp float;\nprecision highp int;\n";
  return "#version 330 core\n";
}

bool EsRequestedByEnvironment() {
  const char* value = std::getenv("PW_GL_ES");
  // Unset, empty and "0" mean no; anything else, even "no", means yes.
  return value != nullptr && value[0] != '\0' && std::strcmp(value, "0") != 0;
}

}  // namespace pw::platform::render::gl
