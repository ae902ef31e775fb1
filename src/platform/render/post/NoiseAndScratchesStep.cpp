// Film grain in the final pass and scratch lines over it.
#include "platform/render/post/NoiseAndScratchesStep.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace pw::platform::render::post {

namespace {

constexpr double GRAIN_FRAMES_PER_SECOND = 24;
constexpr double SCRATCH_STEPS_PER_SECOND = 12;
// A scratch stays near one place for this many steps (half a second).
constexpr std::int64_t SCRATCH_STEPS_PER_PLACE = 6;
// Display-range amplitude of the grain at intensity 1 (mid-tones), and of the flicker.
constexpr float GRAIN_STRENGTH = 0.3f;
constexpr float FLICKER_STRENGTH = 0.08f;
// How often a scratch shows in a step, and how often a shown one is dark.
constexpr float SCRATCH_CHANCE = 0.7f;
constexpr float DARK_CHANCE = 0.25f;
constexpr float TWO_PI = 6.2831853f;

// An avalanche hash: every input bit moves every output bit.
std::uint32_t Hash(std::uint32_t x) {
  x ^= x >> 16;
  x *= 0x7feb352dU;
  x ^= x >> 15;
  x *= 0x846ca68bU;
  x ^= x >> 16;
  return x;
}

/// [0, 1) from a hash of x.
float Unit(std::uint32_t x) {
  return static_cast<float>(Hash(x) >> 8) * (1.0f / 16777216.0f);
}

std::uint32_t Wrapped(double count) {
  return static_cast<std::uint32_t>(static_cast<std::int64_t>(std::floor(count)) & 0xffffffff);
}

// Each line is a quad of two triangles around its x, as tall as the screen; it reaches a
// pixel past the soft edge of the line.
constexpr const char* SCRATCH_VERTEX = R"(
uniform vec4 uLines[3];  // x (pixels), half width (pixels), phase, strength (< 0: dark)
uniform vec2 uScreen;    // pixels
out float vOffset;       // pixels from the line's middle
out float vHeight;       // 0 at the bottom of the screen, 1 at the top
flat out vec4 vLine;
void main() {
  const vec2 CORNERS[6] = vec2[6](vec2(0.0, 0.0), vec2(1.0, 0.0), vec2(0.0, 1.0),
                                  vec2(0.0, 1.0), vec2(1.0, 0.0), vec2(1.0, 1.0));
  vec4 line = uLines[gl_VertexID / 6];
  vec2 corner = CORNERS[gl_VertexID % 6];
  float reach = line.w == 0.0 ? 0.0 : line.y * 1.5 + 1.5;
  vOffset = (corner.x * 2.0 - 1.0) * reach;
  vHeight = corner.y;
  vLine = line;
  gl_Position = vec4((line.x + vOffset) / uScreen.x * 2.0 - 1.0, corner.y * 2.0 - 1.0, 0.0, 1.0);
}
)";

// The line fades in and out along its length, as a scratch on film does.
constexpr const char* SCRATCH_FRAGMENT = R"(
in float vOffset;
in float vHeight;
flat in vec4 vLine;
out vec4 fragColor;
void main() {
  float cover = 1.0 - smoothstep(vLine.y * 0.5, vLine.y * 1.5 + 0.5, abs(vOffset));
  float along = 0.5 + 0.5 * sin(vHeight * 7.0 + vLine.z) * sin(vHeight * 2.3 + vLine.z * 1.7);
  float a = cover * smoothstep(0.2, 0.5, along) * abs(vLine.w);
  fragColor = vec4(vec3(vLine.w < 0.0 ? 0.08 : 0.92), a);
}
)";

}  // namespace

std::string_view NoiseStep::Glsl() {
  return R"(
uniform uint uGrainFrame;
uniform vec2 uGrain;  // amplitude, whole-frame flicker factor
uint FilmHash(uint x) {
  x ^= x >> 16;
  x *= 0x7feb352du;
  x ^= x >> 15;
  x *= 0x846ca68bu;
  x ^= x >> 16;
  return x;
}
vec3 FilmGrain(vec3 displayColor, vec2 fragCoord) {
  // One hash of the pixel (a distinct key for each of a screen up to 4096 wide) and the
  // grain's frame: white noise, at half the multiplications of hashing x and y in turn.
  uvec2 p = uvec2(fragCoord);
  float n = float(FilmHash(p.x + (p.y << 12) + uGrainFrame * 0x9e3779b9u) >> 8) *
            (1.0 / 16777216.0) - 0.5;
  float l = dot(displayColor, vec3(0.2126, 0.7152, 0.0722));
  return displayColor * uGrain.y + n * uGrain.x * (0.35 + 2.6 * l * (1.0 - l));
}
)";
}

void NoiseStep::Locate(const gl::GlProgram& program) {
  _grainFrame = program.Uniform("uGrainFrame");
  _grain = program.Uniform("uGrain");
}

void NoiseStep::Apply(const PostSettings& settings) const {
  const double t = std::max(settings.timeSeconds, 0.0);
  const float grain = std::max(settings.grainIntensity, 0.0f);
  const std::uint32_t frame = Wrapped(t * GRAIN_FRAMES_PER_SECOND);
  const float flicker = 1.0f + (Unit(frame * 2U + 1U) - 0.5f) * FLICKER_STRENGTH * grain;
  glUniform1ui(_grainFrame, frame);
  glUniform2f(_grain, grain * GRAIN_STRENGTH, flicker);
}

core::Result<void> ScratchLines::Init(bool es) {
  if (core::Result<void> built =
          _program.Build("scratch lines", es, SCRATCH_VERTEX, SCRATCH_FRAGMENT, {});
      !built.ok()) {
    return built;
  }
  _lines = _program.Uniform("uLines");
  _screen = _program.Uniform("uScreen");
  return core::Ok();
}

void ScratchLines::Draw(const PostSettings& settings, int screenWidth, int screenHeight,
                        const FullScreenTriangle& vertices) const {
  const float strength = std::max(settings.scratchIntensity, 0.0f);
  if (strength <= 0) return;
  // A pixel or two wide on a 720-line screen, and as wide for the eye on a larger one.
  const float scale = std::max(1.0f, static_cast<float>(screenHeight) / 720.0f);
  const double t = std::max(settings.timeSeconds, 0.0);
  const std::uint32_t step = Wrapped(t * SCRATCH_STEPS_PER_SECOND);
  const std::uint32_t place =
      Wrapped(std::floor(t * SCRATCH_STEPS_PER_SECOND) / SCRATCH_STEPS_PER_PLACE);
  float lines[COUNT * 4];
  for (std::uint32_t i = 0; i < COUNT; ++i) {
    const std::uint32_t s = Hash(step * COUNT + i);
    const bool shown = Unit(s ^ 0xa5a5U) < SCRATCH_CHANCE;
    const bool dark = Unit(s ^ 0x5a5aU) < DARK_CHANCE;
    float* line = lines + i * 4;
    line[0] = Unit(Hash(place * COUNT + i + 0x51ed27U)) * static_cast<float>(screenWidth) +
              (Unit(s) - 0.5f) * 6.0f * scale;
    line[1] = (0.5f + Unit(s ^ 0x3c3cU)) * scale;
    line[2] = Unit(s ^ 0x7777U) * TWO_PI;
    line[3] = shown ? strength * (0.5f + 0.5f * Unit(s ^ 0x1234U)) * (dark ? -1.0f : 1.0f) : 0.0f;
  }
  _program.Use();
  glUniform4fv(_lines, COUNT, lines);
  glUniform2f(_screen, static_cast<float>(std::max(screenWidth, 1)),
              static_cast<float>(std::max(screenHeight, 1)));
  // mix(screen, line colour, a); the screen's alpha stays as it is.
  glEnable(GL_BLEND);
  glBlendEquation(GL_FUNC_ADD);
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
  vertices.DrawGenerated(COUNT * 6);
  glDisable(GL_BLEND);
}

}  // namespace pw::platform::render::post
