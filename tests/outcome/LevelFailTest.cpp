// Level failure: the reload without a fail menu, the real-time slow stop with the menu
// fading in and the bloom rising, its exact end, a long frame that ends it at once, the
// instant stop without a bloom, and the revive: time back, menu hidden, bloom eased back,
// also when it comes during the slow stop.
#include <gtest/gtest.h>

#include "outcome/LevelFailController.hpp"
#include "outcome/RevivePermissionProvider.hpp"
#include "platform/render/BloomEffect.hpp"
#include "platform/ui/CanvasGroup.hpp"
#include "support/ContentFolder.hpp"
#include "support/ErrorLine.hpp"
#include "support/MiniLevel.hpp"

using namespace pw::platform::core;
using pw::outcome::LevelFailController;
using pw::outcome::RevivePermissionProvider;
using pw::platform::render::BloomEffect;
using pw::platform::ui::CanvasGroup;
using pw::test::ContentFolder;
using pw::test::MiniLevel;
using pw::test::TestGame;

namespace {

constexpr float BLOOM_INTENSITY = 0.8f;
constexpr float BLOOM_THRESHOLD = 1.0f;
constexpr float STEP = 0.02f;

/// Counts physics steps.
struct StepCounter : Component {
  // Pointless to compare unless zeroed first, because the frame run while building the level may
  // already have counted steps.
  int steps = 0;
  void OnFixedUpdate() override { steps++; }
};

/// A level's camera bloom, its hidden fail menu and the failure controller, started.
class LevelFailTest : public ::testing::Test {
 protected:
  void SetUp() override { Build(); }
  // SetUp calls this with a bloom, and a test may call it again for a fresh scene. Time is reset
  // first because its scale and step are static and would carry over from an earlier build. After
  // a second call the member pointers refer to the new scene's components.
  void Build(bool withBloom = true) {
    Time::SetTimeScale(1);
    Time::SetFixedDeltaTime(STEP);
    Scene& scene = game.NewScene("Level");
    // On a rebuild without a bloom the pointer would otherwise still refer to the previous scene's
    // component.
    bloom = nullptr;
    if (withBloom) {
      bloom = &scene.CreateObject("Camera").AddComponent<BloomEffect>();
      bloom->intensity = BLOOM_INTENSITY;
      bloom->threshold = BLOOM_THRESHOLD;
    }
    SceneObject& menuObject = scene.CreateObject("FailMenu");
    menu = &menuObject.AddComponent<CanvasGroup>();
    // The menu starts inactive, so a later true from MenuShown can only come from the controller
    // or from the test itself.
    menuObject.SetActive(false);
    SceneObject& o = scene.CreateObject("Level");
    fail = &o.AddComponent<LevelFailController>();
    fail->levelFailMenu = menu;
    revive = &o.AddComponent<RevivePermissionProvider>();
    // With the bypass set, RequestRevive needs no ads provider to grant.
    revive->bypassAdsProvider = true;
    counter = &o.AddComponent<StepCounter>();
    // The components start in this frame. The controller records the bloom values a revive returns
    // to, so intensity and threshold must be set before it.
    game.Frames(1);
  }
  bool MenuShown() const { return menu->Owner().ActiveSelf(); }
  /// Fails and runs until the game stands still.
  void FailAndStop() {
    fail->HandleLevelFailed();
    // Two seconds outlast the slow stop, which takes about 1.53 real seconds at 60 frames a
    // second. A failed assertion below leaves only this helper, not the test that called it.
    game.Seconds(2);
    ASSERT_EQ(Time::TimeScale(), 0.0f);
  }

  TestGame game;
  BloomEffect* bloom = nullptr;
  CanvasGroup* menu = nullptr;
  LevelFailController* fail = nullptr;
  RevivePermissionProvider* revive = nullptr;
  StepCounter* counter = nullptr;
};

}  // namespace

TEST_F(LevelFailTest, TheSlowStopEasesTimeDownOverAbout91FramesAsTheMenuFadesIn) {
  Time::SetFixedDeltaTime(0.01f);  // whatever it was, the stop ends at 0.02
  fail->HandleLevelFailed();
  EXPECT_TRUE(MenuShown());
  EXPECT_EQ(menu->Alpha(), 0.0f) << "the first pass runs with no time passed";
  EXPECT_EQ(Time::TimeScale(), 1.0f);
  const double start = Time::RealTimeExact();
  // Only the steps taken during the slow stop count for the check at the end.
  counter->steps = 0;

  // Every frame the time scale, the menu's transparency and the bloom's distances to
  // 2.2 and 0.3 shrink by 1 - 1.5 x the real frame time, and the step follows.
  float previous = 1;
  int frames = 0;
  // The scale after n frames is 0.975 to the power n. That is about 0.0999 at n = 91, the first
  // value not above 0.1. The bound of 200 frames keeps a stop that never ends from hanging the
  // test.
  while (Time::TimeScale() > 0 && frames < 200) {
    game.Frames(1);
    const float scale = Time::TimeScale();
    // The ending frame sets the scale straight to 0 instead of shrinking it, so it is neither
    // counted nor checked against the factor. The variable previous therefore keeps the last
    // stepped value.
    if (scale == 0) break;
    ++frames;
    EXPECT_NEAR(scale, previous * (1 - 1.5f / 60), 1e-5f) << frames;
    // Transparency starts at 1 and shrinks by the same factor as the time scale, so the two stay
    // equal: 0.975 and an alpha of 0.025 after the first frame.
    EXPECT_FLOAT_EQ(menu->Alpha(), 1 - scale) << frames;
    EXPECT_FLOAT_EQ(Time::FixedDeltaTime(), scale * STEP) << frames;
    // The remaining share of the distance equals the time scale because both start at 1. After one
    // frame the intensity is 0.8 + 1.4 x 0.025 = 0.835, which leaves 1.365 / 1.4 = 0.975.
    EXPECT_NEAR((2.2f - bloom->intensity) / (2.2f - BLOOM_INTENSITY), scale, 1e-4f) << frames;
    EXPECT_NEAR((bloom->threshold - 0.3f) / (BLOOM_THRESHOLD - 0.3f), scale, 1e-4f) << frames;
    previous = scale;
  }
  EXPECT_EQ(frames, 91);
  EXPECT_LE(previous, 0.1f) << "stops once no longer above 0.1";
  EXPECT_GT(previous, 0.099f);
  EXPECT_NEAR(Time::RealTimeExact() - start, 1.53, 0.02);
  EXPECT_EQ(menu->Alpha(), 1.0f) << "from about 0.9 straight to 1";
  EXPECT_EQ(Time::FixedDeltaTime(), STEP);
  EXPECT_FALSE(fail->IsFailing());
  // Scaled time and the physics step shrink together, so each frame still holds (1/60) / 0.02 =
  // 0.83 steps, and 91 frames give about 76. With a fixed step the physics would visibly stutter
  // as time slows.
  EXPECT_NEAR(counter->steps, 76, 2) << "the physics steps 50 times a real second meanwhile";
  game.Seconds(1);
  EXPECT_EQ(Time::TimeScale(), 0.0f);
  EXPECT_EQ(menu->Alpha(), 1.0f);
}

TEST_F(LevelFailTest, ARealFrameOfTwoThirdsOfASecondOrMoreEndsTheStopAtOnce) {
  struct Case {
    double frame;
    bool ended;
  };
  // The share moved in one frame is 1.5 x its real length. Half a second gives 0.75 and leaves a
  // scale of 0.25, still above 0.1. Two thirds give exactly 1, and a full second gives 1.5, which
  // has to be limited to 1 or the values would overshoot their targets.
  const Case cases[] = {{0.5, false}, {2.0 / 3.0, true}, {1.0, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.frame);
    // Each case needs a level that has not failed yet, with time back at full speed.
    Build();
    fail->HandleLevelFailed();
    game.Frames(1, c.frame);
    if (!c.ended) {
      EXPECT_NEAR(Time::TimeScale(), 1 - 1.5 * c.frame, 1e-5);
      EXPECT_TRUE(fail->IsFailing());
      continue;
    }
    EXPECT_EQ(Time::TimeScale(), 0.0f);
    EXPECT_EQ(menu->Alpha(), 1.0f);
    EXPECT_EQ(bloom->intensity, 2.2f) << "a whole step lands on the targets";
    EXPECT_EQ(bloom->threshold, 0.3f);
    // The step follows the time scale but must stay positive even when the scale reaches 0.
    EXPECT_GT(Time::FixedDeltaTime(), 0.0f);
    game.Frames(1);  // the next test of the loop ends it
    EXPECT_FALSE(fail->IsFailing());
    EXPECT_EQ(Time::FixedDeltaTime(), STEP);
    EXPECT_EQ(Time::TimeScale(), 0.0f);
  }
}

TEST_F(LevelFailTest, WithoutABloomTheGameStopsAtOnceAndTheMenuKeepsItsAlpha) {
  // Replaces the level that SetUp already built with one that has no bloom.
  Build(false);
  // A value that is neither 0 nor 1 shows whether the controller wrote to the alpha at all.
  menu->SetAlpha(0.4f);
  fail->HandleLevelFailed();
  EXPECT_EQ(Time::TimeScale(), 0.0f);
  EXPECT_TRUE(MenuShown());
  EXPECT_EQ(menu->Alpha(), 0.4f);
  EXPECT_EQ(Time::FixedDeltaTime(), STEP);
  game.Frames(2);
  EXPECT_EQ(fail->RunningRoutineCount(), 0);

  // GrantRevive takes effect inside the call, while RequestRevive with the bypass waits for the
  // end of the frame.
  revive->GrantRevive();
  EXPECT_EQ(Time::TimeScale(), 1.0f);
  EXPECT_FALSE(MenuShown());
  game.Frames(1);
  EXPECT_EQ(fail->RunningRoutineCount(), 0) << "nothing to ease back";
}

TEST_F(LevelFailTest, AReviveRestoresTimeHidesTheMenuAndEasesTheBloomBackThroughAZeroThreshold) {
  FailAndStop();
  const float failedThreshold = bloom->threshold;
  revive->RequestRevive();
  game.Frames(1);  // granted at the end of the frame, although time stands still
  EXPECT_EQ(Time::TimeScale(), 1.0f);
  EXPECT_EQ(Time::FixedDeltaTime(), STEP);
  EXPECT_FALSE(MenuShown());

  // The threshold heads for 0, not for its recorded value, until the last step.
  float previousThreshold = bloom->threshold;
  float previousIntensity = bloom->intensity;
  for (int i = 0; i < 40; ++i) {
    game.Frames(1);
    EXPECT_NEAR(bloom->threshold, previousThreshold * (1 - 2.0f / 60), 1e-5f) << i;
    // Intensity moves 1/30 of its remaining distance towards the recorded value in each frame,
    // unlike the threshold, which is multiplied by 29/30.
    EXPECT_NEAR(bloom->intensity,
                previousIntensity + (BLOOM_INTENSITY - previousIntensity) * (2.0f / 60), 1e-5f)
        << i;
    previousThreshold = bloom->threshold;
    previousIntensity = bloom->intensity;
  }
  // Forty steps leave (29/30) to the power 40, about 0.26 of the threshold, so it is under 0.3 of
  // the value it had at the failure.
  EXPECT_LT(bloom->threshold, failedThreshold * 0.3f);
  game.Seconds(0.15);  // about three quarters of a second in all
  // Exact equality holds only because the last step assigns both values. Easing alone would leave
  // the intensity just short of its goal and the threshold near 0.
  EXPECT_EQ(bloom->intensity, BLOOM_INTENSITY) << "set to the values recorded at the start";
  EXPECT_EQ(bloom->threshold, BLOOM_THRESHOLD);
  EXPECT_EQ(fail->RunningRoutineCount(), 0);
  EXPECT_EQ(Time::TimeScale(), 1.0f);
}

TEST_F(LevelFailTest, AReviveDuringTheSlowStopEndsItAndPlayGoesOnAtFullSpeed) {
  // A step other than 0.02 before the failure shows that the revive sets 0.02 itself and does not
  // bring back the earlier step.
  Time::SetFixedDeltaTime(0.01f);
  fail->HandleLevelFailed();
  // Thirty frames bring the time scale to about 0.47, well before the stop would end.
  game.Seconds(0.5);
  ASSERT_TRUE(fail->IsFailing());
  const float alpha = menu->Alpha();
  revive->GrantRevive();
  EXPECT_FALSE(fail->IsFailing());
  EXPECT_EQ(Time::TimeScale(), 1.0f);
  EXPECT_EQ(Time::FixedDeltaTime(), STEP);
  EXPECT_FALSE(MenuShown());
  game.Seconds(2);
  EXPECT_EQ(Time::TimeScale(), 1.0f) << "the stop does not carry on";
  EXPECT_EQ(Time::FixedDeltaTime(), STEP);
  EXPECT_FALSE(MenuShown());
  // The revive hides the menu through its object and leaves the alpha where the fade was. A fade
  // still running would have changed it.
  EXPECT_EQ(menu->Alpha(), alpha);
  EXPECT_EQ(bloom->intensity, BLOOM_INTENSITY);
  EXPECT_EQ(bloom->threshold, BLOOM_THRESHOLD);
}

TEST_F(LevelFailTest, ASecondFailureDuringTheSlowStopStartsItOverAndAReviveStillEndsIt) {
  // The tank can run dry again while time slows: a take-off from the runway restarts the
  // burning of an empty tank.
  fail->HandleLevelFailed();
  game.Seconds(0.5);
  const float intensity = bloom->intensity;
  fail->HandleLevelFailed();
  // The call runs its first pass at once, so the restarted values can be read without a frame in
  // between.
  EXPECT_EQ(Time::TimeScale(), 1.0f) << "from the top";
  EXPECT_EQ(bloom->intensity, intensity) << "from the bloom's current values";
  game.Seconds(0.5);
  revive->GrantRevive();
  // Long enough for either of the two stops to reach its end, had one survived the revive.
  game.Seconds(3);
  EXPECT_EQ(Time::TimeScale(), 1.0f) << "no slow stop carries on after the revive";
  EXPECT_EQ(Time::FixedDeltaTime(), STEP);
  EXPECT_FALSE(MenuShown());

  // The same double failure without a revive: the restarted stop must still run to its normal end,
  // here in a level that was already revived once.
  fail->HandleLevelFailed();
  game.Seconds(0.5);
  fail->HandleLevelFailed();
  game.Seconds(2);
  EXPECT_EQ(Time::TimeScale(), 0.0f);
  EXPECT_EQ(menu->Alpha(), 1.0f);
  EXPECT_EQ(Time::FixedDeltaTime(), STEP);
}

TEST_F(LevelFailTest, AReviveWithoutAFailureStillRestoresTimeAndTheRecordedBloom) {
  // Values unlike the recorded ones show that the easing returns to those from the start, not to
  // the current ones.
  bloom->intensity = 3;  // a flash after the start
  bloom->threshold = 0.2f;
  menu->Owner().SetActive(true);
  Time::SetTimeScale(0.5f);
  revive->GrantRevive();
  EXPECT_EQ(Time::TimeScale(), 1.0f);
  EXPECT_FALSE(MenuShown());
  // The easing takes about three quarters of a second, so one second covers it.
  game.Seconds(1);
  EXPECT_EQ(bloom->intensity, BLOOM_INTENSITY);
  EXPECT_EQ(bloom->threshold, BLOOM_THRESHOLD);
}

namespace {
/// The failure heard through the events: a level whose full tank lasts a second of flight.
class LevelFailEventsTest : public ::testing::Test {
 protected:
  LevelFailEventsTest() {
    level.fuel->consumptionRate = 100;
    Scene& scene = game.Scene();
    bloom = &scene.CreateObject("Camera").AddComponent<BloomEffect>();
    SceneObject& menuObject = scene.CreateObject("FailMenu");
    menu = &menuObject.AddComponent<CanvasGroup>();
    menuObject.SetActive(false);
    fail = &scene.CreateObject("Fail").AddComponent<LevelFailController>();
    fail->levelFailMenu = menu;
  }
  TestGame game;
  // Declared after the game because it is built from it. The level has no spheres, and its scene
  // exists by the time the constructor body adds to it.
  MiniLevel level{game, 0};
  BloomEffect* bloom = nullptr;
  CanvasGroup* menu = nullptr;
  LevelFailController* fail = nullptr;
};
}  // namespace

TEST_F(LevelFailEventsTest, AnEmptyTankStopsTheRunAndEachReviveLetsItGoOn) {
  // At this rate a tank of 2 lasts two seconds. The bloom gets its second to ease back, and the
  // next pass's 1.2 seconds then run the tank dry again.
  level.fuel->reviveFuelAmount = 2;
  auto& deaf = game.Scene().CreateObject("Other").AddComponent<LevelFailController>();
  deaf.SetEnabled(false);
  const float intensity = bloom->intensity;

  level.TakeOff();
  for (int run = 0; run < 3; ++run) {
    SCOPED_TRACE(run);
    // The tank is dry after about one second, so the slow stop is roughly 0.2 seconds old here.
    game.Seconds(1.2);
    EXPECT_TRUE(fail->IsFailing()) << "the tank ran dry";
    EXPECT_LT(Time::TimeScale(), 1.0f);
    game.Seconds(2);
    EXPECT_EQ(Time::TimeScale(), 0.0f);
    EXPECT_EQ(menu->Alpha(), 1.0f);
    EXPECT_EQ(deaf.RunningRoutineCount(), 0) << "a disabled controller hears nothing";
    level.revive->RequestRevive();
    game.Frames(1);
    EXPECT_EQ(Time::TimeScale(), 1.0f);
    EXPECT_FALSE(menu->Owner().ActiveSelf());
    game.Seconds(1);
    EXPECT_EQ(bloom->intensity, intensity);
  }
}

TEST_F(LevelFailEventsTest, LeavingTheRunwayDuringTheSlowStopFailsAgainAndAReviveStillEndsIt) {
  // Ten seconds' worth of fuel, so the tank is still burning when the test ends three seconds
  // after the revive.
  level.fuel->reviveFuelAmount = 10;
  level.TakeOff();
  level.Land();  // back on the runway as the tank runs dry
  game.Seconds(1.2);
  ASSERT_TRUE(fail->IsFailing());
  level.Leave();  // a take-off: an empty tank burns again
  game.Frames(2);
  // Without this second emptying there would be no second failure, and the rest of the test would
  // prove nothing.
  ASSERT_FALSE(level.fuel->IsConsuming()) << "the tank ran dry a second time";
  level.revive->RequestRevive();
  game.Seconds(3);
  EXPECT_EQ(Time::TimeScale(), 1.0f);
  EXPECT_FALSE(menu->Owner().ActiveSelf());
  EXPECT_TRUE(level.fuel->IsConsuming());
}

TEST(LevelFailReloadTest, WithoutTheFailMenuTheLevelReloadsAtTimeScaleOne) {
  ContentFolder folder;
  folder.BuildList({"Boot", "Level"});
  folder.SceneOfObjects("Boot", "");
  folder.Scene("Level", R"({"objects": [
    {"name": "Camera", "components": [{"type": "BloomEffect", "intensity": 0.8}]},
    {"name": "FailMenu", "active": false, "components": [{"type": "CanvasGroup"}]},
    {"name": "Level", "components": [
      {"type": "LevelFailController", "showLevelFailMenu": false, "levelFailMenu": "FailMenu"}]}
  ]})");
  TestGame game{folder.Path()};
  ASSERT_EQ(pw::test::ErrorLine(game.engine.LoadBuildList()), "");
  ASSERT_EQ(pw::test::ErrorLine(game.engine.LoadSceneNow("Level")), "");
  game.Frames(1);
  // This object is not in the scene file, so its absence later proves a reload. The scene's name
  // is the same either way.
  game.Scene().CreateObject("FromThisRun");
  auto* fail = game.Scene().FindFirst<LevelFailController>();
  ASSERT_NE(fail, nullptr);
  Time::SetTimeScale(0.3f);

  fail->HandleLevelFailed();
  EXPECT_EQ(Time::TimeScale(), 1.0f);
  // The old scene stays in place until the next frame, so its bloom and menu can still be
  // inspected for changes.
  EXPECT_EQ(game.Scene().FindFirst<BloomEffect>()->intensity, 0.8f);
  EXPECT_FALSE(game.Scene().FindByPath("FailMenu")->ActiveSelf());
  EXPECT_EQ(fail->RunningRoutineCount(), 0);
  game.Frames(1);
  EXPECT_EQ(game.Scene().Name(), "Level");
  EXPECT_EQ(game.Scene().Find("FromThisRun"), nullptr) << "loaded again";
  EXPECT_EQ(Time::TimeScale(), 1.0f);
}
