// Rect transforms: the canvas scale from the reference resolution, and rectangles from
// anchors, pivots, offsets and scales through the parent chain, on a scaled screen.
#include <gtest/gtest.h>

#include "UiTest.hpp"

using namespace pw::platform::ui;
using pw::platform::math::Vec2;
using pw::test::UiTest;

namespace {

void ExpectRect(const Rect& r, Vec2 min, Vec2 size, const char* what) {
  EXPECT_NEAR(r.min.x, min.x, 1e-3f) << what;
  EXPECT_NEAR(r.min.y, min.y, 1e-3f) << what;
  EXPECT_NEAR(r.size.x, size.x, 1e-3f) << what;
  EXPECT_NEAR(r.size.y, size.y, 1e-3f) << what;
}

class RectTransformTest : public UiTest {
 protected:
  RectTransform& Add(SceneObject& parent, const std::string& name, Vec2 anchorMin, Vec2 anchorMax,
                     Vec2 pivot, Vec2 position, Vec2 sizeDelta) {
    auto& r = scene.CreateObject(name, &parent).AddComponent<RectTransform>();
    r.anchorMin = anchorMin;
    r.anchorMax = anchorMax;
    r.pivot = pivot;
    r.anchoredPosition = position;
    r.sizeDelta = sizeDelta;
    return r;
  }
  Canvas& root = *canvas.GetComponent<Canvas>();
};

TEST_F(RectTransformTest, TheCanvasScalesByTheSmallerRatioSoTheReferenceAreaAlwaysFits) {
  const struct {
    int w, h;
    float scale;
    Vec2 size;
  } cases[] = {
      {1920, 1080, 1, {1920, 1080}},
      {1280, 720, 2.0f / 3.0f, {1920, 1080}},
      {3840, 1080, 1, {3840, 1080}},                  // ultra-wide: height decides, wider canvas
      {1024, 768, 1024.0f / 1920, {1920, 1440}},      // 4:3: width decides, taller canvas
      {720, 1280, 720.0f / 1920, {1920, 3413.333f}},  // a phone held upright
  };
  for (const auto& c : cases) {
    Canvas::SetScreenSize(c.w, c.h);
    EXPECT_NEAR(root.ScaleFactor(), c.scale, 1e-5f) << c.w << "x" << c.h;
    EXPECT_NEAR(root.Size().x, c.size.x, 1e-2f) << c.w << "x" << c.h;
    EXPECT_NEAR(root.Size().y, c.size.y, 1e-2f) << c.w << "x" << c.h;
  }
  pw::platform::core::LogCapture log;
  Canvas::SetScreenSize(0, 500);
  Canvas::SetScreenSize(500, -1);
  EXPECT_EQ(Canvas::ScreenSize(), (Vec2{720, 1280})) << "bad sizes are refused";
  EXPECT_EQ(log.Lines().size(), 2u);
}

TEST_F(RectTransformTest, AnchorsPivotsAndOffsetsPlaceRectsOnTheScaledScreen) {
  // Stretched over the canvas, 50 units in from each side.
  auto& panel = Add(canvas, "Panel", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-100, -100});
  // Pinned 20 units in from the top-right corner of the panel, by its own top-right corner.
  auto& badge = Add(panel.Owner(), "Badge", {1, 1}, {1, 1}, {1, 1}, {-20, -20}, {200, 100});
  // Across the bottom half of the panel, 10 units in on the left and right, raised by 5.
  auto& bar = Add(panel.Owner(), "Bar", {0, 0}, {1, 0.5f}, {0, 0}, {10, 5}, {-20, 0});
  // An object without a RectTransform in between is skipped.
  SceneObject& group = scene.CreateObject("Group", &panel.Owner());
  auto& dot = Add(group, "Dot", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {10, 10});

  ExpectRect(canvas.GetComponent<RectTransform>()->CanvasRect(), {0, 0}, {1920, 1080}, "canvas");
  ExpectRect(panel.CanvasRect(), {50, 50}, {1820, 980}, "panel");
  ExpectRect(panel.LocalRect(), {-910, -490}, {1820, 980}, "panel, from its pivot");
  ExpectRect(badge.CanvasRect(), {1870 - 20 - 200, 1030 - 20 - 100}, {200, 100}, "badge");
  ExpectRect(bar.CanvasRect(), {60, 55}, {1800, 490}, "bar");
  ExpectRect(dot.CanvasRect(), {955, 535}, {10, 10}, "dot");

  const float s = SCALE;
  ExpectRect(badge.ScreenRect(), Vec2{1650, 910} * s, Vec2{200, 100} * s, "badge on screen");
  const Vec2 corner = Vec2{1650, 910} * s;
  EXPECT_TRUE(badge.ContainsScreenPoint(corner.x, corner.y)) << "edges are inside";
  EXPECT_TRUE(badge.ContainsScreenPoint(1850 * s, 1010 * s));
  EXPECT_FALSE(badge.ContainsScreenPoint(1650 * s - 0.1f, 950 * s));
  EXPECT_FALSE(badge.ContainsScreenPoint(1700 * s, 1010 * s + 0.1f));

  Canvas::SetScreenSize(1920, 1080);
  ExpectRect(badge.ScreenRect(), {1650, 910}, {200, 100}, "badge after a resize");
}

TEST_F(RectTransformTest, ScaleActsAboutThePivotAndCarriesToChildren) {
  auto& card = Add(canvas, "Card", {0, 0}, {0, 0}, {0.5f, 0.5f}, {500, 500}, {200, 100});
  auto& inner = Add(card.Owner(), "Inner", {0, 0}, {0, 0}, {0, 0}, {0, 0}, {50, 50});
  card.GetTransform().SetLocalScale({2, 0.5f, 1});
  ExpectRect(card.CanvasRect(), {300, 475}, {400, 50}, "card, scaled about its centre");
  ExpectRect(inner.CanvasRect(), {300, 475}, {100, 25}, "inner, at the card's corner");
  EXPECT_EQ(card.LocalRect().size, (Vec2{200, 100})) << "layout size before scale";

  card.GetTransform().SetLocalScale({-1, 1, 1});
  ExpectRect(card.CanvasRect(), {400, 450}, {200, 100}, "mirrored, still min at lower left");
  card.GetTransform().SetLocalScale({0, 1, 1});
  EXPECT_FALSE(card.ContainsScreenPoint(500 * SCALE, 500 * SCALE)) << "no area, no point";
}

TEST_F(RectTransformTest, TheCanvasSpansTheScreenWhateverItsOwnFieldsSay) {
  auto& own = *canvas.GetComponent<RectTransform>();
  own.anchorMin = {0.3f, 0.3f};
  own.sizeDelta = {5, 5};
  own.GetTransform().SetLocalScale({3, 3, 3});
  auto& full = Add(canvas, "Full", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
  ExpectRect(full.ScreenRect(), {0, 0}, {1280, 720}, "stretched child fills the screen");

  // A canvas without a RectTransform, below an object with one: the chain ends at the canvas.
  SceneObject& holder = scene.CreateObject("Holder");
  holder.AddComponent<RectTransform>().sizeDelta = {10, 10};
  SceneObject& bare = scene.CreateObject("Bare", &holder);
  bare.AddComponent<Canvas>();
  auto& child = Add(bare, "Child", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
  EXPECT_EQ(child.ParentRect(), nullptr);
  ExpectRect(child.ScreenRect(), {0, 0}, {1280, 720}, "child of a bare canvas");
}

}  // namespace
