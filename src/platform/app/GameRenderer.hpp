// GameRenderer: the window's part of each frame (the render step, after the late
// per-frame calls). For the active scene it draws the 3D view from Camera::Main() into
// the post chain's HDR target at the render size, runs the camera's post-effects into the
// window at the screen size, and draws the canvas on top; with no camera it clears the
// window and draws the canvas alone.
//
// It also carries the game's screen and quality settings to the window: a quality preset
// goes to the scene renderer and the post chain; Screen::SetResolution sets the scale of
// the 3D view (render size = drawable size x min(1, asked / drawable); the window keeps its
// size and the canvas stays sharp); the player's full-screen request
// (Screen::SetFullScreen) sets the window's mode; the vsync count sets the swap interval.
// The drawable's size is the Screen's native size. The canvas's screen size is the
// drawable size (HiDPI pixels), kept up to date on resizes.
// Main thread, with the window's context current; destroy it before the window.
#pragma once

#include <optional>
#include <string>

#include "platform/app/UiTextures.hpp"
#include "platform/render/RenderSystem.hpp"
#include "platform/render/gl/GlWindow.hpp"
#include "platform/render/gl/SceneRenderer.hpp"
#include "platform/render/post/PostChain.hpp"
#include "platform/ui/draw/CanvasRenderer.hpp"

namespace pw::platform::app {

class GameRenderer : public render::RenderSystem {
 public:
  /// What one frame cost the game's side of drawing.
  struct FrameStats {
    /// The scene's and the canvas's draw calls (the post chain's passes not counted).
    int drawCalls = 0;
    /// The 3D view's triangles.
    int triangles = 0;
    int postPasses = 0;
    /// CPU seconds of this thread spent in the scene and canvas draw calls: the game's
    /// submission, without the GPU (or software rasteriser) catching up.
    double submitSeconds = 0;
  };

  /// Installs the quality and screen listeners and sizes the canvas to the window. The
  /// engine is not touched: the runner adds the renderer as one of its systems.
  explicit GameRenderer(render::gl::GlWindow& window);
  ~GameRenderer() override;
  GameRenderer(const GameRenderer&) = delete;
  GameRenderer& operator=(const GameRenderer&) = delete;

  /// Builds the shaders of the three parts. A part that fails logs one line naming what
  /// failed and is left out (no 3D view, no post-effects or no canvas); the game goes on.
  void Init();

  void Render(core::Scene& scene) override;
  void SceneUnloading(core::Scene& scene) override;

  /// The drawable changed size (a resize, full screen): the canvas and the 3D view follow,
  /// keeping the render scale.
  void Resized();

  render::gl::DrawableSize ScreenSize() const { return _screen; }
  render::gl::DrawableSize RenderSize() const { return _render; }
  /// Whether swaps wait for the display (a vsync count above 0 that the driver took).
  bool SwapWaitsForDisplay() const { return _swapWaits; }
  const FrameStats& LastFrame() const { return _stats; }

  /// A scene load that has since drawn its first frame: the scene's name and the seconds
  /// since launch at which the load began (the old scene unloading). Taken once, after the
  /// frame is shown; nothing for the first scene of the run, which has no scene before it.
  struct DrawnLoad {
    std::string scene;
    double began = 0;
  };
  std::optional<DrawnLoad> TakeDrawnLoad();

  /// Benchmarks' bare frame when false: the 3D view is only cleared, the post chain runs
  /// as usual, and no canvas is drawn.
  bool drawContent = true;

 private:
  void ScreenChanged();
  void ApplyVSync(int count);
  void UpdateRenderSize();

  render::gl::GlWindow& _window;
  render::gl::SceneRenderer _scene;
  render::post::PostChain _post;
  ui::draw::CanvasRenderer _canvas;
  UiTextures _uiTextures;  // the canvas asks it while drawing only
  bool _sceneReady = false;
  bool _canvasReady = false;

  render::gl::DrawableSize _screen;
  render::gl::DrawableSize _render;
  /// The 3D view's share of the drawable in each direction, 0 to 1.
  float _scaleX = 1;
  float _scaleY = 1;
  /// What the Screen said when last heard, to tell which of its values changed.
  int _askedWidth = 0;
  int _askedHeight = 0;
  int _vsyncCount = -1;
  bool _swapWaits = false;
  /// Set while the renderer writes the Screen's size itself (after a resize).
  bool _writingScreen = false;
  FrameStats _stats;
  /// When the last load began (seconds since launch), until its first frame is drawn.
  std::optional<double> _loadBegan;
  std::optional<DrawnLoad> _drawnLoad;
};

}  // namespace pw::platform::app
