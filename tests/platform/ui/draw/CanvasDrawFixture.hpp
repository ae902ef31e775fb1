// The canvas drawing tests' fixture: the shared test window, one CanvasRenderer for the
// test program, a headless game, helpers that place images and labels by their
// reference-unit rectangle, and frames drawn over a known background and read back.
#pragma once

#include <gtest/gtest.h>

#include <epoxy/gl.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/Canvas.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/TextLabel.hpp"
#include "platform/ui/draw/CanvasRenderer.hpp"
#include "support/GlTestWindow.hpp"
#include "support/TestGame.hpp"
#include "support/UiElements.hpp"

namespace pw::test {

/// RGBA8 pixels read back from a framebuffer, bottom row first.
struct Frame {
  std::vector<std::uint8_t> rgba;
  int width = 0;
  int height = 0;

  const std::uint8_t* At(int x, int y) const {
    return &rgba[static_cast<std::size_t>((y * width + x) * 4)];
  }
  /// Whether the pixel is more than `tolerance` away from the colour in any channel.
  bool Differs(int x, int y, const std::uint8_t (&rgb)[3], int tolerance = 8) const {
    const std::uint8_t* p = At(x, y);
    for (int c = 0; c < 3; ++c) {
      if (std::abs(p[c] - rgb[c]) > tolerance) return true;
    }
    return false;
  }
  /// Pixels in [x0, x1) x [y0, y1) that differ from the colour.
  int CountDiffering(int x0, int y0, int x1, int y1, const std::uint8_t (&rgb)[3]) const {
    int n = 0;
    for (int y = std::max(y0, 0); y < std::min(y1, height); ++y) {
      for (int x = std::max(x0, 0); x < std::min(x1, width); ++x) n += Differs(x, y, rgb) ? 1 : 0;
    }
    return n;
  }
};

class CanvasDrawTest : public ::testing::Test {
 protected:
  using SceneObject = platform::core::SceneObject;
  using Vec2 = platform::math::Vec2;
  using Vec4 = platform::math::Vec4;
  static constexpr int W = GlTestWindow::WIDTH;
  static constexpr int H = GlTestWindow::HEIGHT;
  /// The clear colour, 0..255.
  static constexpr std::uint8_t BG[3] = {20, 40, 60};

  void SetUp() override {
    PW_REQUIRE_GL_WINDOW();
    platform::ui::Canvas::SetScreenSize(W, H);
    if (!renderer) {
      renderer = std::make_unique<platform::ui::draw::CanvasRenderer>();
      auto built = renderer->Init(GlTestWindow::Get()->IsEs());
      ASSERT_TRUE(built.ok()) << built.Error();
    }
  }
  static void TearDownTestSuite() { renderer.reset(); }

  /// A root canvas whose reference size is the screen's: one reference unit per pixel.
  SceneObject& AddCanvas(float referenceWidth = W, float referenceHeight = H) {
    SceneObject& o = scene.CreateObject("Canvas");
    auto& canvas = o.AddComponent<platform::ui::Canvas>();
    canvas.referenceWidth = referenceWidth;
    canvas.referenceHeight = referenceHeight;
    o.AddComponent<platform::ui::RectTransform>();
    return o;
  }
  /// An element whose lower-left corner is at (x, y) of the parent's lower-left, w x h.
  SceneObject& AddRect(SceneObject& parent, const std::string& name, float x, float y, float w,
                       float h) {
    return test::AddRectElement(scene, parent, name, x, y, w, h);
  }
  platform::ui::Image& AddImage(SceneObject& parent, const std::string& name, float x, float y,
                                float w, float h, const std::string& sprite = "",
                                Vec4 color = {1.0f, 1.0f, 1.0f, 1.0f}) {
    auto& image = AddRect(parent, name, x, y, w, h).AddComponent<platform::ui::Image>();
    image.sprite = sprite;
    image.color = color;
    return image;
  }
  platform::ui::TextLabel& AddLabel(SceneObject& parent, const std::string& name, float x, float y,
                                    float w, float h, const std::string& text, int fontSize) {
    auto& label = AddRect(parent, name, x, y, w, h).AddComponent<platform::ui::TextLabel>();
    label.SetText(text);
    label.fontSize = fontSize;
    return label;
  }

  /// Clears the window to BG, draws the scene's canvases and reads the frame back.
  Frame Draw(platform::core::Scene& s) {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return ClearDrawRead(s, W, H);
  }
  Frame Draw() { return Draw(scene); }

  /// The same into an offscreen w x h framebuffer (for pictures larger than the window).
  Frame DrawOffscreen(platform::core::Scene& s, int w, int h) {
    GLuint texture = 0;
    GLuint fbo = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glGenFramebuffers(1, &fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0);
    platform::ui::Canvas::SetScreenSize(w, h);
    Frame frame = ClearDrawRead(s, w, h);
    platform::ui::Canvas::SetScreenSize(W, H);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glDeleteFramebuffers(1, &fbo);
    glDeleteTextures(1, &texture);
    return frame;
  }

  /// Where a test's pictures go: $PW_TEST_PNG_DIR, else the working folder; the name
  /// says which GL API drew it.
  static std::string PngPath(const std::string& name) {
    const char* dir = std::getenv("PW_TEST_PNG_DIR");
    const std::string api = GlTestWindow::Get()->IsEs() ? "es" : "core";
    return (dir != nullptr ? std::string(dir) + "/" : std::string()) + name + "_" + api + ".png";
  }

  TestGame game;
  platform::core::Scene& scene = game.NewScene();
  static inline std::unique_ptr<platform::ui::draw::CanvasRenderer> renderer;

 private:
  static Frame ClearDrawRead(platform::core::Scene& s, int w, int h) {
    glViewport(0, 0, w, h);
    glClearColor(BG[0] / 255.0f, BG[1] / 255.0f, BG[2] / 255.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    renderer->Draw(s, w, h);
    return Frame{ReadPixels(w, h), w, h};
  }
};

}  // namespace pw::test
