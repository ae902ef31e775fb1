// The frame's post-effects, from the scene target to the screen.
#include "platform/render/post/PostChain.hpp"

#include <algorithm>

#include "platform/core/Log.hpp"
#include "platform/render/QualitySettings.hpp"
#include "platform/render/gl/PassProbe.hpp"

namespace pw::platform::render::post {

// Nothing runs until Init succeeds: BeginScene then sizes and binds the scene target, and Finish
// sends that target's texture through bloom and the final pass into framebuffer 0. They share
// _ready, which gates the work, and _resized, which Init and SetQuality clear so that the next
// BeginScene resizes the targets. _encode and _decode multiply to 1: the scene's colour is stored
// scaled by the first, and the passes get the second to undo it.
PostChain::~PostChain() {
  if (_nearest != 0) glDeleteSamplers(1, &_nearest);
}

core::Result<void> PostChain::Init(bool es, bool floatColorBuffer) {
  // Dropped first, so a step that fails leaves the chain off even if an earlier Init had
  // succeeded.
  _ready = false;
  _es = es;
  _triangle.Init();
  // A bound sampler object overrides the texture's own filtering, so the scene texture itself can
  // stay linear for scaled output. A repeated Init keeps the existing sampler.
  if (_nearest == 0) {
    glGenSamplers(1, &_nearest);
    glSamplerParameteri(_nearest, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glSamplerParameteri(_nearest, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glSamplerParameteri(_nearest, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glSamplerParameteri(_nearest, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  }
  // The format must be picked first, because bloom and the final pass are built with it. Each step
  // runs only if the one before succeeded, so the first error is the one returned.
  core::Result<void> built = PickFormat(floatColorBuffer);
  if (built.ok()) built = _bloom.Init(es, _format);
  if (built.ok()) built = _final.Init(es, _format);
  if (built.ok()) built = _scratches.Init(es);
  if (!built.ok()) return built;
  // The format probe left the scene target at 4x4, so the next BeginScene must resize it even when
  // the render size is unchanged.
  _resized = false;
  _ready = true;
  return core::Ok();
}

core::Result<void> PostChain::PickFormat(bool floatColorBuffer) {
  // A small probe tells whether the driver can draw into a format; BeginScene then gives
  // the target its real size.
  if (floatColorBuffer && _scene.Resize(4, 4, FORMAT_RGBA16F, true)) {
    _format = FORMAT_RGBA16F;
    _encode = _decode = 1;
    return core::Ok();
  }
  // The finer format is tried first: spread over 0 to 4, 1023 steps lie about 0.004 apart, 255
  // steps about 0.016.
  for (const ColorFormat& format : {FORMAT_RGB10_A2, FORMAT_RGBA8}) {
    if (!_scene.Resize(4, 4, format, true)) continue;
    _format = format;
    // A normalized format holds at most 1, so with a range of 4 a linear 2 is stored as 0.5 and
    // multiplied by 4 when read; anything above 4 clips.
    _encode = 1.0f / FALLBACK_RANGE;
    _decode = FALLBACK_RANGE;
    core::Log::Info(std::string("post-effects: ") +
                    (floatColorBuffer ? "the half-float colour buffer is incomplete"
                                      : "no half-float colour buffer on this context") +
                    "; the 3D view is drawn into " + format.name + " keeping brightness up to " +
                    std::to_string(static_cast<int>(FALLBACK_RANGE)) +
                    " (brighter emission is clipped there)");
    return core::Ok();
  }
  _scene.Release();
  return core::Fail(
      "post-effects: the driver cannot draw the 3D view into RGBA16F, RGB10_A2 or RGBA8");
}

void PostChain::SetQuality(int level) {
  level = std::clamp(level, 0, QualitySettings::LEVEL_COUNT - 1);
  if (level == _qualityLevel) return;
  _qualityLevel = level;
  _quality = PostQuality::ForLevel(level);
  _resized = false;
}

void PostChain::BeginScene(int renderWidth, int renderHeight) {
  renderWidth = std::max(renderWidth, 1);
  renderHeight = std::max(renderHeight, 1);
  if (!_ready) {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, renderWidth, renderHeight);
    return;
  }
  if (!_resized || renderWidth != _renderWidth || renderHeight != _renderHeight) {
    bool ok = _scene.Resize(renderWidth, renderHeight, _format, true);
    // The call stands before `&& ok` so that bloom is resized even when the scene target failed.
    ok = _bloom.Resize(renderWidth, renderHeight, _quality, _format) && ok;
    if (!ok && !_incompleteLogged) {
      _incompleteLogged = true;
      core::Log::Error("post-effects: a " + std::to_string(renderWidth) + "x" +
                       std::to_string(renderHeight) + " " + _format.name +
                       " render target is incomplete; the 3D view may be missing");
    }
    _renderWidth = renderWidth;
    _renderHeight = renderHeight;
    // Set after a failure too, so an incomplete target is not retried every frame; a new size, a
    // new quality level or another Init triggers the next attempt.
    _resized = true;
  }
  _scene.Bind();
}

void PostChain::Finish(const PostSettings& settings, int screenWidth, int screenHeight) {
  _stats = PostStats{};
  // The width is still 0 if BeginScene has not yet sized the targets. The stats were cleared just
  // above, so an early return reports zeros.
  if (!_ready || _renderWidth == 0) return;
  screenWidth = std::max(screenWidth, 1);
  screenHeight = std::max(screenHeight, 1);

  if (_es) {
    // The scene's depth is not needed past this point: a tiled GPU then never writes it
    // back to memory.
    const GLenum depth = GL_DEPTH_ATTACHMENT;
    glBindFramebuffer(GL_FRAMEBUFFER, _scene.Framebuffer());
    glInvalidateFramebuffer(GL_FRAMEBUFFER, 1, &depth);
  }
  // The scene's draws may leave any of this state set, and a leftover scissor, depth test or
  // colour mask would cut into the full-screen passes.
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_BLEND);
  glDisable(GL_STENCIL_TEST);
  glDisable(GL_SCISSOR_TEST);
  glDisable(GL_CULL_FACE);
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);

  GLuint glow = 0;
  if (settings.bloomEnabled && settings.bloomIntensity > 0 && _bloom.Levels() > 0) {
    glow = _bloom.Run(_scene.Texture(), _renderWidth, _renderHeight, settings.bloomThreshold,
                      _decode, _triangle);
    _stats.bloomPasses = _bloom.PassCount();
    _stats.bloomWidth = _bloom.Width();
    _stats.bloomHeight = _bloom.Height();
  }

  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, screenWidth, screenHeight);
  // At the screen's own size each pixel reads its own texel of the scene: a filtered
  // lookup would weigh it with its neighbours by 0, at four times the fetches.
  const bool oneToOne = _renderWidth == screenWidth && _renderHeight == screenHeight;
  if (oneToOne) glBindSampler(0, _nearest);
  _final.Draw(_scene.Texture(), _decode, glow, settings, _triangle);
  // A sampler stays bound to its unit across programs and textures, so leaving it would force
  // nearest filtering on later draws that use unit 0.
  if (oneToOne) glBindSampler(0, 0);
  gl::PassProbe::Mark("final");
  if (settings.noiseEnabled) _scratches.Draw(settings, screenWidth, screenHeight, _triangle);
  gl::PassProbe::Mark("scratches");

  glActiveTexture(GL_TEXTURE1);
  glBindTexture(GL_TEXTURE_2D, 0);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, 0);
  glBindVertexArray(0);
  glUseProgram(0);

  // The 1 is the final pass; the scratch lines are not full-screen and are not counted.
  _stats.passes = _stats.bloomPasses + 1;
  _stats.renderWidth = _renderWidth;
  _stats.renderHeight = _renderHeight;
  _stats.screenWidth = screenWidth;
  _stats.screenHeight = screenHeight;
}

}  // namespace pw::platform::render::post
