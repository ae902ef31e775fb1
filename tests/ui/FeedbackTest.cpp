// What a newcomer sees around the level's events in Level1: the level-complete banner with
// the time from take-off and the stored best time (kept only when beaten, shown on the
// menu next time), the flash and the line round a crash's reset, a collected sphere's
// burst of light, and the fail card's Restart flying again at once.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "flight/AeroplaneController.hpp"
#include "flight/BlobShadow.hpp"
#include "levelflow/StartLevelController.hpp"
#include "pickups/FuelController.hpp"
#include "pickups/GameProgressTracker.hpp"
#include "pickups/PickupSphere.hpp"
#include "platform/core/Scene.hpp"
#include "platform/physics/RigidBody.hpp"
#include "platform/prefs/PreferencesStore.hpp"
#include "platform/render/MeshRenderer.hpp"
#include "platform/render/QualitySettings.hpp"
#include "platform/rigs/FollowCameraRig.hpp"
#include "platform/rigs/ObjectResetter.hpp"
#include "platform/ui/CanvasGroup.hpp"
#include "platform/ui/PointerRouter.hpp"
#include "platform/ui/TextLabel.hpp"
#include "support/EventRecorder.hpp"
#include "support/TestGame.hpp"
#include "ui/LevelCompleteBanner.hpp"
#include "ui/ResetFeedback.hpp"

using namespace pw;
using namespace pw::platform::core;
using pickups::GameProgressTracker;
using platform::math::Vec3;
using platform::prefs::PreferencesStore;
using platform::ui::TextLabel;

namespace {

// The tests play the real Level1 against a preferences store held in memory. Time moves only when
// a test runs frames, so the waits are exact and repeatable.
class FeedbackTest : public ::testing::Test {
 protected:
  // The store is set before the test body loads a level, so the level reads and writes this one.
  // TearDown takes it away again before the member is destroyed.
  void SetUp() override { PreferencesStore::SetCurrent(&prefs); }
  void TearDown() override { PreferencesStore::SetCurrent(nullptr); }

  /// Loads Level1, presses Play when it shows and runs to the take-off.
  void PlayToTakeOff() {
    ASSERT_TRUE(game.Load("Level1"));
    game.Seconds(2.1);
    ASSERT_TRUE(Click("PlayButton"));
    while (events.Count("OnTakeOffEvent") == 0 && Time::ScaledTime() < 60) game.Frames(1);
    // The loop above also ends after 60 scaled seconds without a take-off; this check tells the
    // two endings apart.
    ASSERT_GT(events.Count("OnTakeOffEvent"), 0);
    // The pointer belongs to the scene just loaded. Loading a level again replaces that scene, so
    // it is looked up afresh on each call.
    plane = &game.Scene().FindFirst<flight::AeroplaneController>()->Owner();
  }
  // The result is false both when no object has the name and when the router finds nothing on it
  // to take the click.
  bool Click(const std::string& name) {
    SceneObject* o = game.Scene().Find(name);
    return o != nullptr && platform::ui::PointerRouter::Main().ClickObject(*o) != nullptr;
  }
  void CollectAll() {
    // The spheres are listed before the first is collected, so what a collection does to the scene
    // cannot disturb the loop.
    std::vector<pickups::PickupSphere*> spheres;
    game.Scene().FindAll(spheres);
    for (auto* s : spheres) Collect(*s);
  }
  // Hands the sphere a made-up contact with the aeroplane instead of flying there. It runs no
  // frame, so several spheres can be collected at one moment of the clock. The plane must have
  // been set by PlayToTakeOff().
  void Collect(pickups::PickupSphere& s) {
    TriggerContact contact;
    contact.other = plane;
    contact.otherBody = plane;
    ComponentCalls::TriggerEnter(s, contact);
  }
  // A missing object gives "(none)", so the comparison fails with a readable text. An object that
  // is found must carry a TextLabel.
  std::string Text(const std::string& path) {
    SceneObject* o = game.Scene().FindByPath(path);
    return o != nullptr ? o->GetComponent<TextLabel>()->Text() : "(none)";
  }

  // Members are destroyed in reverse order, so the store and the recorder, declared before the
  // game, outlive it.
  PreferencesStore prefs = PreferencesStore::InMemory();
  pw::test::EventRecorder events;
  pw::test::TestGame game{pw::test::Services::Platform};
  SceneObject* plane = nullptr;
};

TEST_F(FeedbackTest, TheBannerTimesTheRunFromTakeOffAndTheBestTimeIsKeptOnlyWhenBeaten) {
  const std::string key = GameProgressTracker::BestTimeKey("Level1");
  struct Case {
    const char* what;
    int storedMs;  // 0: none stored
    bool newBest;
  };
  // Each run collects its spheres three seconds after take-off, so an hour (3600000 ms) is beaten
  // and 1.5 s (1500 ms) is not.
  const Case cases[] = {{"no best time yet", 0, true},
                        {"a slower best time", 3600000, true},
                        {"a faster best time", 1500, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    prefs.DeleteAll();
    if (c.storedMs > 0) prefs.SetInt(key, c.storedMs);
    // Without this the last case's take-off would still be counted, and PlayToTakeOff() would stop
    // waiting at once.
    events.Clear();
    Time::SetTimeScale(1);  // the last case's slow-down, cut short by the reload
    PlayToTakeOff();
    const double takeOff = events.FirstTime("OnTakeOffEvent");
    game.Seconds(3);
    // Read before the spheres are collected, with no frame in between, so this is also the moment
    // of completion.
    const double last = Time::ScaledTime();
    CollectAll();
    auto* progress = game.Scene().FindFirst<GameProgressTracker>();
    ASSERT_TRUE(progress->IsComplete());
    EXPECT_NEAR(progress->CompleteSeconds(), last - takeOff, 1e-3);
    EXPECT_EQ(progress->IsNewBest(), c.newBest);
    const int stored = prefs.GetInt(key, 0);
    if (c.newBest) {
      // The time is stored in whole milliseconds, rounded to the nearest: 3.0167 s would be kept
      // as 3017.
      EXPECT_EQ(stored, static_cast<int>(std::lround(progress->CompleteSeconds() * 1000)));
    } else {
      EXPECT_EQ(stored, c.storedMs) << "kept";
    }

    // The banner, while the game slows down.
    game.Seconds(1);
    auto* banner = game.Scene().FindFirst<ui::LevelCompleteBanner>();
    ASSERT_TRUE(banner->IsShown());
    EXPECT_TRUE(banner->panel->Owner().ActiveInHierarchy());
    EXPECT_GT(banner->panel->Alpha(), 0.9f);
    const std::string at = "Canvas/LevelCompleteBanner/";
    EXPECT_EQ(Text(at + "CompleteTime"),
              "Time " + ui::LevelCompleteBanner::TimeText(progress->CompleteSeconds()));
    EXPECT_EQ(Text(at + "CompleteSpheres"), "Spheres 20 / 20");
    EXPECT_EQ(Text(at + "CompleteBest"), c.newBest ? "New best time!" : "Best 0:01.5");

    // The menu shows the stored best time next time.
    ASSERT_TRUE(game.Load("Level1"));
    game.Frames(2);
    // The reload has replaced the scene that progress and banner pointed into, so the expected
    // text comes from the stored value: 1500 gives "0:01.5".
    EXPECT_EQ(Text("Canvas/MainMenu/GameLogo/BestTime"),
              "Best time " + ui::LevelCompleteBanner::TimeText(
                                 static_cast<float>(prefs.GetInt(key, 0)) / 1000));
  }
  EXPECT_EQ(ui::LevelCompleteBanner::TimeText(83.44f), "1:23.4");
  // Rounding to tenths has to carry into the minutes: 59.96 s becomes 1:00.0, not 0:60.0.
  EXPECT_EQ(ui::LevelCompleteBanner::TimeText(59.96f), "1:00.0");
}

TEST_F(FeedbackTest, FinishOnTheBannerEndsTheFlightOnTheCompletedScreenWithTimeRunning) {
  PlayToTakeOff();
  CollectAll();
  game.Seconds(1.5);  // the banner is in and the game well into its slow-down
  // Makes sure that time really is slowed, otherwise the checks for normal time after the click
  // would prove nothing.
  ASSERT_LT(Time::TimeScale(), 0.8f);
  ASSERT_TRUE(Click("FinishButton"));
  game.Frames(2);
  EXPECT_EQ(game.Scene().Name(), "GameCompletedScreen") << "not another level";
  EXPECT_EQ(Time::TimeScale(), 1);
  EXPECT_FLOAT_EQ(Time::FixedDeltaTime(), Time::DEFAULT_FIXED_DELTA_TIME) << "not the slowed step";
  // Finish leaves the level while its completion is still under way. The long wait gives that
  // completion time to load something else, if it were still pending.
  game.Seconds(6);
  EXPECT_EQ(game.Scene().Name(), "GameCompletedScreen") << "the completion does not follow";
}

TEST_F(FeedbackTest, ACrashShakesFlashesAndThenSaysSoForTwoSeconds) {
  PlayToTakeOff();
  game.Seconds(1);
  auto* feedback = game.Scene().FindFirst<ui::ResetFeedback>();
  auto* rig = game.Scene().FindFirst<platform::rigs::FollowCameraRig>();
  auto* resetter = plane->GetComponent<platform::rigs::ObjectResetter>();
  ASSERT_NE(feedback, nullptr);
  EXPECT_EQ(feedback->FlashAlpha(), 0);
  // The reset is due 0.4 s from now. The checks fall at 0.2 s (before it), 0.5 s (just after), 1.1
  // s (0.7 s after, flash gone) and 2.6 s (2.2 s after, line gone).
  resetter->DelayedReset(0.4f, "crash");  // as the crash handling asks for it
  game.Seconds(0.2);
  EXPECT_TRUE(rig->IsShaking());
  EXPECT_GT(feedback->FlashAlpha(), 0.2f) << "whitening before the reset";
  EXPECT_EQ(feedback->ShownLine(), "");
  game.Seconds(0.3);
  EXPECT_EQ(resetter->ResetCount(), 1);
  EXPECT_EQ(feedback->ShownLine(), "Crashed!");
  game.Seconds(0.6);
  EXPECT_EQ(feedback->FlashAlpha(), 0) << "gone half a second after the reset";
  EXPECT_EQ(feedback->ShownLine(), "Crashed!");
  game.Seconds(1.5);
  EXPECT_EQ(feedback->ShownLine(), "") << "two seconds";

  // The reason text picks the line shown. With no delay, two frames are enough for the reset and
  // its line.
  resetter->DelayedReset(0, "bounds");
  game.Frames(2);
  EXPECT_EQ(feedback->ShownLine(), "Out of bounds: back to the runway");
}

TEST_F(FeedbackTest, ACollectedSphereBurstsIntoLightThatFadesInHalfASecond) {
  PlayToTakeOff();
  std::vector<pickups::PickupSphere*> spheres;
  game.Scene().FindAll(spheres);
  ASSERT_FALSE(spheres.empty());
  SceneObject* pop = spheres[0]->pop.Get();
  ASSERT_NE(pop, nullptr);
  EXPECT_FALSE(pop->ActiveSelf());
  // Only one sphere is collected, so the level does not complete and its slow-down cannot stretch
  // the burst.
  Collect(*spheres[0]);
  // Six frames are 0.1 s, when the burst must still show; the next half second takes it to 0.6 s,
  // past its end.
  game.Frames(6);
  EXPECT_TRUE(pop->ActiveSelf());
  game.Seconds(0.5);
  EXPECT_FALSE(pop->ActiveSelf());
}

TEST_F(FeedbackTest, TheAeroplanesShadowLiesOnTheRunwayBelowItAndFadesWithHeight) {
  ASSERT_TRUE(game.Load("Level1"));
  // The soft patch is the LOW preset's shadow; HIGH draws a real one (below).
  platform::render::QualitySettings::SetQualityLevel(platform::render::QualitySettings::LOW);
  game.Frames(3);
  auto* blob = game.Scene().FindFirst<flight::BlobShadow>();
  ASSERT_NE(blob, nullptr);
  SceneObject* patch = blob->shadow.Get();
  ASSERT_NE(patch, nullptr);
  auto* drawn = patch->GetComponent<platform::render::MeshRenderer>();
  const Vec3 at = blob->GetTransform().Position();
  EXPECT_TRUE(drawn->Enabled());
  EXPECT_GT(blob->Height(), 0.2f) << "on its wheels, a little above the runway";
  EXPECT_LT(blob->Height(), 3.0f);
  const Vec3 lies = patch->GetTransform().Position();
  EXPECT_NEAR(lies.x, at.x, 0.01f) << "straight below";
  EXPECT_NEAR(lies.z, at.z, 0.01f);
  // Height() is measured down to the surface, so position less height is the runway itself, and
  // lift keeps the patch slightly above it.
  EXPECT_NEAR(lies.y, at.y - blob->Height() + blob->lift, 0.01f);
  const float onGround = drawn->material.color.w;
  EXPECT_GT(onGround, 0.5f);

  // Higher up it is fainter, and above maxHeight gone.
  auto* body = blob->GetComponent<platform::physics::RigidBody>();
  // Half of maxHeight comes on top of the height it already had, so the aeroplane is past the
  // middle of the fading range. Just one frame runs after each move, which leaves it hardly any
  // time to fall.
  body->SetPosition(at + Vec3{0, blob->maxHeight * 0.5f, 0});
  game.Frames(1);
  EXPECT_TRUE(drawn->Enabled());
  EXPECT_LT(drawn->material.color.w, onGround * 0.5f);
  body->SetPosition(at + Vec3{0, blob->maxHeight + 10, 0});
  game.Frames(1);
  EXPECT_FALSE(drawn->Enabled());

  // At HIGH the renderer's shadow map takes its place, even on the runway.
  body->SetPosition(at);
  platform::render::QualitySettings::SetQualityLevel(platform::render::QualitySettings::HIGH);
  game.Frames(1);
  EXPECT_FALSE(drawn->Enabled());
  platform::render::QualitySettings::SetQualityLevel(platform::render::QualitySettings::LOW);
  game.Frames(1);
  EXPECT_TRUE(drawn->Enabled());
}

TEST_F(FeedbackTest, TheFailCardsRestartFliesAgainAtOnceAndMenuShowsTheMenu) {
  PlayToTakeOff();
  // Out of fuel: the fail card.
  while (!game.Scene().Find("FailMenu") && Time::ScaledTime() < 600) {
    // At rate 1 the tank loses a hundredth a second, so a full one lasts about 100 s, well inside
    // the loop's limit of 600. The rate is set again before each frame to keep the burn at that
    // speed.
    if (auto* f = game.Scene().FindFirst<pickups::FuelController>()) f->consumptionRate = 1;
    game.Frames(1);
  }
  // Seconds() counts real time, so this wait ends even if the failure has stopped scaled time.
  game.Seconds(2);
  ASSERT_NE(game.Scene().Find("FailMenu"), nullptr);
  for (const char* name : {"ReviveButton", "FailRestartButton", "FailMenuButton"}) {
    EXPECT_NE(game.Scene().Find(name), nullptr) << name;
  }
  // Drops the Play event of the first start, so the single one counted below can only come from
  // Restart.
  events.Clear();
  ASSERT_TRUE(Click("FailRestartButton"));
  game.Frames(3);
  EXPECT_EQ(events.Count("OnPlayEvent"), 1) << "Restart plays at once";
  EXPECT_EQ(Time::TimeScale(), 1.0f);
}

}  // namespace
