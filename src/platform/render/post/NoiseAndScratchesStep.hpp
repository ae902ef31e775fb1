// Noise and scratches: an old-film look over the tone-mapped image while the camera's
// NoiseAndScratchesEffect is enabled. Two parts, both grey so a grey frame stays grey:
// - NoiseStep, its part of the final pass, `vec3 FilmGrain(vec3 displayColor, vec2
//   fragCoord)`: one random value per screen pixel, new 24 times a second, strongest in
//   the mid-tones, with a slight flicker of the whole frame.
// - ScratchLines, its own small draw after the final pass: a few thin vertical lines,
//   light or dark, that jump a little 12 times a second and move elsewhere every half
//   second. Drawn as thin quads blended over the screen, they cost a few columns of
//   pixels instead of a full-screen pass. Where they are is worked out on the CPU.
// Main thread only, with the window's context current; both belong to PostChain::Finish.
#pragma once

#include <string>
#include <string_view>

#include "platform/render/gl/GlProgram.hpp"
#include "platform/render/post/FullScreenTriangle.hpp"
#include "platform/render/post/PostSettings.hpp"

namespace pw::platform::render::post {

class NoiseStep {
 public:
  static std::string_view Glsl();
  /// Finds the uniforms of a program that includes Glsl().
  void Locate(const gl::GlProgram& program);
  /// Sets the grain for settings.timeSeconds for the next draw of the program in use.
  void Apply(const PostSettings& settings) const;

 private:
  GLint _grainFrame = -1;
  GLint _grain = -1;
};

class ScratchLines {
 public:
  static constexpr int COUNT = 3;

  /// Builds the program; the error line when it does not build.
  core::Result<void> Init(bool es);
  /// Blends the lines for settings.timeSeconds over the bound framebuffer, a screen of
  /// this size in pixels (its viewport). Nothing when the scratch intensity is 0. Leaves
  /// blending off.
  void Draw(const PostSettings& settings, int screenWidth, int screenHeight,
            const FullScreenTriangle& vertices) const;

 private:
  gl::GlProgram _program;
  GLint _lines = -1;
  GLint _screen = -1;
};

}  // namespace pw::platform::render::post
