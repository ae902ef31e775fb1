// FinalPass: the one full-screen pass at the screen's size that ends the frame's 3D
// view. It reads the scene (filtered, so a smaller render is scaled up smoothly), adds
// the glow, corrects the colour, tone-maps to the screen and lays film grain over it:
// each effect's code comes from its own file. The variants with and without the
// glow and the grain are built at start-up, so a disabled effect costs nothing and no
// program is built mid-game. Main thread only, with the window's context current.
#pragma once

#include <array>
#include <string>

#include "platform/render/gl/GlProgram.hpp"
#include "platform/render/post/BloomChain.hpp"
#include "platform/render/post/ColorCorrectionStep.hpp"
#include "platform/render/post/FullScreenTriangle.hpp"
#include "platform/render/post/NoiseAndScratchesStep.hpp"
#include "platform/render/post/PostSettings.hpp"

namespace pw::platform::render::post {

class FinalPass {
 public:
  /// Builds the variants, for BloomChain's glow in this format; the error line when one
  /// does not build.
  core::Result<void> Init(bool es, const ColorFormat& glowFormat);
  /// Draws into the bound framebuffer; the caller has set its viewport to the screen.
  /// `sceneDecode` turns the scene's stored values into linear colour; `glowTexture` 0
  /// means no glow this frame. Uses texture units 0 and 1.
  void Draw(GLuint sceneTexture, float sceneDecode, GLuint glowTexture,
            const PostSettings& settings, const FullScreenTriangle& triangle) const;

 private:
  struct Variant {
    gl::GlProgram program;
    GLint sceneDecode = -1;
    BloomCombine bloom;
    ColorCorrectionStep color;
    NoiseStep noise;
  };
  static constexpr int WITH_GLOW = 1;
  static constexpr int WITH_GRAIN = 2;
  std::array<Variant, 4> _variants;
};

}  // namespace pw::platform::render::post
