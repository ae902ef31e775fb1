// Bloom's passes and its part of the final pass.
#include "platform/render/post/BloomChain.hpp"

#include <algorithm>
#include <cmath>

#include "platform/render/gl/PassProbe.hpp"

namespace pw::platform::render::post {

namespace {

// Each level's glow is mixed with the blurred glow of the smaller levels by this much:
// the weights add up to 1 down the chain, so a chain of fewer levels (a lower quality)
// is about as bright, and the wider levels get most of the weight (a soft, wide glow).
constexpr float SCATTER = 0.7f;

// How the levels store the glow: as it is in float targets; scaled into [0, 1] in
// normalized ones, with a step of dither on each write so the faint edges of the glow
// neither band nor vanish (the next pass's blur smooths the dither away). The dither is
// [0, 1) of a step because llvmpipe truncates when it stores; a driver that rounds
// lifts the glow by half a step, which cannot be seen.
std::string GlowCodec(const ColorFormat& format) {
  if (format.IsFloat()) {
    return "vec3 DecodeGlow(vec3 e) { return e; }\n"
           "vec3 EncodeGlow(vec3 v) { return v; }\n";
  }
  return "const float GLOW_RANGE = " + std::to_string(BloomChain::GLOW_RANGE) +
         ";\nconst float GLOW_STEPS = " + std::to_string(format.steps) + R"(.0;
vec3 DecodeGlow(vec3 e) { return e * GLOW_RANGE; }
vec3 EncodeGlow(vec3 v) {
  float dither = fract(52.9829189 * fract(dot(gl_FragCoord.xy, vec2(0.06711056, 0.00583715))));
  return v / GLOW_RANGE + dither / GLOW_STEPS;
}
)";
}

// Scene values are clamped at 64 before they glow, so a single very hot pixel does not
// flash a whole level.
constexpr const char* BRIGHT_FRAGMENT = R"(
in vec2 vUv;
out vec4 fragColor;
uniform highp sampler2D uSource;
uniform vec2 uTexel;   // the taps' distance from the centre in uv (a texel or more)
uniform vec4 uCurve;   // threshold, knee, 2 knee, 1 / (4 knee)
uniform float uSceneDecode;
vec3 Fetch(vec2 uv) { return clamp(textureLod(uSource, uv, 0.0).rgb * uSceneDecode, 0.0, 64.0); }
void main() {
  // Four bilinear taps on texel corners: a 4x4 box of the scene at half size, the exact
  // footprint at quarter size and spread over it at an eighth, so small bright spots do
  // not flicker as they move.
  vec3 c = 0.25 * (Fetch(vUv + uTexel * vec2(-1.0, -1.0)) + Fetch(vUv + uTexel * vec2(1.0, -1.0)) +
                   Fetch(vUv + uTexel * vec2(-1.0, 1.0)) + Fetch(vUv + uTexel * vec2(1.0, 1.0)));
  float brightness = max(c.r, max(c.g, c.b));
  float soft = clamp(brightness - uCurve.x + uCurve.y, 0.0, uCurve.z);
  soft = soft * soft * uCurve.w;
  float keep = max(soft, brightness - uCurve.x) / max(brightness, 1e-4);
  fragColor = vec4(EncodeGlow(c * keep), 1.0);
}
)";

constexpr const char* DOWN_FRAGMENT = R"(
in vec2 vUv;
out vec4 fragColor;
uniform highp sampler2D uSource;
uniform vec2 uTexel;  // one texel of the larger level in uv
vec3 Tap(vec2 uv) { return DecodeGlow(textureLod(uSource, uv, 0.0).rgb); }
void main() {
  vec3 sum = Tap(vUv) * 4.0;
  sum += Tap(vUv - uTexel);
  sum += Tap(vUv + uTexel);
  sum += Tap(vUv + vec2(uTexel.x, -uTexel.y));
  sum += Tap(vUv + vec2(-uTexel.x, uTexel.y));
  fragColor = vec4(EncodeGlow(sum * 0.125), 1.0);
}
)";

constexpr const char* UP_FRAGMENT = R"(
in vec2 vUv;
out vec4 fragColor;
uniform highp sampler2D uSource;  // the glow of the smaller levels
uniform highp sampler2D uBase;    // this level's own bright image
uniform vec2 uTexel;              // one texel of uSource in uv
uniform float uScatter;
vec3 Tap(vec2 uv) { return DecodeGlow(textureLod(uSource, uv, 0.0).rgb); }
void main() {
  // Four bilinear taps half a texel away on the diagonals: a 3x3 tent of the smaller
  // level, for half the taps of the dual filter's eight (the largest level costs most).
  vec2 h = uTexel * 0.5;
  vec3 sum = Tap(vUv + vec2(-h.x, h.y));
  sum += Tap(vUv + vec2(h.x, h.y));
  sum += Tap(vUv + vec2(-h.x, -h.y));
  sum += Tap(vUv + vec2(h.x, -h.y));
  vec3 base = DecodeGlow(textureLod(uBase, vUv, 0.0).rgb);
  fragColor = vec4(EncodeGlow(mix(base, sum * 0.25, uScatter)), 1.0);
}
)";

void SetTexel(GLint location, const RenderTarget& target) {
  glUniform2f(location, 1.0f / static_cast<float>(target.Width()),
              1.0f / static_cast<float>(target.Height()));
}

}  // namespace

core::Result<void> BloomChain::Init(bool es, const ColorFormat& format) {
  const std::string vertex(FullScreenTriangle::VertexGlsl());
  const std::string codec = GlowCodec(format);
  core::Result<void> built =
      _bright.Build("bloom bright pass", es, vertex, codec + BRIGHT_FRAGMENT, {});
  if (built.ok())
    built = _downsample.Build("bloom downsample", es, vertex, codec + DOWN_FRAGMENT, {});
  if (built.ok()) built = _upsample.Build("bloom upsample", es, vertex, codec + UP_FRAGMENT, {});
  if (!built.ok()) return built;
  _bright.Use();
  glUniform1i(_bright.Uniform("uSource"), 0);
  _brightTexel = _bright.Uniform("uTexel");
  _brightCurve = _bright.Uniform("uCurve");
  _brightDecode = _bright.Uniform("uSceneDecode");
  _downsample.Use();
  glUniform1i(_downsample.Uniform("uSource"), 0);
  _downTexel = _downsample.Uniform("uTexel");
  _upsample.Use();
  glUniform1i(_upsample.Uniform("uSource"), 0);
  glUniform1i(_upsample.Uniform("uBase"), 1);
  _upTexel = _upsample.Uniform("uTexel");
  _upScatter = _upsample.Uniform("uScatter");
  glUseProgram(0);
  return core::Ok();
}

bool BloomChain::Resize(int sceneWidth, int sceneHeight, const PostQuality& quality,
                        const ColorFormat& format) {
  const int divisor = std::max(quality.bloomDivisor, 1);
  int width = std::max((sceneWidth + divisor - 1) / divisor, 1);
  int height = std::max((sceneHeight + divisor - 1) / divisor, 1);
  const int wanted = std::clamp(quality.bloomLevels, 1, MAX_LEVELS);
  bool ok = _down[0].Resize(width, height, format, false);
  int levels = 1;
  // Halving rounds up, so the small levels keep the screen's proportions.
  while (levels < wanted && std::min(width, height) >= 2) {
    width = (width + 1) / 2;
    height = (height + 1) / 2;
    ok = _down[static_cast<std::size_t>(levels)].Resize(width, height, format, false) && ok;
    ++levels;
  }
  // The up targets match the levels they are drawn at; the smallest level needs none.
  for (int i = 0; i + 1 < levels; ++i) {
    const RenderTarget& size = _down[static_cast<std::size_t>(i)];
    ok = _up[static_cast<std::size_t>(i)].Resize(size.Width(), size.Height(), format, false) && ok;
  }
  for (int i = levels; i < MAX_LEVELS; ++i) _down[static_cast<std::size_t>(i)].Release();
  for (int i = std::max(levels - 1, 0); i < MAX_LEVELS; ++i) {
    _up[static_cast<std::size_t>(i)].Release();
  }
  _levels = levels;
  // A chain that starts at a quarter of the size has no half-size level: that level's
  // share of the glow goes to the first one, so every preset spreads its glow alike.
  _firstScatter = std::pow(SCATTER, std::log2(static_cast<float>(divisor)));
  _brightTaps = static_cast<float>(std::max(divisor / 4, 1));
  return ok;
}

GLuint BloomChain::Run(GLuint sceneTexture, int sceneWidth, int sceneHeight, float threshold,
                       float sceneDecode, const FullScreenTriangle& triangle) const {
  if (_levels == 0) return 0;
  // Soft knee: from threshold - knee the glow fades in along a parabola and meets the
  // straight line brightness - threshold at threshold + knee. Threshold 0 (the flare when
  // the aeroplane is put back) makes everything glow.
  const float t = std::max(threshold, 0.0f);
  const float knee = 0.5f * t;

  glActiveTexture(GL_TEXTURE0);
  _down[0].Bind();
  _bright.Use();
  glUniform2f(_brightTexel, _brightTaps / static_cast<float>(std::max(sceneWidth, 1)),
              _brightTaps / static_cast<float>(std::max(sceneHeight, 1)));
  glUniform4f(_brightCurve, t, knee, 2.0f * knee, 0.25f / std::max(knee, 1e-5f));
  glUniform1f(_brightDecode, sceneDecode);
  glBindTexture(GL_TEXTURE_2D, sceneTexture);
  triangle.Draw();
  gl::PassProbe::Mark("bloom bright");

  _downsample.Use();
  for (int i = 1; i < _levels; ++i) {
    const RenderTarget& from = _down[static_cast<std::size_t>(i - 1)];
    _down[static_cast<std::size_t>(i)].Bind();
    SetTexel(_downTexel, from);
    glBindTexture(GL_TEXTURE_2D, from.Texture());
    triangle.Draw();
  }
  gl::PassProbe::Mark("bloom down");
  if (_levels == 1) return _down[0].Texture();

  _upsample.Use();
  const RenderTarget* from = &_down[static_cast<std::size_t>(_levels - 1)];
  for (int i = _levels - 2; i >= 0; --i) {
    const RenderTarget& to = _up[static_cast<std::size_t>(i)];
    to.Bind();
    SetTexel(_upTexel, *from);
    glUniform1f(_upScatter, i == 0 ? _firstScatter : SCATTER);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, _down[static_cast<std::size_t>(i)].Texture());
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, from->Texture());
    triangle.Draw();
    from = &to;
  }
  gl::PassProbe::Mark("bloom up");
  return _up[0].Texture();
}

std::string BloomCombine::Glsl(const ColorFormat& format) {
  return GlowCodec(format) + R"(
uniform highp sampler2D uBloom;
uniform float uBloomIntensity;
vec3 AddBloom(vec3 linearColor, vec2 uv) {
  return linearColor + DecodeGlow(textureLod(uBloom, uv, 0.0).rgb) * uBloomIntensity;
}
)";
}

void BloomCombine::Locate(const gl::GlProgram& program) {
  glUniform1i(program.Uniform("uBloom"), UNIT);
  _intensity = program.Uniform("uBloomIntensity");
}

void BloomCombine::Apply(GLuint glowTexture, float intensity) const {
  glActiveTexture(GL_TEXTURE0 + UNIT);
  glBindTexture(GL_TEXTURE_2D, glowTexture);
  glActiveTexture(GL_TEXTURE0);
  glUniform1f(_intensity, intensity);
}

}  // namespace pw::platform::render::post
