// The canvas as the player sees it: the level's HUD counter, fills of the fuel ring and
// bars, fades through canvas groups, the dial's turned needle, every procedural sprite,
// and a frame that costs nothing to lay out again.
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include <cmath>
#include <string>

#include "CanvasDrawFixture.hpp"
#include "platform/core/Log.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/CanvasGroup.hpp"
#include "platform/ui/Slider.hpp"
#include "platform/ui/Toggle.hpp"
#include "platform/ui/draw/ProceduralSprites.hpp"
#include "support/ErrorLine.hpp"

namespace pw::test {
namespace {

using platform::core::LogCapture;
using platform::core::LogLevel;
using platform::ui::FillMethod;
using platform::ui::Image;
using platform::ui::RectTransform;
using platform::ui::TextLabel;
using platform::ui::draw::UiTexture;

/// A label's screen rectangle in whole pixels.
struct PixelRect {
  // The lower bounds are inside and the upper ones outside, as CountDiffering expects; y counts up
  // from the bottom row.
  int x0, y0, x1, y1;
};
// Rounds outwards so that partly covered edge pixels count too: 10.3..20.2 becomes 10..21.
PixelRect PixelsOf(const RectTransform& rect) {
  const platform::ui::Rect r = rect.ScreenRect();
  return {static_cast<int>(std::floor(r.min.x)), static_cast<int>(std::floor(r.min.y)),
          static_cast<int>(std::ceil(r.Max().x)), static_cast<int>(std::ceil(r.Max().y))};
}

// Draws the same level four times: first with everything new, then unchanged, then with one label
// changed, then at another scale. The statistics describe the latest Draw only, so they are read
// before the next one.
TEST_F(CanvasDrawTest, TheLevelHudCounterIsDrawnAndOnlyAChangedLabelIsRasterisedAgain) {
  ASSERT_EQ(pw::test::ErrorLine(game.engine.LoadBuildList()), "");
  ASSERT_EQ(pw::test::ErrorLine(game.engine.LoadSceneNow("Level1")), "");
  game.Frames(240);  // the menu's fade-in
  platform::core::Scene& level = game.Scene();
  platform::core::SceneObject* counter = level.Find("PickupsCurrent");
  ASSERT_NE(counter, nullptr);
  auto* label = counter->GetComponent<TextLabel>();
  ASSERT_NE(label, nullptr);
  label->SetEnabled(true);
  label->SetText("12");

  const Frame first = Draw(level);
  EXPECT_GT(renderer->Stats().textsRendered, 1);
  EXPECT_EQ(renderer->Stats().drawCalls, 1) << "the whole menu and HUD are one batch";
  const PixelRect r = PixelsOf(*counter->GetComponent<RectTransform>());
  // The text is searched for only inside the counter's own rectangle, so the rest of the menu and
  // HUD cannot satisfy the check.
  EXPECT_GT(first.CountDiffering(r.x0, r.y0, r.x1, r.y1, BG), 10) << "the counter's digits";
  EXPECT_TRUE(SavePng(PngPath("ui_draw_level1_320x180"), first.rgba, first.width, first.height));

  const Frame same = Draw(level);
  EXPECT_EQ(renderer->Stats().textsRendered, 0) << "an unchanged frame lays nothing out";
  // Compares every byte, so text taken from the cache must look exactly like freshly laid out
  // text.
  EXPECT_TRUE(same.rgba == first.rgba);

  label->SetText("13");
  const Frame changed = Draw(level);
  EXPECT_EQ(renderer->Stats().textsRendered, 1);
  int moved = 0;
  // At does no bounds check, unlike CountDiffering, so this loop relies on the counter lying
  // wholly inside the frame. Comparing the red channel alone is enough to notice a changed digit.
  for (int y = r.y0; y < r.y1; ++y) {
    for (int x = r.x0; x < r.x1; ++x) moved += changed.At(x, y)[0] != first.At(x, y)[0] ? 1 : 0;
  }
  EXPECT_GT(moved, 3) << "the new digit shows";

  // Twice the window's width and height doubles the canvas scale. DrawOffscreen sets the screen
  // size for this one frame and puts the window's size back afterwards.
  const Frame large = DrawOffscreen(level, 640, 360);
  EXPECT_GT(renderer->Stats().textsRendered, 1) << "a new scale lays every label out again";
  EXPECT_TRUE(SavePng(PngPath("ui_draw_level1_640x360"), large.rgba, large.width, large.height));
}

// Quadrants of the filled square, as (x, y) sample points: upper left, upper right, lower
// left, lower right. The square spans 100..220 x 30..150 around the centre (160, 90).
constexpr int SAMPLES[4][2] = {{130, 120}, {190, 120}, {130, 60}, {190, 60}};

struct FillCase {
  const char* sprite;
  // With None the amount is ignored: the last case has amount 0 and still fills all four
  // quadrants.
  FillMethod method;
  float amount;
  // For Horizontal, 0 fills from the left and 1 from the right. For Radial360 the fill starts at
  // the bottom for 0, the right for 1, the top for 2 and the left for 3.
  int origin;
  bool clockwise;
  // In the order of SAMPLES: upper left, upper right, lower left, lower right.
  bool filled[4];
};

TEST_F(CanvasDrawTest, FillsCutEverySpriteByAmountOriginAndDirection) {
  // For example, Radial360 with 0.75, origin 1 and anticlockwise starts at the right and sweeps
  // through upper right, upper left and lower left, which leaves the lower right empty.
  const FillCase cases[] = {
      {"", FillMethod::Horizontal, 0.5f, 0, true, {true, false, true, false}},
      {"", FillMethod::Horizontal, 0.5f, 1, true, {false, true, false, true}},
      {"", FillMethod::Radial360, 0.25f, 2, true, {false, true, false, false}},
      {"", FillMethod::Radial360, 0.25f, 2, false, {true, false, false, false}},
      {"", FillMethod::Radial360, 0.5f, 0, true, {true, false, true, false}},
      {"", FillMethod::Radial360, 0.75f, 1, false, {true, true, true, false}},
      {"circle", FillMethod::Radial360, 0.25f, 2, true, {false, true, false, false}},
      {"rounded", FillMethod::Horizontal, 0.5f, 0, true, {true, false, true, false}},
      {"circle", FillMethod::Horizontal, 0.5f, 1, true, {false, true, false, true}},
      {"pill", FillMethod::Radial360, 0.5f, 3, true, {true, true, false, false}},
      {"", FillMethod::Radial360, 0.0f, 0, true, {false, false, false, false}},
      {"", FillMethod::None, 0.0f, 0, true, {true, true, true, true}},
  };
  // The default reference size equals the window, so canvas units are pixels and the sample points
  // can be used as they are.
  SceneObject& canvas = AddCanvas();
  Image& image = AddImage(canvas, "Fill", 100, 30, 120, 120);
  // One image serves all the cases, so every fill field is set on each pass; otherwise a case
  // would inherit from the one before.
  for (const FillCase& c : cases) {
    image.sprite = c.sprite;
    image.fillMethod = c.method;
    image.SetFillAmount(c.amount);
    image.fillOrigin = c.origin;
    image.fillClockwise = c.clockwise;
    const Frame f = Draw();
    for (int q = 0; q < 4; ++q) {
      // The samples sit 30 pixels from the centre on both axes, clear of the cut lines and, at
      // about 42 pixels out, still within the circle's radius of 60.
      EXPECT_EQ(f.Differs(SAMPLES[q][0], SAMPLES[q][1], BG), c.filled[q])
          << "'" << c.sprite << "' method " << static_cast<int>(c.method) << " amount " << c.amount
          << " origin " << c.origin << (c.clockwise ? " clockwise" : " anticlockwise")
          << ", quadrant " << q;
    }
  }
  // The cut runs straight up from the centre: a quarter from the top, clockwise, ends
  // exactly at the vertical through the centre.
  image.sprite = "";
  image.fillMethod = FillMethod::Radial360;
  image.SetFillAmount(0.25f);
  image.fillOrigin = 2;
  image.fillClockwise = true;
  const Frame f = Draw();
  // These points are 2 or 3 pixels to either side of the two cuts and 50 or more pixels out from
  // the centre, so a cut turned by only about 3 degrees would fail.
  EXPECT_FALSE(f.Differs(157, 140, BG));
  EXPECT_TRUE(f.Differs(162, 140, BG));
  EXPECT_TRUE(f.Differs(217, 92, BG));
  EXPECT_FALSE(f.Differs(217, 87, BG));
}

TEST_F(CanvasDrawTest, AlphaMultipliesDownTheGroupsAndZeroDrawsNothing) {
  SceneObject& canvas = AddCanvas();
  SceneObject& panel = AddRect(canvas, "Panel", 0, 0, W, H);
  auto& group = panel.AddComponent<platform::ui::CanvasGroup>();
  AddImage(panel, "Card", 20, 20, 120, 80);
  AddLabel(panel, "Caption", 20, 110, 200, 40, "Paused", 32);
  // A child of the canvas and not of the panel, so the group's alpha does not reach it and only
  // its own alpha decides.
  Image& negative = AddImage(canvas, "Negative", 200, 20, 60, 60, "", {1, 1, 1, -0.5f});

  group.SetAlpha(0.0f);
  const Frame hidden = Draw();
  // Zero covers the negative image as well as the two elements in the group.
  EXPECT_EQ(renderer->Stats().quads, 0);
  EXPECT_EQ(renderer->Stats().textsRendered, 0) << "an invisible label is not laid out";
  EXPECT_EQ(hidden.CountDiffering(0, 0, W, H, BG), 0);

  // Half the group's alpha on white: half way from the background to white, the colour
  // premultiplied once.
  group.SetAlpha(0.5f);
  const Frame half = Draw();
  // The middle of the card. The expected channels are 137, 147 and 157; if alpha were multiplied
  // into the colour twice, red would come out near 74.
  const std::uint8_t* p = half.At(80, 60);
  for (int c = 0; c < 3; ++c) EXPECT_NEAR(p[c], (BG[c] + 255) / 2, 3) << "channel " << c;
  EXPECT_GT(half.CountDiffering(20, 110, 220, 150, BG), 20) << "the caption fades in with it";
  EXPECT_FALSE(half.Differs(230, 50, BG)) << "a negative colour alpha is transparent";

  // The colour is opaque now, so only the render alpha of 0 set next can keep this image out of
  // the quad count.
  negative.color.w = 1.0f;
  negative.SetRenderAlpha(0.0f);
  Draw();
  EXPECT_EQ(renderer->Stats().quads, 2) << "card and caption; the faded image is skipped";
}

TEST_F(CanvasDrawTest, CanvasesDrawBySortOrderAndControlsOnlyThroughTheirGraphics) {
  // The red canvas is created first, so drawing in creation order would put it underneath; only
  // its sort order lifts it to the top.
  SceneObject& top = AddCanvas();
  top.GetComponent<platform::ui::Canvas>()->sortOrder = 1;
  AddImage(top, "Red", 100, 50, 80, 80, "", {1, 0, 0, 1});
  SceneObject& below = AddCanvas();
  Image& green = AddImage(below, "Green", 100, 50, 80, 80, "", {0, 1, 0, 1});
  // Covers 100..140 x 50..90, the lower-left quarter of its parent. The point (105, 55) therefore
  // tests the child, and (160, 110) the green image alone.
  AddImage(green.Owner(), "Child", 0, 0, 40, 40, "", {0, 0, 1, 1});
  SceneObject& bare = AddRect(below, "BareControls", 0, 0, W, H);
  bare.AddComponent<platform::ui::Button>();
  bare.AddComponent<platform::ui::Toggle>();
  bare.AddComponent<platform::ui::Slider>();
  const Frame f = Draw();
  EXPECT_EQ(renderer->Stats().quads, 3) << "controls without a graphic draw nothing";
  EXPECT_GT(f.At(160, 110)[0], 240) << "the higher sort order is on top";
  EXPECT_LT(f.At(160, 110)[1], 10);
  EXPECT_GT(f.At(105, 55)[0], 240) << "over the other canvas's child too";
  // The new order must show in the next Draw with the same canvases and no other step in between.
  top.GetComponent<platform::ui::Canvas>()->sortOrder = -1;
  const Frame g = Draw();
  EXPECT_GT(g.At(160, 110)[1], 240);
  EXPECT_GT(g.At(105, 55)[2], 240) << "a child over its parent";
}

TEST_F(CanvasDrawTest, ATurnedNeedleIsDrawnTurnedAboutItsPivot) {
  SceneObject& canvas = AddCanvas();
  SceneObject& needle = AddRect(canvas, "Needle", 0, 0, 16, 80);
  auto& rect = *needle.GetComponent<RectTransform>();
  // Both anchors go to the canvas centre and the pivot to the middle of the bottom edge, so
  // unturned the needle stands on (160, 90) and reaches up to y 170.
  rect.anchorMin = rect.anchorMax = {0.5f, 0.5f};
  rect.pivot = {0.5f, 0.0f};
  needle.AddComponent<Image>().sprite = "needle";
  struct Case {
    float degrees;
    // A point 35 pixels along the turned needle, or 25 right and 25 up for -45 degrees. The dark
    // point lies in a direction the needle must not cover, so a needle turned the wrong way is
    // caught.
    int litX, litY;
    int darkX, darkY;
  };
  // Anticlockwise positive: +90 points left, -90 right; the pivot stays at the centre.
  const Case cases[] = {{0.0f, 160, 125, 195, 90},
                        {90.0f, 125, 90, 160, 125},
                        {-90.0f, 195, 90, 125, 90},
                        {-45.0f, 185, 115, 135, 115}};
  for (const Case& c : cases) {
    needle.GetTransform().SetLocalRotation(
        glm::angleAxis(c.degrees * platform::math::DEG_TO_RAD, platform::math::FORWARD));
    const Frame f = Draw();
    EXPECT_TRUE(f.Differs(c.litX, c.litY, BG)) << c.degrees << " degrees";
    EXPECT_FALSE(f.Differs(c.darkX, c.darkY, BG)) << c.degrees << " degrees";
  }
}

TEST_F(CanvasDrawTest, ATurnedArrowPointsWhereItIsTurned) {
  // The sphere marker's edge arrow: the play triangle, turned to any side.
  SceneObject& canvas = AddCanvas();
  SceneObject& arrow = AddRect(canvas, "Arrow", 0, 0, 80, 80);
  auto& rect = *arrow.GetComponent<RectTransform>();
  // With anchors and pivot all in the middle, the arrow turns about (160, 90) and stays there at
  // every angle.
  rect.anchorMin = rect.anchorMax = rect.pivot = {0.5f, 0.5f};
  arrow.AddComponent<Image>().sprite = "icon_play";
  for (float degrees : {0.0f, 90.0f, -90.0f, -140.0f, 160.0f}) {
    arrow.GetTransform().SetLocalRotation(
        glm::angleAxis(degrees * platform::math::DEG_TO_RAD, platform::math::FORWARD));
    const Frame f = Draw();
    // Unturned, the arrow points right. The tip sample is 20 pixels from the centre along the
    // turned direction and the back sample 28 pixels the opposite way: (180, 90) and (132, 90) at
    // 0 degrees. The back sample is still inside the 80x80 box, so a plain rectangle would fail.
    const float a = degrees * platform::math::DEG_TO_RAD;
    // y counts up from the bottom here, as the canvas does.
    const int tipX = 160 + static_cast<int>(std::lround(20 * std::cos(a)));
    const int tipY = 90 + static_cast<int>(std::lround(20 * std::sin(a)));
    const int backX = 160 - static_cast<int>(std::lround(28 * std::cos(a)));
    const int backY = 90 - static_cast<int>(std::lround(28 * std::sin(a)));
    EXPECT_TRUE(f.Differs(tipX, tipY, BG)) << degrees << " degrees: the tip";
    EXPECT_FALSE(f.Differs(backX, backY, BG)) << degrees << " degrees: behind the back edge";
  }
}

TEST_F(CanvasDrawTest, UnknownSpritesWarnOnceAndGameTexturesGoThroughTheHook) {
  SceneObject& canvas = AddCanvas();
  // Two images share the unknown name and the scene is drawn twice, so a warning for each image or
  // for each frame would give more than one.
  AddImage(canvas, "A", 10, 10, 40, 40, "no_such_sprite_for_this_test");
  AddImage(canvas, "B", 60, 10, 40, 40, "no_such_sprite_for_this_test");
  Image& glow = AddImage(canvas, "Glow", 110, 10, 40, 40, "sphere_glow");
  AddImage(canvas, "Trail", 160, 10, 40, 40, "trail");

  LogCapture log;
  Frame f = Draw();
  Draw();
  int warnings = 0;
  for (const auto& line : log.Lines()) {
    warnings += line.message.find("no_such_sprite_for_this_test") != std::string::npos ? 1 : 0;
  }
  EXPECT_EQ(warnings, 1);
  EXPECT_FALSE(log.Contains(LogLevel::Warning, "sphere_glow")) << "a game texture is known";
  EXPECT_TRUE(f.Differs(30, 30, BG)) << "an unknown sprite is a plain rectangle";
  EXPECT_TRUE(f.Differs(130, 30, BG)) << "a texture without the hook is a plain rectangle";

  // The hook hands out the renderer's textures; each different texture is its own call.
  GLuint textures[2] = {0, 0};
  glGenTextures(2, textures);
  const std::uint8_t red[4] = {255, 0, 0, 255};
  const std::uint8_t green[4] = {0, 255, 0, 255};
  for (int i = 0; i < 2; ++i) {
    glBindTexture(GL_TEXTURE_2D, textures[i]);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 i == 0 ? red : green);
    // A texture's default minifying filter needs mipmaps, and these have a single level; without
    // this setting they would be incomplete and not show their colour.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  }
  // The lambda refers to the local texture array while the renderer is shared by the whole suite,
  // so the lookup has to be cleared before this test returns. An empty UiTexture means the name
  // has no texture here.
  renderer->SetTextureLookup([&](std::string_view name) {
    if (name == "sphere_glow") return UiTexture{textures[0], 1, 1};
    if (name == "trail") return UiTexture{textures[1], 1, 1};
    return UiTexture{};
  });
  glow.preserveAspect = true;
  f = Draw();
  renderer->SetTextureLookup({});
  // Four images in two calls: the two different textures need one each, so the plain rectangles A
  // and B must share a call with one of them.
  EXPECT_EQ(renderer->Stats().drawCalls, 2);
  const std::uint8_t* g = f.At(130, 30);
  EXPECT_GT(g[0], 240);
  EXPECT_LT(g[1], 10);
  EXPECT_GT(f.At(180, 30)[1], 240);
  glDeleteTextures(2, textures);
}

TEST_F(CanvasDrawTest, EverySpriteDrawsInsideItsCellInOneCall) {
  // Nine columns of 70 units plus a margin of 5 fit into 640, and rows are 84 units apart. Index
  // 10, for example, is column 1 of row 1, at (75, 201).
  constexpr std::size_t COLUMNS = 9;
  constexpr float CELL = 70.0f;
  SceneObject& canvas = AddCanvas(640, 360);
  const auto names = platform::ui::draw::KnownSpriteNames();
  for (std::size_t i = 0; i < names.size(); ++i) {
    const auto col = static_cast<float>(i % COLUMNS);
    const auto row = static_cast<float>(i / COLUMNS);
    const std::string name(names[i]);
    // The dial gets a 60x30 box raised by 15 and the needle a 20x60 box moved right by 20, which
    // keeps both centred in the 60x60 area.
    const bool wide = name == "arc_dial";
    const bool tall = name == "needle";
    const float x = 5.0f + col * CELL;
    const float y = 285.0f - row * (CELL + 14.0f);
    Image& image = AddImage(canvas, name.empty() ? "rect" : name, x + (tall ? 20.0f : 0.0f),
                            y + (wide ? 15.0f : 0.0f), tall ? 20.0f : 60.0f, wide ? 30.0f : 60.0f,
                            name, {0.95f, 0.9f, 0.8f, 1.0f});
    image.preserveAspect = true;
    // The caption takes the 12 units below the sprite's area, outside the pixels counted later, so
    // its text cannot hide a sprite that failed to draw.
    auto& caption = AddLabel(canvas, image.Owner().Name() + "Caption", x - 5.0f, y - 12.0f, CELL,
                             12.0f, name.empty() ? "(rect)" : name, 9);
    caption.alignment = platform::ui::TextAlignment::MiddleCenter;
  }
  const Frame f = DrawOffscreen(scene, 640, 360);
  EXPECT_EQ(renderer->Stats().drawCalls, 1);
  // Two for each name: one for the sprite and one for its whole caption, however many letters it
  // has.
  EXPECT_EQ(renderer->Stats().quads, static_cast<int>(names.size() * 2));
  EXPECT_TRUE(SavePng(PngPath("ui_draw_sprites_640x360"), f.rgba, f.width, f.height));
  for (std::size_t i = 0; i < names.size(); ++i) {
    // Repeats the grid above in whole pixels; 70 and 84 must stay in step with CELL and CELL + 14.
    const int x0 = 5 + static_cast<int>(i % COLUMNS) * 70;
    const int y0 = 285 - static_cast<int>(i / COLUMNS) * 84;
    EXPECT_GT(f.CountDiffering(x0, y0, x0 + 60, y0 + 60, BG), 150) << "'" << names[i] << "'";
  }
}

TEST_F(CanvasDrawTest, DestroyedLabelsLeaveTheCache) {
  SceneObject& canvas = AddCanvas();
  AddLabel(canvas, "Keep", 10, 10, 200, 40, "Keep", 24);
  TextLabel& gone = AddLabel(canvas, "Gone", 10, 60, 200, 40, "Gone", 24);
  Draw();
  // The renderer is shared between tests, so the count is compared with its value before the
  // removal and not with a fixed number.
  const std::size_t before = renderer->CachedLabelCount();
  scene.Destroy(gone.Owner());
  // A game frame runs after Destroy and then another Draw, and only after both is the cache
  // expected to have dropped the label.
  game.Frames(1);
  Draw();
  EXPECT_EQ(renderer->CachedLabelCount(), before - 1);
}

}  // namespace
}  // namespace pw::test
