// A small known HDR image for the post-effect tests, drawn into the chain's scene target:
// a dark blue-grey background, a red band on the left, a teal band on the right and a
// bright emissive square of linear value 4 in the middle. Plus the frame read back from
// the test window after Finish.
#pragma once

#include <epoxy/gl.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/render/gl/GlProgram.hpp"
#include "platform/render/post/PostChain.hpp"
#include "support/GlTestWindow.hpp"

namespace pw::test {

class TestImage {
 public:
  static constexpr int W = GlTestWindow::WIDTH;
  static constexpr int H = GlTestWindow::HEIGHT;
  /// The bright square, in screen pixels from the bottom left (half-open).
  static constexpr int SQUARE_X0 = W * 45 / 100, SQUARE_X1 = W * 55 / 100;
  static constexpr int SQUARE_Y0 = H * 425 / 1000, SQUARE_Y1 = H * 575 / 1000;

  /// Builds the drawing program.
  platform::core::Result<void> Init() {
    glGenVertexArrays(1, &_vertexArray);
    return _program.Build("test image", GlTestWindow::Get()->IsEs(), R"(
uniform vec4 uRect;  // x0, y0, x1, y1 in clip space
void main() {
  vec2 corner = vec2(float(gl_VertexID & 1), float(gl_VertexID >> 1));
  gl_Position = vec4(mix(uRect.xy, uRect.zw, corner), 0.0, 1.0);
})",
                          R"(
out vec4 fragColor;
uniform vec3 uColor;
void main() { fragColor = vec4(uColor, 1.0); })",
                          {});
  }
  ~TestImage() {
    if (_vertexArray != 0) glDeleteVertexArrays(1, &_vertexArray);
  }

  /// BeginScene at the render size, then the image, as the scene renderer would draw it.
  void Draw(platform::render::post::PostChain& chain, int renderWidth, int renderHeight) {
    chain.BeginScene(renderWidth, renderHeight);
    const float k = chain.SceneColorScale();
    glClearColor(0.02f * k, 0.025f * k, 0.04f * k, k);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    _program.Use();
    glBindVertexArray(_vertexArray);
    Rect(k, -0.9f, -0.8f, -0.4f, 0.8f, 0.6f, 0.08f, 0.05f);
    Rect(k, 0.4f, -0.8f, 0.9f, 0.8f, 0.05f, 0.4f, 0.45f);
    Rect(k, -0.1f, -0.15f, 0.1f, 0.15f, 4.0f, 4.0f, 4.0f);
    glBindVertexArray(0);
    glUseProgram(0);
  }

  /// Draws the image, clears the screen to magenta (so an unfilled pixel shows), runs
  /// Finish and reads the screen back.
  std::vector<std::uint8_t> Frame(platform::render::post::PostChain& chain,
                                  const platform::render::post::PostSettings& settings,
                                  int renderWidth = W, int renderHeight = H) {
    Draw(chain, renderWidth, renderHeight);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, W, H);
    glClearColor(1, 0, 1, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    chain.Finish(settings, W, H);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return ReadPixels(W, H);
  }

 private:
  void Rect(float k, float x0, float y0, float x1, float y1, float r, float g, float b) {
    glUniform4f(_program.Uniform("uRect"), x0, y0, x1, y1);
    glUniform3f(_program.Uniform("uColor"), r * k, g * k, b * k);
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
  }

  platform::render::gl::GlProgram _program;
  GLuint _vertexArray = 0;
};

/// Mean brightness (0-255) of the pixels in [x0, x1) x [y0, y1), from the bottom left.
inline double RegionBrightness(const std::vector<std::uint8_t>& rgba, int x0, int y0, int x1,
                               int y1) {
  double sum = 0;
  for (int y = y0; y < y1; ++y) {
    for (int x = x0; x < x1; ++x) {
      const std::size_t i = static_cast<std::size_t>((y * TestImage::W + x) * 4);
      sum += (rgba[i] + rgba[i + 1] + rgba[i + 2]) / 3.0;
    }
  }
  return sum / ((x1 - x0) * (y1 - y0));
}

/// Mean over the channels of |a - b|, 0-255.
inline double MeanDifference(const std::vector<std::uint8_t>& a,
                             const std::vector<std::uint8_t>& b) {
  double sum = 0;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (i % 4 != 3) sum += std::abs(a[i] - b[i]);
  }
  return sum / (static_cast<double>(a.size()) * 0.75);
}

/// Share of the pixels whose colour differs at all.
inline double ShareDiffering(const std::vector<std::uint8_t>& a,
                             const std::vector<std::uint8_t>& b) {
  std::size_t differing = 0;
  for (std::size_t i = 0; i + 3 < a.size(); i += 4) {
    if (a[i] != b[i] || a[i + 1] != b[i + 1] || a[i + 2] != b[i + 2]) ++differing;
  }
  return static_cast<double>(differing) / static_cast<double>(a.size() / 4);
}

}  // namespace pw::test
