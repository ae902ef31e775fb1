// Level progress: the spheres counted at start, the HUD counter fading in with the first
// collection, and the last sphere's real-time slow-down that hands over to the level
// completion with time and the physics step restored.
#include <gtest/gtest.h>

#include "levelflow/PauseController.hpp"
#include "outcome/LevelCompleteController.hpp"
#include "pickups/GameProgressTracker.hpp"
#include "platform/render/BloomEffect.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/TextLabel.hpp"
#include "support/ContentFolder.hpp"
#include "support/ErrorLine.hpp"
#include "support/MiniLevel.hpp"

using namespace pw::platform::core;
using pw::levelflow::PauseController;
using pw::outcome::LevelCompleteController;
using pw::pickups::GameProgressTracker;
using pw::pickups::PickupSphere;
using pw::platform::render::BloomEffect;
using pw::platform::ui::Graphic;
using pw::platform::ui::Image;
using pw::platform::ui::TextLabel;
using pw::test::ContentFolder;
using pw::test::MiniLevel;
using pw::test::TestGame;

namespace {

constexpr float BLOOM_INTENSITY = 1.0f;
constexpr float BLOOM_THRESHOLD = 0.9f;

/// Notes when the level completion was asked for, and how time stood then.
struct CompleteSpy : LevelCompleteController {
  int calls = 0;
  double realTime = -1;
  float timeScale = -1;
  float step = -1;
  void HandleLevelComplete() override {
    calls++;
    realTime = Time::RealTimeExact();
    timeScale = Time::TimeScale();
    step = Time::FixedDeltaTime();
  }
};

/// The HUD counter as the level scenes hold it: three graphics, switched off.
struct Counter {
  Image* icon = nullptr;
  TextLabel* current = nullptr;
  TextLabel* total = nullptr;
  explicit Counter(Scene& scene) {
    icon = &scene.CreateObject("PickupIcon").AddComponent<Image>();
    current = &scene.CreateObject("PickupsCurrent").AddComponent<TextLabel>();
    total = &scene.CreateObject("PickupsTotal").AddComponent<TextLabel>();
    for (Graphic* g : All()) g->SetEnabled(false);
  }
  std::vector<Graphic*> All() const { return {icon, current, total}; }
};

/// A level of spheres with the progress tracker, the HUD counter and a stand-in for the
/// level completion. Nothing has started until Start().
class LevelProgressTest : public ::testing::Test {
 protected:
  explicit LevelProgressTest(int spheres = 3) : level(game, spheres), counter(game.Scene()) {
    SceneObject& o = game.Scene().CreateObject("Progress");
    tracker = &o.AddComponent<GameProgressTracker>();
    complete = &o.AddComponent<CompleteSpy>();
  }
  /// Runs the first frame, then adds the camera's bloom: the spheres have started without
  /// one, so only the completion fade moves it.
  void Start() {
    game.Frames(1);
    bloom = &game.Scene().CreateObject("Camera").AddComponent<BloomEffect>();
    bloom->intensity = BLOOM_INTENSITY;
    bloom->threshold = BLOOM_THRESHOLD;
  }
  void CollectAll() {
    for (int i = 0; i < static_cast<int>(level.pickups.size()); ++i) level.Collect(i);
  }
  /// Runs frames until the completion is asked for; the real seconds that took.
  double UntilComplete(int calls = 1) {
    const double from = Time::RealTimeExact();
    for (int i = 0; i < 2000 && complete->calls < calls; ++i) game.Frames(1);
    return Time::RealTimeExact() - from;
  }

  TestGame game;
  MiniLevel level;
  Counter counter;
  BloomEffect* bloom = nullptr;
  GameProgressTracker* tracker = nullptr;
  CompleteSpy* complete = nullptr;
};

}  // namespace

TEST_F(LevelProgressTest, TheSpheresOfActiveObjectsAreCountedAtStartAndTheTotalShown) {
  level.sphereObjects[2]->SetActive(false);
  Start();
  EXPECT_EQ(tracker->Total(), 2);
  EXPECT_EQ(counter.total->Text(), "2") << "found by its name";
  for (Graphic* g : counter.All()) EXPECT_FALSE(g->Enabled()) << "hidden until a collection";

  // Spheres that appear later do not change the total.
  level.sphereObjects[2]->SetActive(true);
  game.Frames(60);
  EXPECT_EQ(tracker->Total(), 2);
}

TEST_F(LevelProgressTest, ALabelSetInTheSceneWinsOverTheOneFoundByName) {
  auto& own = game.Scene().CreateObject("OwnTotal").AddComponent<TextLabel>();
  tracker->pickupsTotalText = &own;
  Start();
  EXPECT_EQ(own.Text(), "3");
  EXPECT_EQ(counter.total->Text(), "");
}

TEST_F(LevelProgressTest, TheFirstCollectionFadesTheCounterInOverFiveScaledSeconds) {
  Start();
  level.Collect(0);
  EXPECT_EQ(tracker->Collected(), 1);
  EXPECT_EQ(counter.current->Text(), "1") << "in the same call";
  for (Graphic* g : counter.All()) {
    EXPECT_TRUE(g->Enabled());
    EXPECT_EQ(g->RenderAlpha(), 0.0f);
  }
  Time::SetTimeScale(0.5f);
  game.Seconds(5);  // 2.5 s of scaled time
  for (Graphic* g : counter.All()) EXPECT_NEAR(g->RenderAlpha(), 0.5f, 0.01f);
  level.Collect(1);
  EXPECT_EQ(counter.current->Text(), "2");
  for (Graphic* g : counter.All()) {
    EXPECT_NEAR(g->RenderAlpha(), 0.5f, 0.01f) << "only the first collection starts the fade";
  }
  game.Seconds(5.1);
  for (Graphic* g : counter.All()) EXPECT_EQ(g->RenderAlpha(), 1.0f);
  EXPECT_EQ(complete->calls, 0);
  EXPECT_TRUE(level.fuel->Enabled());
}

TEST_F(LevelProgressTest, TheLastSphereStopsTheFuelAndSlowsTimeForAbout4_6RealSeconds) {
  Start();
  Time::SetFixedDeltaTime(0.01f);  // the step the level runs with, whatever it is
  level.Collect(0);
  level.Collect(1);
  EXPECT_TRUE(level.fuel->Enabled());
  level.Collect(2);
  EXPECT_FALSE(level.fuel->Enabled()) << "at once, while the counter still fades in";
  EXPECT_EQ(counter.icon->RenderAlpha(), 0.0f);
  EXPECT_EQ(Time::TimeScale(), 1.0f) << "the first pass runs with no time passed";

  // Time scale, bloom intensity and threshold all close in on their targets by the same
  // factor, 1 - 0.5 x the real frame time, and the physics step follows the time scale.
  const double start = Time::RealTimeExact();
  float previous = Time::TimeScale();
  int frames = 0;
  while (complete->calls == 0 && frames < 400) {
    game.Frames(1);
    ++frames;
    if (complete->calls != 0) break;
    const float scale = Time::TimeScale();
    EXPECT_NEAR(scale, previous * (1 - 0.5f / 60), 1e-5f) << frames;
    EXPECT_FLOAT_EQ(Time::FixedDeltaTime(), 0.01f * scale) << frames;
    EXPECT_NEAR((2.3f - bloom->intensity) / (2.3f - BLOOM_INTENSITY), scale, 1e-4f) << frames;
    EXPECT_NEAR((0.4f - bloom->threshold) / (0.4f - BLOOM_THRESHOLD), scale, 1e-4f) << frames;
    previous = scale;
  }
  ASSERT_EQ(complete->calls, 1);
  EXPECT_NEAR(complete->realTime - start, 4.6, 0.05);
  EXPECT_NEAR(previous, 0.1f, 0.001f) << "the last stepped time scale";
  EXPECT_EQ(complete->timeScale, 1.0f) << "time is back before the hand-over";
  EXPECT_EQ(complete->step, 0.01f) << "exactly the step saved at the start";
  EXPECT_GT(bloom->intensity, 2.1f) << "the bloom is not restored";
  game.Seconds(2);
  EXPECT_EQ(complete->calls, 1);
  EXPECT_EQ(Time::TimeScale(), 1.0f);
}

TEST_F(LevelProgressTest, PausingDuringTheFadeKeepsTheStepPositiveAndTheEndRestartsTime) {
  SceneObject& panel = game.Scene().CreateObject("PausePanel");
  panel.SetActive(false);
  auto& pause = game.Scene().CreateObject("Pause").AddComponent<PauseController>();
  pause.pausePanelObject = &panel;
  Start();
  CollectAll();
  game.Seconds(1);
  pause.Pause();
  game.Frames(1);
  EXPECT_EQ(Time::TimeScale(), 0.0f);
  EXPECT_EQ(Time::FixedDeltaTime(), Time::MIN_FIXED_DELTA_TIME) << "at its floor, never 0";
  EXPECT_NEAR(UntilComplete(), 3.6, 0.05) << "the fade runs on real time";
  EXPECT_EQ(complete->timeScale, 1.0f);
  EXPECT_TRUE(panel.ActiveSelf()) << "time comes back with the pause panel still shown";
  EXPECT_EQ(Time::FixedDeltaTime(), Time::DEFAULT_FIXED_DELTA_TIME);
}

TEST_F(LevelProgressTest, ACollectionAfterCompletionCompletesAgainAndTheStepStillComesBack) {
  Start();
  CollectAll();
  game.Seconds(1);
  ASSERT_LT(Time::TimeScale(), 0.7f);
  // A sphere the level showed after its start: one more than were counted.
  SceneObject& late = game.Scene().CreateObject("LateSphere");
  auto& sphere = late.AddComponent<PickupSphere>();
  game.Frames(1);
  TriggerContact contact;
  contact.other = level.aeroplane;
  contact.otherBody = level.aeroplane;
  ComponentCalls::TriggerEnter(sphere, contact);
  EXPECT_EQ(tracker->Collected(), 4);
  EXPECT_EQ(counter.current->Text(), "4");

  UntilComplete(2);
  ASSERT_EQ(complete->calls, 2);
  EXPECT_EQ(complete->timeScale, 1.0f);
  EXPECT_EQ(Time::FixedDeltaTime(), Time::DEFAULT_FIXED_DELTA_TIME)
      << "the step the level ran with, not one saved half-way through the first fade";
  game.Seconds(1);
  EXPECT_EQ(Time::TimeScale(), 1.0f);
}

namespace {
class LevelProgressEmptyTest : public LevelProgressTest {
 protected:
  LevelProgressEmptyTest() : LevelProgressTest(0) {}
};
}  // namespace

TEST_F(LevelProgressEmptyTest, ALevelWithoutSpheresNeverCompletes) {
  Start();
  EXPECT_EQ(tracker->Total(), 0);
  EXPECT_EQ(counter.total->Text(), "0");
  game.Seconds(10);
  EXPECT_EQ(complete->calls, 0);
  EXPECT_TRUE(level.fuel->Enabled());
  EXPECT_EQ(Time::TimeScale(), 1.0f);
}

TEST(LevelProgressHandOverTest, TheNextLevelLoadsAtTheEndOfTheFrameTheFadeEnds) {
  ContentFolder folder;
  folder.BuildList({"Boot", "L1", "L2"});
  for (const char* name : {"Boot", "L1", "L2"}) {
    folder.SceneOfObjects(name, R"({"name": "Here"})");
  }
  TestGame game{folder.Path()};
  ASSERT_EQ(pw::test::ErrorLine(game.engine.LoadBuildList()), "");
  MiniLevel level{game, 1};
  SceneObject& o = game.Scene().CreateObject("Progress");
  o.AddComponent<GameProgressTracker>();
  o.AddComponent<LevelCompleteController>().levelIndexLimit = 3;
  game.Frames(1);
  level.Collect(0);
  const double start = Time::RealTimeExact();
  while (game.Scene().Name() == "MiniLevel" && Time::RealTimeExact() - start < 10) {
    game.Frames(1);
  }
  EXPECT_NEAR(Time::RealTimeExact() - start, 4.6, 0.05);
  EXPECT_GE(game.Scene().BuildIndex(), 1);
  EXPECT_LE(game.Scene().BuildIndex(), 2);
  EXPECT_EQ(Time::TimeScale(), 1.0f);
  EXPECT_EQ(Time::FixedDeltaTime(), Time::DEFAULT_FIXED_DELTA_TIME);
}
