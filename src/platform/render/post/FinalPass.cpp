// Putting the per-pixel effects together into the final pass.
#include "platform/render/post/FinalPass.hpp"

#include "platform/render/post/ToneMappingStep.hpp"

namespace pw::platform::render::post {

namespace {

// The order matters: the glow is added and the saturation applied while the colour is still
// linear, and the grain goes over the tone-mapped display values.
constexpr const char* MAIN = R"(
in vec2 vUv;
out vec4 fragColor;
uniform highp sampler2D uScene;
uniform float uSceneDecode;
void main() {
  vec3 c = textureLod(uScene, vUv, 0.0).rgb * uSceneDecode;
#ifdef PW_GLOW
  c = AddBloom(c, vUv);
#endif
  vec3 display = ToneMap(ColorCorrect(c));
#ifdef PW_GRAIN
  display = FilmGrain(display, gl_FragCoord.xy);
#endif
  fragColor = vec4(display, 1.0);
}
)";

}  // namespace

core::Result<void> FinalPass::Init(bool es, const ColorFormat& glowFormat) {
  const std::string vertex(FullScreenTriangle::VertexGlsl());
  static constexpr const char* NAMES[] = {"final pass", "final pass with glow",
                                          "final pass with grain",
                                          "final pass with glow and grain"};
  // The index is a set of bits, and NAMES follows the same order: i = 2 has only WITH_GRAIN set,
  // so it builds "final pass with grain".
  for (int i = 0; i < static_cast<int>(_variants.size()); ++i) {
    std::string fragment;
    if ((i & WITH_GLOW) != 0) fragment += "#define PW_GLOW 1\n";
    if ((i & WITH_GRAIN) != 0) fragment += "#define PW_GRAIN 1\n";
    fragment += BloomCombine::Glsl(glowFormat);
    fragment += ColorCorrectionStep::Glsl();
    fragment += ToneMappingStep::Glsl();
    fragment += NoiseStep::Glsl();
    // MAIN comes last because GLSL needs a function declared before the code that calls it.
    fragment += MAIN;
    Variant& v = _variants[static_cast<std::size_t>(i)];
    if (core::Result<void> built = v.program.Build(NAMES[i], es, vertex, fragment, {});
        !built.ok()) {
      return built;
    }
    // glUniform1i writes to the program in use, so this must precede the sampler set here and the
    // one set in bloom.Locate.
    v.program.Use();
    glUniform1i(v.program.Uniform("uScene"), 0);
    v.sceneDecode = v.program.Uniform("uSceneDecode");
    v.bloom.Locate(v.program);
    v.color.Locate(v.program);
    v.noise.Locate(v.program);
  }
  glUseProgram(0);
  return core::Ok();
}

void FinalPass::Draw(GLuint sceneTexture, float sceneDecode, GLuint glowTexture,
                     const PostSettings& settings, const FullScreenTriangle& triangle) const {
  const bool glow = glowTexture != 0;
  const bool grain = settings.noiseEnabled && settings.grainIntensity > 0;
  // Picks by the same bits as Init: a glow texture with grain intensity 0 gives index 1.
  const Variant& v =
      _variants[static_cast<std::size_t>((glow ? WITH_GLOW : 0) | (grain ? WITH_GRAIN : 0))];
  v.program.Use();
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, sceneTexture);
  glUniform1f(v.sceneDecode, sceneDecode);
  if (glow) v.bloom.Apply(glowTexture, settings.bloomIntensity);
  // Needed in every variant, since MAIN always calls ColorCorrect; when correction is disabled
  // this sends saturation 1.
  v.color.Apply(settings);
  if (grain) v.noise.Apply(settings);
  triangle.Draw();
}

}  // namespace pw::platform::render::post
