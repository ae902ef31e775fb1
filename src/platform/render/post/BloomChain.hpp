// Bloom: bright parts of the 3D view glow. BloomChain runs its own passes at reduced
// resolution: a bright pass (above the threshold, with a soft knee, 4 taps from the
// scene), then a blur down a few levels of halving size (the dual filter's 5 taps) and
// back up (a 4-tap tent), each level blended into the next larger one. BloomCombine is
// bloom's part of the final pass: it adds the glow, times the intensity, to the scene.
// In a normalized (non-float) format the levels store glow / GLOW_RANGE, dithered; every
// pass decodes its taps and encodes what it writes. Main thread only, with the window's
// context current; Run belongs to PostChain::Finish.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "platform/render/gl/GlProgram.hpp"
#include "platform/render/post/FullScreenTriangle.hpp"
#include "platform/render/post/PostQuality.hpp"
#include "platform/render/post/RenderTarget.hpp"

namespace pw::platform::render::post {

class BloomChain {
 public:
  static constexpr int MAX_LEVELS = 8;
  /// The brightest glow levels of a normalized format keep.
  static constexpr float GLOW_RANGE = 4;

  /// Builds the three programs for levels of this format; the error line when one does
  /// not build.
  core::Result<void> Init(bool es, const ColorFormat& format);
  /// Sizes the levels for a scene of this size (pixels); allocates only when something
  /// changed. Levels stop at one pixel in width or height. False when the
  /// format cannot be drawn into.
  bool Resize(int sceneWidth, int sceneHeight, const PostQuality& quality,
              const ColorFormat& format);

  /// Runs the passes (PassCount() of them) and returns the glow texture, the size of the
  /// first level. `sceneDecode` turns the scene's stored values into linear colour.
  /// Leaves a level's framebuffer bound and texture units 0 and 1 in use.
  GLuint Run(GLuint sceneTexture, int sceneWidth, int sceneHeight, float threshold,
             float sceneDecode, const FullScreenTriangle& triangle) const;

  int Levels() const { return _levels; }
  int PassCount() const { return _levels > 0 ? 2 * _levels - 1 : 0; }
  int Width() const { return _levels > 0 ? _down[0].Width() : 0; }
  int Height() const { return _levels > 0 ? _down[0].Height() : 0; }

 private:
  std::array<RenderTarget, MAX_LEVELS> _down;  // [0] is the bright pass
  std::array<RenderTarget, MAX_LEVELS> _up;    // [i]: glow of level i and all smaller ones
  int _levels = 0;
  float _firstScatter = 0;
  float _brightTaps = 1;  // the bright pass's tap distance in scene texels

  gl::GlProgram _bright;
  gl::GlProgram _downsample;
  gl::GlProgram _upsample;
  GLint _brightTexel = -1;
  GLint _brightCurve = -1;
  GLint _brightDecode = -1;
  GLint _downTexel = -1;
  GLint _upTexel = -1;
  GLint _upScatter = -1;
};

/// Bloom's part of the final pass: `vec3 AddBloom(vec3 linearColor, vec2 uv)`.
class BloomCombine {
 public:
  /// The texture unit the glow is bound to.
  static constexpr int UNIT = 1;

  /// For glow levels of this format (as BloomChain::Init was given).
  static std::string Glsl(const ColorFormat& format);
  /// Finds the uniforms; the program must be in use (its sampler unit is set here).
  void Locate(const gl::GlProgram& program);
  /// Binds the glow and sets its amount for the next draw of the program in use.
  void Apply(GLuint glowTexture, float intensity) const;

 private:
  GLint _intensity = -1;
};

}  // namespace pw::platform::render::post
