// Composing the window's frame: 3D view, post-effects, canvas.
#include "platform/app/GameRenderer.hpp"

#include <SDL.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <ctime>
#include <optional>

#include "platform/app/Game.hpp"
#include "platform/core/Log.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/QualitySettings.hpp"
#include "platform/render/Screen.hpp"
#include "platform/render/gl/PassProbe.hpp"
#include "platform/ui/Canvas.hpp"

namespace pw::platform::app {

using core::Log;
using render::QualitySettings;
using render::Screen;

namespace {

/// CPU seconds this thread has used: the submission cost, whatever other threads (a
/// software rasteriser's) do meanwhile.
double ThreadCpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

int Scaled(int pixels, float scale) {
  return std::max(1, static_cast<int>(std::lround(static_cast<float>(pixels) * scale)));
}

}  // namespace

GameRenderer::GameRenderer(render::gl::GlWindow& window) : _window(window) {
  _screen = window.Drawable();
  _screen.width = std::max(_screen.width, 1);
  _screen.height = std::max(_screen.height, 1);
  ui::Canvas::SetScreenSize(_screen.width, _screen.height);

  float dpi = 0;
  int display = SDL_GetWindowDisplayIndex(window.Handle());
  if (display >= 0 && SDL_GetDisplayDPI(display, &dpi, nullptr, nullptr) == 0 && dpi > 0) {
    Screen::SetDPI(dpi);
  }
  // The Screen starts out saying what the window has, so a scene that scales the view
  // from the screen's size starts from the real one.
  Screen::SetNativeSize(_screen.width, _screen.height);
  Screen::SetResolution(_screen.width, _screen.height, window.IsFullscreen());
  _askedWidth = Screen::Width();
  _askedHeight = Screen::Height();
  UpdateRenderSize();
  ApplyVSync(Screen::VSyncCount());

  Screen::SetListener([this] { ScreenChanged(); });
  QualitySettings::SetListener([this](int level) {
    _scene.SetQuality(level);
    _post.SetQuality(level);
  });
  _scene.SetQuality(QualitySettings::QualityLevel());
  _post.SetQuality(QualitySettings::QualityLevel());
}

GameRenderer::~GameRenderer() {
  Screen::SetListener({});
  QualitySettings::SetListener({});
}

void GameRenderer::Init() {
  const bool es = _window.IsEs();
  const core::Result<void> scene = _scene.Init(es);
  _sceneReady = scene.ok();
  if (!_sceneReady) Log::Error(scene.Error() + "; the 3D view is not drawn");
  if (const core::Result<void> post = _post.Init(es, _window.HasFloatColorBuffer()); !post.ok())
    Log::Error(post.Error() + "; the 3D view is drawn without post-effects");
  const core::Result<void> canvas = _canvas.Init(es);
  _canvasReady = canvas.ok();
  if (!_canvasReady) Log::Error(canvas.Error() + "; menus and the HUD are not drawn");
  _canvas.SetTextureLookup([this](std::string_view name) { return _uiTextures.Find(name); });
}

void GameRenderer::Render(core::Scene& scene) {
  render::gl::PassProbe::Mark("game");
  _stats = FrameStats{};
  double submitStart = 0;
  if (render::Camera* camera = render::Camera::Main()) {
    // Without the post chain the view is drawn straight into the window, at its size.
    const bool post = _post.IsReady();
    const int w = post ? _render.width : _screen.width;
    const int h = post ? _render.height : _screen.height;
    _post.BeginScene(w, h);
    if (drawContent && _sceneReady) {
      submitStart = ThreadCpuSeconds();
      _scene.Draw(scene, *camera, w, h);
      _stats.submitSeconds += ThreadCpuSeconds() - submitStart;
      _stats.drawCalls += _scene.Stats().drawCalls;
      _stats.triangles = _scene.Stats().triangles;
    } else {
      const float k = _post.SceneColorScale();
      const math::Vec4& c = camera->clearColor;
      glClearColor(c.x * k, c.y * k, c.z * k, 1.0f);
      glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    _post.Finish(render::post::PostSettings::FromCamera(*camera), _screen.width, _screen.height);
    _stats.postPasses = _post.LastFrameStats().passes;
  } else {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, _screen.width, _screen.height);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
  }
  if (drawContent && _canvasReady) {
    submitStart = ThreadCpuSeconds();
    _canvas.Draw(scene, _screen.width, _screen.height);
    _stats.submitSeconds += ThreadCpuSeconds() - submitStart;
    _stats.drawCalls += _canvas.Stats().drawCalls;
  }
  render::gl::PassProbe::Mark("canvas");
  if (_loadBegan) {
    _drawnLoad = DrawnLoad{scene.Name(), *_loadBegan};
    _loadBegan.reset();
  }
}

void GameRenderer::SceneUnloading(core::Scene& /*scene*/) {
  _scene.SceneUnloaded();
  _loadBegan = SecondsSinceLaunch();
  _drawnLoad.reset();
}

std::optional<GameRenderer::DrawnLoad> GameRenderer::TakeDrawnLoad() {
  std::optional<DrawnLoad> taken = std::move(_drawnLoad);
  _drawnLoad.reset();
  return taken;
}

void GameRenderer::Resized() {
  render::gl::DrawableSize size = _window.Drawable();
  if (size.width < 1 || size.height < 1) return;  // minimised: keep drawing the last size
  _screen = size;
  ui::Canvas::SetScreenSize(size.width, size.height);
  Screen::SetNativeSize(size.width, size.height);
  UpdateRenderSize();
  // The Screen says the new size (times the scale a scene asked for) without that
  // counting as a new request.
  _writingScreen = true;
  Screen::SetResolution(_render.width, _render.height, _window.IsFullscreen());
  _writingScreen = false;
  _askedWidth = Screen::Width();
  _askedHeight = Screen::Height();
}

void GameRenderer::ScreenChanged() {
  if (_writingScreen) return;
  if (Screen::Width() != _askedWidth || Screen::Height() != _askedHeight) {
    // On a desktop an asked-for resolution scales the 3D view; the window keeps its size
    // and its mode.
    _askedWidth = Screen::Width();
    _askedHeight = Screen::Height();
    _scaleX = std::min(1.0f, static_cast<float>(_askedWidth) / static_cast<float>(_screen.width));
    _scaleY = std::min(1.0f, static_cast<float>(_askedHeight) / static_cast<float>(_screen.height));
    UpdateRenderSize();
  }
  if (Screen::VSyncCount() != _vsyncCount) ApplyVSync(Screen::VSyncCount());
  // The player's full-screen switch (not SetResolution's flag: a scene asking for a
  // resolution does not change the window's mode); the resize that follows tells the
  // Screen the new size.
  if (std::optional<bool> full = Screen::TakeFullScreenRequest()) _window.SetFullscreen(*full);
}

void GameRenderer::UpdateRenderSize() {
  _render.width = Scaled(_screen.width, _scaleX);
  _render.height = Scaled(_screen.height, _scaleY);
}

void GameRenderer::ApplyVSync(int count) {
  _vsyncCount = count;
  bool taken = _window.SetSwapInterval(count);
  // Waiting for more than one refresh is up to the driver; one is the usual floor.
  if (!taken && count > 1) taken = _window.SetSwapInterval(1);
  _swapWaits = taken && count > 0;
}

}  // namespace pw::platform::app
