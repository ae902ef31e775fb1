// PostChain: the post-effects of the 3D view in the game's window. Each frame the runner
// calls BeginScene (the scene renderer then clears and draws into the HDR target it
// binds) and Finish (bloom, then one final pass of colour correction, tone mapping and
// film grain into the default framebuffer at the screen's size, and scratch lines over
// it), then draws the canvas over it. Main thread only, with the window's context current; destroy
// it before the window, while its context lives.
#pragma once

#include <string>

#include "platform/core/Result.hpp"
#include "platform/render/QualitySettings.hpp"
#include "platform/render/post/BloomChain.hpp"
#include "platform/render/post/FinalPass.hpp"
#include "platform/render/post/FullScreenTriangle.hpp"
#include "platform/render/post/NoiseAndScratchesStep.hpp"
#include "platform/render/post/PostQuality.hpp"
#include "platform/render/post/PostSettings.hpp"
#include "platform/render/post/RenderTarget.hpp"

namespace pw::platform::render::post {

/// What the last Finish did, for benchmarks and the log.
struct PostStats {
  /// Full-screen draws: bloom's passes and the final one (0 when nothing ran).
  int passes = 0;
  int bloomPasses = 0;
  /// Size in pixels of the bloom chain's first level; 0 when bloom did not run.
  int bloomWidth = 0;
  int bloomHeight = 0;
  int renderWidth = 0;
  int renderHeight = 0;
  int screenWidth = 0;
  int screenHeight = 0;
};

class PostChain {
 public:
  /// The brightest linear value the fallback (non-float) scene target keeps.
  static constexpr float FALLBACK_RANGE = 4;

  PostChain() = default;
  ~PostChain();
  PostChain(const PostChain&) = delete;
  PostChain& operator=(const PostChain&) = delete;

  /// Builds the programs and picks the scene's colour format: half-float RGBA16F when
  /// `floatColorBuffer` (GlWindow::HasFloatColorBuffer()), else RGB10_A2 (or RGBA8) that
  /// keeps linear values up to FALLBACK_RANGE, stored scaled by SceneColorScale(); the
  /// fallback is said in one log line. False with `error` set to one line when a shader
  /// does not build or no format can be drawn into; the chain then stays off (BeginScene
  /// draws straight to the screen, Finish does nothing) and the game goes on.
  core::Result<void> Init(bool es, bool floatColorBuffer);
  bool IsReady() const { return _ready; }

  /// A QualitySettings index (clamped to 0-7); takes effect at the next BeginScene.
  void SetQuality(int level);
  int QualityLevel() const { return _qualityLevel; }

  /// (Re)sizes (only when the size or the quality changed) and binds the HDR scene
  /// target, RGBA16F colour (or the fallback's) with a 24-bit depth buffer, and sets the
  /// viewport to it. Sizes are pixels, at least 1. The scene renderer then clears and
  /// draws linear colour into it (times SceneColorScale()).
  void BeginScene(int renderWidth, int renderHeight);
  /// The factor the scene's shaders (and its clear colour) multiply their linear colour
  /// by before writing it: 1 with a float target, 1 / FALLBACK_RANGE on the fallback.
  float SceneColorScale() const { return _encode; }

  /// Runs the effects on what was drawn since BeginScene and writes the final image into
  /// framebuffer 0 at the screen's size in pixels, scaled with linear filtering from the
  /// render size. Leaves framebuffer 0 bound with the viewport on the whole screen;
  /// blending, depth, stencil, scissor and face culling off; program 0, vertex array 0,
  /// no texture on units 0 and 1, and unit 0 active.
  void Finish(const PostSettings& settings, int screenWidth, int screenHeight);

  const PostStats& LastFrameStats() const { return _stats; }
  /// The scene target's colour format (for the log).
  const ColorFormat& SceneFormat() const { return _format; }

 private:
  core::Result<void> PickFormat(bool floatColorBuffer);

  bool _ready = false;
  bool _es = false;
  ColorFormat _format = FORMAT_RGBA16F;
  float _encode = 1;
  float _decode = 1;
  int _qualityLevel = QualitySettings::HIGH;
  PostQuality _quality = PostQuality::ForLevel(QualitySettings::HIGH);
  bool _resized = false;  // the targets match the size and quality below
  bool _incompleteLogged = false;
  int _renderWidth = 0;
  int _renderHeight = 0;

  /// Reads the scene without filtering when it is as large as the screen.
  GLuint _nearest = 0;
  FullScreenTriangle _triangle;
  RenderTarget _scene;
  BloomChain _bloom;
  FinalPass _final;
  ScratchLines _scratches;
  PostStats _stats;
};

}  // namespace pw::platform::render::post
