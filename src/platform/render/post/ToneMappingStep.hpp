// Tone mapping's part of the final pass: `vec3 ToneMap(vec3 linearColor)` takes the HDR
// scene (exposure 1) to the 8-bit screen: linear up to 0.6, so the colours the scene
// picks show as picked, then an exponential shoulder that rolls emission toward white at
// 1 without a hard clip; then the sRGB curve (the default framebuffer is not an sRGB
// one). The same curve on every channel keeps grey grey. No uniforms.
#pragma once

#include <string_view>

namespace pw::platform::render::post {

class ToneMappingStep {
 public:
  static std::string_view Glsl();
};

}  // namespace pw::platform::render::post
