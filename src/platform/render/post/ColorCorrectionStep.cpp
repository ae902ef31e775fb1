// The saturation of the final image.
#include "platform/render/post/ColorCorrectionStep.hpp"

#include <algorithm>

namespace pw::platform::render::post {

std::string_view ColorCorrectionStep::Glsl() {
  // Rec. 709 weights on linear colour. mix(l, c, 1) is c exactly and mix(l, c, 0) is l
  // exactly, so "as drawn" and "grey" are exact.
  return R"(
uniform float uSaturation;
vec3 ColorCorrect(vec3 linearColor) {
  float luminance = dot(linearColor, vec3(0.2126, 0.7152, 0.0722));
  return max(mix(vec3(luminance), linearColor, uSaturation), vec3(0.0));
}
)";
}

void ColorCorrectionStep::Locate(const gl::GlProgram& program) {
  _saturation = program.Uniform("uSaturation");
}

void ColorCorrectionStep::Apply(const PostSettings& settings) const {
  const float saturation =
      settings.colorCorrectionEnabled ? std::max(settings.saturation, 0.0f) : 1.0f;
  glUniform1f(_saturation, saturation);
}

}  // namespace pw::platform::render::post
