// The canvas fades: Fader's real-time steps and its completion rules, the panel swap of
// CrossFadeCanvasGroups, FadeInOnStart on Play and the TextFade pulse, with the game
// running and paused.
#include <gtest/gtest.h>

#include <cmath>

#include "events/UIEventsPublisher.hpp"
#include "platform/core/Scene.hpp"
#include "platform/ui/CanvasGroup.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/TextLabel.hpp"
#include "support/TestGame.hpp"
#include "ui/CrossFadeCanvasGroups.hpp"
#include "ui/FadeInOnStart.hpp"
#include "ui/Fader.hpp"
#include "ui/TextFade.hpp"

using namespace pw;
using namespace pw::platform::core;
using platform::ui::CanvasGroup;
using platform::ui::Image;
using platform::ui::TextLabel;
using pw::test::TestGame;
using ui::Fader;

namespace {

/// A component that only owns routines.
struct Holder : Component {};

// Members are built in declaration order: the game first, then its empty scene, then the holder
// object in that scene. The holder owns most of the fades, so its RunningRoutineCount() tells
// whether a fade is still going.
class FadeTest : public ::testing::Test {
 protected:
  CanvasGroup& Group(const std::string& name, float alpha, SceneObject* parent = nullptr) {
    auto& g = scene.CreateObject(name, parent).AddComponent<CanvasGroup>();
    g.SetAlpha(alpha);
    return g;
  }

  TestGame game;
  Scene& scene = game.NewScene();
  Holder& holder = scene.CreateObject("Holder").AddComponent<Holder>();
};

/// Paused (time scale 0) or running: canvas fades take the same real time.
class RealTimeFadeTest : public FadeTest, public ::testing::WithParamInterface<float> {
 protected:
  // One frame runs before the time scale changes, so the Paused case starts from a scene that has
  // already run a frame instead of from a stopped clock.
  void SetUp() override {
    game.Frames(1);
    Time::SetTimeScale(GetParam());
  }
};

}  // namespace

// Both fades change alpha by 0.5 a second: after one second they meet at 0.5, after two they reach
// 1 and 0. TestGame::Seconds counts real time, so the same waits work at time scale 0, where
// scaled time stands still.
TEST_P(RealTimeFadeTest, AFadeMovesAlphaBySpeedPerRealSecondAndRestsAtItsEnd) {
  CanvasGroup& in = Group("In", 0);
  CanvasGroup& out = Group("Out", 1);
  int inDone = 0, outDone = 0;
  Fader::FadeAlpha(holder, &in, true, 0.5f, [&] { inDone++; });
  Fader::FadeAlpha(holder, &out, false, 0.5f, [&] { outDone++; });
  EXPECT_EQ(in.Alpha(), 0) << "the first step, in the frame the fade starts, moves nothing";
  game.Seconds(1);
  EXPECT_NEAR(in.Alpha(), 0.5f, 1e-4);
  EXPECT_NEAR(out.Alpha(), 0.5f, 1e-4);
  game.Seconds(1);
  game.Frames(2);  // float steps may fall a hair short of the end on the last one
  // The ends are compared exactly, unlike the halfway values: a finished fade must land on 1 or 0
  // and not merely come near it.
  EXPECT_EQ(in.Alpha(), 1);
  EXPECT_EQ(out.Alpha(), 0);
  EXPECT_EQ(inDone, 1);
  EXPECT_EQ(outDone, 1);
  EXPECT_EQ(holder.RunningRoutineCount(), 0);
}

TEST_P(RealTimeFadeTest, TheSwapTakesOneSecondAndLeavesThePanelsAtTheirEnds) {
  // Where the cross-fade sits matters: inside the panel it leaves, switching that panel
  // off ends both of its fades.
  for (bool insideFrom : {false, true}) {
    SCOPED_TRACE(insideFrom ? "on a back button inside the panel left" : "on its own object");
    CanvasGroup& from = Group("From", 1);
    // The target starts inactive, at 0.4 and not interactable, so each of the checks straight
    // after Activate() sees a value that the swap itself had to change.
    CanvasGroup& to = Group("To", 0.4f);
    to.Owner().SetActive(false);
    to.interactable = false;
    SceneObject& at = scene.CreateObject("Swap", insideFrom ? &from.Owner() : nullptr);
    auto& swap = at.AddComponent<ui::CrossFadeCanvasGroups>();
    swap.fromGroup = &from;
    swap.toGroup = &to;
    game.Frames(1);

    swap.Activate();
    EXPECT_TRUE(to.Owner().ActiveSelf());
    EXPECT_EQ(to.Alpha(), 0);
    EXPECT_TRUE(to.interactable) << "takes clicks from the start of the swap";
    EXPECT_FALSE(from.interactable);
    game.Seconds(0.5);
    EXPECT_NEAR(to.Alpha(), 0.5f, 1e-4);
    EXPECT_NEAR(from.Alpha(), 0.5f, 1e-4);
    game.Seconds(0.5);
    game.Frames(2);
    EXPECT_EQ(to.Alpha(), 1);
    EXPECT_EQ(from.Alpha(), 0);
    EXPECT_FALSE(from.Owner().ActiveSelf());
    EXPECT_TRUE(to.Owner().ActiveSelf());
    // With the swap inside the panel it leaves, both routines end when that panel goes inactive.
    // The target must therefore have reached 1 by then, as nothing would be left to finish it.
    EXPECT_EQ(swap.RunningRoutineCount(), 0);
  }
}

// The two values run every RealTimeFadeTest case twice, and the lambda turns them into the test
// name's suffix: 1 gives "Running", 0 gives "Paused".
INSTANTIATE_TEST_SUITE_P(TimeScale, RealTimeFadeTest, ::testing::Values(1.0f, 0.0f),
                         [](const auto& p) { return p.param > 0 ? "Running" : "Paused"; });

// The four parts share one counter, which goes 1 (already full), 1 (inactive group), 1 (stopped
// early), 2 (started later). Each part relies on the count left by the one before.
TEST_F(FadeTest, OnCompleteComesOnlyWhenAFadeEndsOnItsOwn) {
  game.Frames(1);
  int done = 0;
  auto count = [&] { done++; };

  CanvasGroup& full = Group("Full", 1);
  Fader::FadeAlpha(holder, &full, true, 1, count);
  EXPECT_EQ(done, 1) << "a fade-in from 1 ends at once and still completes";

  CanvasGroup& hidden = Group("Hidden", 0.3f);
  hidden.Owner().SetActive(false);
  Fader::FadeAlpha(holder, &hidden, true, 1, count);
  game.Seconds(2);
  EXPECT_EQ(hidden.Alpha(), 0.3f) << "an inactive group is not faded at all";
  EXPECT_EQ(holder.RunningRoutineCount(), 0);
  EXPECT_EQ(done, 1);

  CanvasGroup& stopped = Group("Stopped", 0);
  Fader::FadeAlpha(holder, &stopped, true, 1, count);
  game.Seconds(0.5);
  // Deactivating the holder's object ends its routines halfway through the fade. Switching it on
  // again below does not resume them: the final count is 2, where a resumed fade would have made
  // it 3.
  holder.Owner().SetActive(false);
  game.Seconds(1);
  EXPECT_NEAR(stopped.Alpha(), 0.5f, 1e-4) << "stopped early, it stays where it was";
  EXPECT_EQ(done, 1);
  holder.Owner().SetActive(true);

  CanvasGroup& later = Group("Later", 0);
  Routine fade = Fader::FadeAlpha(&later, true, 1, count);
  game.Seconds(0.5);
  EXPECT_EQ(later.Alpha(), 0) << "the first form returns a fade that has not started";
  // StartRoutine takes the routine over by move, and only from here does the fade's one second
  // count. The half second before it leaves alpha at 0.
  holder.StartRoutine(std::move(fade));
  game.Seconds(1);
  game.Frames(2);
  EXPECT_EQ(later.Alpha(), 1);
  EXPECT_EQ(done, 2);
}

TEST_F(FadeTest, AFadeInAndAFadeOutOnOneGroupEachAddTheirChange) {
  CanvasGroup& group = Group("Group", 0.5f);
  game.Frames(1);
  Fader::FadeAlpha(holder, &group, true, 1);
  Fader::FadeAlpha(holder, &group, false, 0.5f);
  // A quarter second adds 0.25 and takes off 0.125, so 0.5 becomes 0.625. The net gain is 0.5 a
  // second, which brings the group to the top within the next 0.75 s, well inside the two seconds
  // that follow.
  game.Seconds(0.25);
  EXPECT_NEAR(group.Alpha(), 0.625f, 1e-4) << "+1 and -0.5 a second";
  // At the top the fade-in tops the alpha up to 1 each frame and the fade-out takes its
  // step off again: the group hovers just below 1 and neither fade gets to its end.
  game.Seconds(2);
  // The gap below 1 is one fade-out step at the default 60 frames a second, 0.5 / 60 or about
  // 0.0083. It depends on the frame time and on the fade-in having been started first.
  EXPECT_NEAR(group.Alpha(), 1 - 0.5f / 60, 1e-4);
  EXPECT_EQ(holder.RunningRoutineCount(), 2);
}

TEST_F(FadeTest, FadeInOnStartFadesItsImageInOnPlayOverScaledTime) {
  using events::UIEventsPublisher;
  auto& publisher = scene.CreateObject("Level").AddComponent<UIEventsPublisher>();
  SceneObject& logo = scene.CreateObject("Logo");
  auto& image = logo.AddComponent<Image>();
  // The image starts switched off, so finding it enabled after Play shows that the fade did it.
  image.SetEnabled(false);
  auto& fade = logo.AddComponent<ui::FadeInOnStart>();
  fade.duration = 2;
  auto& deaf = scene.CreateObject("Deaf").AddComponent<ui::FadeInOnStart>();
  deaf.listenToPlayEvent = false;
  scene.CreateObject("NoImage").AddComponent<ui::FadeInOnStart>();  // Play does nothing there
  auto& deafImage = deaf.Owner().AddComponent<Image>();
  // 0.25 is neither the start nor the end of a fade, so any fade that ran here by mistake would
  // show.
  deafImage.SetRenderAlpha(0.25f);
  game.Frames(1);

  publisher.PublishPlay();
  EXPECT_TRUE(image.Enabled());
  EXPECT_EQ(image.RenderAlpha(), 0);
  EXPECT_EQ(deafImage.RenderAlpha(), 0.25f) << "not listening";
  game.Seconds(1);
  // One frame moves a two-second fade by 1/120, about 0.0083, so the 0.01 tolerance allows for a
  // single frame's difference.
  EXPECT_NEAR(image.RenderAlpha(), 0.5f, 0.01f);
  Time::SetTimeScale(0);
  // Three seconds is longer than the one second the fade has left, so a fade on real time would
  // have finished during the pause.
  game.Seconds(3);
  EXPECT_NEAR(image.RenderAlpha(), 0.5f, 0.01f) << "image fades wait while the game is paused";
  Time::SetTimeScale(1);
  game.Seconds(1.05);
  EXPECT_EQ(image.RenderAlpha(), 1);
}

TEST_F(FadeTest, TextFadePulsesWithScaledTimeAndHoldsWhilePaused) {
  auto& label = scene.CreateObject("Hint").AddComponent<TextLabel>();
  label.color = {0.2f, 0.4f, 0.6f, 1};
  label.Owner().AddComponent<ui::TextFade>();
  scene.CreateObject("NoText").AddComponent<ui::TextFade>();  // does nothing
  // Expected alpha at whole physics steps: a triangle 0 -> 2 -> 0 over 4 s.
  for (double t : {0.5, 1.5, 2.0, 3.0, 4.5}) {
    // The times are absolute, and each pass runs only the difference from the current clock. They
    // must stay in ascending order, because a negative difference runs no frames.
    game.Seconds(t - Time::RealTimeExact());
    const double s = Time::ScaledTimeExact();
    // The phase repeats every 4 s: at 1.5 the alpha is 1.5, at 3 it is 4 - 3 = 1, and 4.5 wraps to
    // 0.5. Values above 1 are expected, since the label's alpha is not held to 1.
    const double phase = std::fmod(s, 4.0);
    const double expected = phase < 2 ? phase : 4 - phase;
    EXPECT_NEAR(label.color.w, expected, 0.03) << "at " << s;
    EXPECT_FLOAT_EQ(label.color.x, 0.2f) << "the colour keeps its red, green and blue";
  }
  Time::SetTimeScale(0);
  const float held = label.color.w;
  game.Seconds(2);
  EXPECT_EQ(label.color.w, held);
}
