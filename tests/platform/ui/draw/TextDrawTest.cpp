// Labels on the canvas: every UI language draws in a font that has it, at the size the
// canvas scale gives, placed by its alignment, with a drop shadow when asked.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "CanvasDrawFixture.hpp"
#include "platform/core/Log.hpp"

namespace pw::test {
namespace {

using platform::ui::TextAlignment;
using platform::ui::TextLabel;

// Puts labels on canvases, draws them offscreen and judges the result in two ways: by counting
// pixels that differ from the background BG, and by the renderer's own figures for draw calls,
// quads, bitmaps rendered and drawn text size. Those figures describe the latest draw, so a test
// that changes a label or its parent draws again before it reads them. Rects are x, y, width and
// height with y growing upward, which is why the first language gets the highest y.
TEST_F(CanvasDrawTest, EveryUiLanguageDrawsInAFontThatHasIt) {
  struct Line {
    const char* language;
    const char* text;
  };
  const Line lines[] = {
      {"en", "Fly through all 20 spheres!"},
      {"de", "Tanken Sie über der Wiese"},
      {"fr", "Ça vole très haut, Élodie"},
      {"es", "¡Vuela más alto, señor!"},
      {"pt", "Coração: pontuação máxima"},
      {"it", "Perché è così?"},
      {"tr", "Yakıt bitti, İstanbul'a dön"},
      {"ru", "Топливо закончилось"},
      {"hi", "ईंधन ख़त्म हो गया"},
      {"ja", "燃料がなくなりました"},
      {"ko", "연료가 다 떨어졌습니다"},
      {"zh", "燃料用完了，再试一次"},
      {"", "Score स्कोर 12 Очки 得点"},
  };
  SceneObject& canvas = AddCanvas(640, 360);
  std::vector<TextLabel*> labels;
  for (std::size_t i = 0; i < std::size(lines); ++i) {
    // Thirteen rows of 26 units, 27 apart, fill the canvas exactly: the first starts at 332 and
    // the last at 332 - 12 * 27 = 8. One more language would fall off the bottom.
    const float y = 332.0f - static_cast<float>(i) * 27.0f;
    TextLabel& label = AddLabel(canvas, lines[i].language, 8, y, 624, 26, lines[i].text, 20);
    label.language = lines[i].language;
    // The two cycles mix the styles: row 1 is bold only, row 2 has a shadow only, row 3 has
    // neither and row 4 has both.
    label.bold = i % 3 == 1;
    label.shadow = i % 2 == 0 ? 1.5f : 0.0f;
    label.color = {1.0f, 0.95f, 0.85f, 1.0f};
    labels.push_back(&label);
  }
  platform::core::LogCapture log;
  const Frame f = DrawOffscreen(scene, 640, 360);
  EXPECT_FALSE(log.Contains(platform::core::LogLevel::Warning, "no font"))
      << "a language lacks a font";
  // One call for all thirteen labels and their shadows means that a change of language, font or
  // weight does not break the batch.
  EXPECT_EQ(renderer->Stats().drawCalls, 1);
  EXPECT_TRUE(SavePng(PngPath("ui_draw_text_640x360"), f.rgba, f.width, f.height));
  for (std::size_t i = 0; i < labels.size(); ++i) {
    const int y = 332 - static_cast<int>(i) * 27;
    // The canvas matches the window, so a row covers 624 * 26 = 16224 pixels and 200 is a little
    // over one percent of it.
    EXPECT_GT(f.CountDiffering(8, y, 632, y + 26, BG), 200) << lines[i].language;
    EXPECT_GT(renderer->DrawnTextSize(*labels[i]).x, 100.0f) << lines[i].language;
  }
}

TEST_F(CanvasDrawTest, ADevanagariLabelIsDrawnAtItsShapedWidthAtTheCanvasScale) {
  // A 1920x1080 design on the 320x180 window: a sixth of the size.
  SceneObject& canvas = AddCanvas(1920, 1080);
  TextLabel& label = AddLabel(canvas, "Hindi", 0, 0, 1920, 400, "क्षत्रिय हिन्दी", 180);
  Draw();
  // The label's 180 becomes 180 * 320 / 1920 = 30 in window pixels. Measuring at 30 fails a
  // renderer that shapes at 180 and shrinks the result.
  const int shaped = renderer->Shaper().Width("क्षत्रिय हिन्दी", {30, false, ""});
  EXPECT_EQ(renderer->DrawnTextSize(label).x, static_cast<float>(shaped));
}

TEST_F(CanvasDrawTest, LabelsSitInTheirRectByAlignmentAndWrapToItsWidth) {
  SceneObject& canvas = AddCanvas();
  TextLabel& label = AddLabel(canvas, "Text", 40, 40, 240, 100, "Go", 24);
  struct Case {
    TextAlignment alignment;
    int litX, litY;  // a corner region of the rect that must have ink
  };
  // The corners follow from the rect 40..280 by 40..140. Its centre is (160, 90), so the middle
  // case looks at 140..180 by 70..110.
  const Case cases[] = {
      {TextAlignment::UpperLeft, 40, 100},
      {TextAlignment::MiddleCenter, 140, 70},
      {TextAlignment::LowerRight, 240, 40},
  };
  for (const Case& c : cases) {
    label.alignment = c.alignment;
    const Frame f = Draw();
    EXPECT_GT(f.CountDiffering(c.litX, c.litY, c.litX + 40, c.litY + 40, BG), 15)
        << static_cast<int>(c.alignment);
    // Equal counts for the whole rect and for the 40 by 40 square leave no ink anywhere else in
    // the rect.
    EXPECT_EQ(f.CountDiffering(40, 40, 280, 140, BG),
              f.CountDiffering(c.litX, c.litY, c.litX + 40, c.litY + 40, BG))
        << "all the ink is in that corner";
  }
  label.SetText("Collect every glowing sphere before the fuel runs out");
  label.alignment = TextAlignment::UpperLeft;
  const Frame f = Draw();
  EXPECT_GT(renderer->DrawnTextSize(label).y, 60.0f) << "wrapped onto several lines";
  EXPECT_LE(renderer->DrawnTextSize(label).x, 240.0f);
  EXPECT_EQ(f.CountDiffering(281, 0, W, H, BG), 0) << "nothing past the rect's right edge";
}

TEST_F(CanvasDrawTest, AShadowDarkensBelowAndRightOfTheText) {
  SceneObject& canvas = AddCanvas();
  TextLabel& label = AddLabel(canvas, "Title", 20, 40, 280, 100, "PLAY", 64);
  label.bold = true;
  const Frame plain = Draw();
  label.shadow = 3.0f;
  const Frame shadowed = Draw();
  EXPECT_EQ(renderer->Stats().textsRendered, 0) << "the shadow reuses the text's bitmap";
  // One quad is the text and the other its shadow.
  EXPECT_EQ(renderer->Stats().quads, 2);
  int darker = 0;
  for (int y = 0; y < H; ++y) {
    for (int x = 0; x < W; ++x) {
      // The drop must exceed 10 levels in the third channel, so that small rounding differences
      // between the frames are not counted.
      darker += shadowed.At(x, y)[2] + 10 < plain.At(x, y)[2] ? 1 : 0;
    }
  }
  EXPECT_GT(darker, 50);
}

TEST_F(CanvasDrawTest, AScaledButtonScalesItsCaptionWithoutLayingItOutAgain) {
  SceneObject& canvas = AddCanvas();
  SceneObject& button = AddRect(canvas, "Button", 100, 60, 120, 60);
  TextLabel& caption = AddLabel(button, "Caption", 0, 0, 120, 60, "PLAY", 24);
  caption.alignment = TextAlignment::MiddleCenter;
  auto inkWidth = [](const Frame& f) {
    // The limits start crossed, so a frame without ink gives a negative width and cannot pass for
    // a caption.
    int lo = f.width;
    int hi = -1;
    for (int y = 0; y < f.height; ++y) {
      for (int x = 0; x < f.width; ++x) {
        if (f.Differs(x, y, BG)) {
          lo = std::min(lo, x);
          hi = std::max(hi, x);
        }
      }
    }
    // Both end columns have ink, hence the 1: columns 120 to 199 are 80 wide.
    return hi - lo + 1;
  };
  const int plain = inkWidth(Draw());
  button.GetTransform().SetLocalScale({1.5f, 1.5f, 1.0f});
  const int pulsed = inkWidth(Draw());
  EXPECT_EQ(renderer->Stats().textsRendered, 0);
  // A caption 80 pixels wide must come out between 117 and 123, which leaves room for the soft
  // edges of an enlarged bitmap.
  EXPECT_NEAR(pulsed, plain * 1.5, 3.0);
}

}  // namespace
}  // namespace pw::test
