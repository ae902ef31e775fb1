// The tone curve and the sRGB encoding of the final image.
#include "platform/render/post/ToneMappingStep.hpp"

namespace pw::platform::render::post {

std::string_view ToneMappingStep::Glsl() {
  // The shoulder s + (1 - s)(1 - e^(-(x - s) / (1 - s))) meets the line x at s with the
  // same slope, and reaches 0.85 at 1, 0.99 at 2.4 and 1 in the limit. The sRGB curve's
  // power 1/2.4 is approximated by three square roots (within a quarter of a step of
  // 255), which a software renderer runs much faster than pow().
  return R"(
const float EXPOSURE = 1.0;
const float SHOULDER_START = 0.6;
vec3 ToneMap(vec3 linearColor) {
  vec3 x = max(linearColor, vec3(0.0)) * EXPOSURE;
  vec3 over = max(x - SHOULDER_START, vec3(0.0));
  vec3 mapped = min(x, vec3(SHOULDER_START)) +
                (1.0 - SHOULDER_START) * (1.0 - exp(-over / (1.0 - SHOULDER_START)));
  mapped = clamp(mapped, 0.0, 1.0);
  vec3 s1 = sqrt(mapped);
  vec3 s2 = sqrt(s1);
  vec3 s3 = sqrt(s2);
  vec3 high = 0.662002687 * s1 + 0.684122060 * s2 - 0.323583601 * s3 - 0.0225411470 * mapped;
  return mix(mapped * 12.92, high, step(vec3(0.0031308), mapped));
}
)";
}

}  // namespace pw::platform::render::post
