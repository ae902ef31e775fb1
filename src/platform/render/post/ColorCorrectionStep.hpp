// Colour correction's part of the final pass: `vec3 ColorCorrect(vec3 linearColor)`
// moves each colour toward its luminance (saturation 0: exactly grey, 1: as drawn,
// above 1: away from grey, clamped at 0). It runs on linear colour after the glow is
// added, so a grey frame has a grey glow. Main thread only; Apply belongs to
// PostChain::Finish.
#pragma once

#include <string_view>

#include "platform/render/gl/GlProgram.hpp"
#include "platform/render/post/PostSettings.hpp"

namespace pw::platform::render::post {

class ColorCorrectionStep {
 public:
  static std::string_view Glsl();
  /// Finds the uniforms of a program that includes Glsl().
  void Locate(const gl::GlProgram& program);
  /// Sets the saturation for the next draw of the program in use (1 when disabled).
  void Apply(const PostSettings& settings) const;

 private:
  GLint _saturation = -1;
};

}  // namespace pw::platform::render::post
