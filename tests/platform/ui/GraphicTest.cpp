// Graphics: the render-alpha cross-fade over scaled and real time, the fill amount, and
// the text version a renderer caches by.
#include <gtest/gtest.h>

#include <cmath>

#include "UiTest.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/Time.hpp"
#include "platform/ui/TextLabel.hpp"

using namespace pw::platform::ui;
using pw::platform::core::LogCapture;
using pw::platform::core::LogLevel;
using pw::platform::core::Time;
using pw::test::UiTest;

namespace {

// Runs the game for measured stretches of time and reads an image's render alpha before, during
// and after a fade. A fade lives on the image across frames, so the tests interleave
// CrossFadeAlpha and SetRenderAlpha with time scale changes and with disabling or deactivating,
// and check which of them moves, holds or ends it. The fill amount and the text version are
// checked by plain set and read, with no frames run.
class GraphicTest : public UiTest {
 protected:
  SceneObject& box = AddBox(canvas, "Box", 0, 0, 100, 100);
  Image& image = *box.GetComponent<Image>();
};

// Frames are 1/60 s; mid-fade values are checked to a frame's worth of alpha.
constexpr float FRAME_TOLERANCE = 1.0f / 60.0f + 1e-4f;

TEST_F(GraphicTest, CrossFadeFollowsScaledTimeHoldsWhilePausedAndLeavesTheColourAlone) {
  image.color = {0.2f, 0.4f, 0.6f, 0.8f};
  image.CrossFadeAlpha(0, 1, false);
  EXPECT_EQ(image.RenderAlpha(), 1) << "it starts where it was";
  game.Seconds(0.5);
  EXPECT_NEAR(image.RenderAlpha(), 0.5f, FRAME_TOLERANCE);

  // Half the fade is done. The two paused seconds must add nothing, so the 0.5 s after the scale
  // returns to 1 completes the one second of scaled time.
  Time::SetTimeScale(0);
  const float paused = image.RenderAlpha();
  game.Seconds(2);
  EXPECT_EQ(image.RenderAlpha(), paused);

  Time::SetTimeScale(1);
  game.Seconds(0.5);
  EXPECT_EQ(image.RenderAlpha(), 0) << "exactly the target once the time is up";
  EXPECT_EQ(image.color.w, 0.8f);
}

TEST_F(GraphicTest, IgnoringTheTimeScaleFadesInRealTimeWhilePaused) {
  Time::SetTimeScale(0);
  image.CrossFadeAlpha(0, 1, true);
  game.Seconds(0.25);
  EXPECT_NEAR(image.RenderAlpha(), 0.75f, FRAME_TOLERANCE);
  game.Seconds(0.75);
  EXPECT_EQ(image.RenderAlpha(), 0);
}

TEST_F(GraphicTest, ANewFadeOrASetReplacesTheRunningFade) {
  image.CrossFadeAlpha(0, 1, false);
  game.Seconds(0.5);
  const float half = image.RenderAlpha();
  // The second fade starts at about 0.5 and heads for 1, so half its duration brings it to about
  // 0.75.
  image.CrossFadeAlpha(1, 1, false);
  game.Seconds(0.5);
  EXPECT_NEAR(image.RenderAlpha(), half + (1 - half) * 0.5f, FRAME_TOLERANCE)
      << "from where the first fade got to";
  game.Seconds(1);
  EXPECT_EQ(image.RenderAlpha(), 1) << "the first fade does not come back";

  image.CrossFadeAlpha(0, 1, false);
  // A plain set ends the fade as well; a fade still running would have reached 0 after the second
  // below.
  image.SetRenderAlpha(0.9f);
  game.Seconds(1);
  EXPECT_EQ(image.RenderAlpha(), 0.9f);
}

TEST_F(GraphicTest, ZeroDurationsAndOutOfRangeAlphasApplyAtOnceClamped) {
  const struct {
    float target, duration, read;
  } cases[] = {{0.2f, 0, 0.2f}, {0.7f, -1, 0.7f}, {3, 0, 1}, {-1, 0, 0}, {NAN, 0, 0}};
  for (const auto& c : cases) {
    // Starting from 0.5, which no case expects, shows up a call that did nothing. No frame runs
    // before the check, so the value must already be there when CrossFadeAlpha returns.
    image.SetRenderAlpha(0.5f);
    image.CrossFadeAlpha(c.target, c.duration, false);
    EXPECT_EQ(image.RenderAlpha(), c.read) << c.target << " over " << c.duration;
  }
  image.SetRenderAlpha(NAN);
  EXPECT_EQ(image.RenderAlpha(), 0);
}

TEST_F(GraphicTest, FadeRunsWhileTheGraphicIsDisabledButStopsWithItsObject) {
  image.SetEnabled(false);
  image.CrossFadeAlpha(0, 1, false);
  game.Seconds(0.5);
  EXPECT_NEAR(image.RenderAlpha(), 0.5f, FRAME_TOLERANCE);

  box.SetActive(false);
  const float stopped = image.RenderAlpha();
  // One second passes inactive and one active again, so neither a fade that kept running nor one
  // that resumed would leave the value where it was.
  game.Seconds(1);
  box.SetActive(true);
  game.Seconds(1);
  EXPECT_EQ(image.RenderAlpha(), stopped) << "deactivation stops the fade where it is";

  LogCapture log;
  box.SetActive(false);
  image.CrossFadeAlpha(1, 1, false);
  EXPECT_EQ(image.RenderAlpha(), 1) << "on an inactive object it jumps to the target";
  EXPECT_EQ(log.Lines().size(), 0u);
}

TEST_F(GraphicTest, FillAmountIsHeldToZeroToOne) {
  const struct {
    float set, read;
  } cases[] = {{-1, 0}, {0, 0}, {0.4f, 0.4f}, {1, 1}, {1.2f, 1}, {NAN, 0}};
  for (const auto& c : cases) {
    image.SetFillAmount(c.set);
    EXPECT_EQ(image.FillAmount(), c.read) << c.set;
  }
}

TEST_F(GraphicTest, TextVersionGoesUpOnlyWhenTheTextChanges) {
  auto& label = scene.CreateObject("Label", &canvas).AddComponent<TextLabel>();
  // The version is 0 at first, 1 after two equal sets and 3 after two further changes.
  EXPECT_EQ(label.TextVersion(), 0u);
  label.SetText("Play");
  label.SetText("Play");
  EXPECT_EQ(label.TextVersion(), 1u);
  label.SetText("खेलें");
  EXPECT_EQ(label.Text(), "खेलें");
  label.SetText("");
  EXPECT_EQ(label.TextVersion(), 3u);
}

}  // namespace
