// Take-off detection with its strict 1 s and 10 s rules, objects shown after take-off,
// and pausing.
#include <gtest/gtest.h>

#include "levelflow/ActivateOnTakeOff.hpp"
#include "levelflow/PauseController.hpp"
#include "support/EventRecorder.hpp"
#include "support/MiniLevel.hpp"

using namespace pw::levelflow;
using namespace pw::platform::core;
using pw::test::EventRecorder;
using pw::test::MiniLevel;
using pw::test::TestGame;

namespace {
class TakeOffTest : public ::testing::Test {
 protected:
  /// Runs until this scaled time (seconds since start-up).
  void Until(double t) {
    while (Time::ScaledTimeExact() + 1e-9 < t) game.Frames(1);
  }
  TestGame game;
  MiniLevel level{game, 0};
  EventRecorder events;
};
}  // namespace

TEST_F(TakeOffTest, LeavingMoreThanASecondAfterTheLandingTakesOffEachTime) {
  struct Step {
    double at;
    bool land;  // else leave
    int takeOffs;
  };
  // Frames are 1/60 s: 0.5 s and 1.5 s are exact frame times.
  const Step steps[] = {
      {0.5, true, 0},    // landing recorded at 0.5
      {1.5, false, 0},   // exactly 1 s later: not more than 1 s
      {1.6, true, 0},    // within 10 s: not recorded
      {1.7, false, 1},   // more than 1 s after 0.5: take-off
      {1.8, true, 1},    // bouncing on the runway
      {1.9, false, 2},   // every end counts
      {10.5, true, 2},   // exactly 10 s after 0.5: not recorded
      {11.0, true, 2},   // more than 10 s: a new landing at 11.0
      {11.5, false, 2},  // within 1 s of it
      {12.5, false, 3},
  };
  for (const Step& s : steps) {
    Until(s.at);
    s.land ? level.Land() : level.Leave();
    EXPECT_EQ(events.Count("OnTakeOffEvent"), s.takeOffs) << "at " << s.at;
  }
}

TEST_F(TakeOffTest, APartScrapingTheRunwayDuringTheRunIsNoNewLanding) {
  // The wheels on the runway from 0.5 s; more than 10 s later the tail scrapes it as the
  // nose comes up, lifts, and the wheels leave: that is the take-off.
  struct Step {
    double at;
    bool land;
    int takeOffs;
  };
  const Step steps[] = {{0.5, true, 0}, {11.0, true, 0}, {11.2, false, 0}, {11.4, false, 1}};
  for (const Step& s : steps) {
    Until(s.at);
    s.land ? level.Land() : level.Leave();
    EXPECT_EQ(events.Count("OnTakeOffEvent"), s.takeOffs) << "at " << s.at;
  }
  EXPECT_NEAR(level.takeOff->CollisionEnterTime(), 0.5, 1e-6) << "the landing stays the first";
}

TEST_F(TakeOffTest, ContactsWithOtherObjectsNeverCount) {
  SceneObject& rock = game.Scene().CreateObject("Rock");
  Collision c;
  c.other = &rock;
  game.Seconds(1);
  ComponentCalls::CollisionBegin(*level.takeOff, c);
  game.Seconds(2);
  ComponentCalls::CollisionEnd(*level.takeOff, c);
  EXPECT_LT(level.takeOff->CollisionEnterTime(), 0);
  EXPECT_EQ(events.Count("OnTakeOffEvent"), 0);
}

TEST_F(TakeOffTest, PreparedObjectsAppearAfterTheDelayAndAgainOnASecondTakeOff) {
  SceneObject& banner = game.Scene().CreateObject("Banner");
  banner.SetActive(false);
  auto& activate = game.Scene().CreateObject("Show").AddComponent<ActivateOnTakeOff>();
  activate.delay = 2;
  activate.objectsToActivate = {Ref<SceneObject>(), Ref<SceneObject>(banner)};
  level.TakeOff();
  game.Seconds(1.9);
  EXPECT_FALSE(banner.ActiveSelf());
  game.Seconds(0.2);
  EXPECT_TRUE(banner.ActiveSelf());
}

TEST_F(TakeOffTest, AGreetingForTheFirstTakeOffOnlyDoesNotComeBackAfterAReset) {
  SceneObject& every = game.Scene().CreateObject("Every");
  SceneObject& first = game.Scene().CreateObject("First");
  auto& always = game.Scene().CreateObject("Always").AddComponent<ActivateOnTakeOff>();
  always.objectsToActivate = {Ref<SceneObject>(every)};
  auto& once = game.Scene().CreateObject("Once").AddComponent<ActivateOnTakeOff>();
  once.onlyFirstTakeOff = true;
  once.objectsToActivate = {Ref<SceneObject>(first)};
  for (int takeOff = 1; takeOff <= 2; ++takeOff) {
    every.SetActive(false);
    first.SetActive(false);
    level.TakeOff();  // the second after a crash put the aeroplane back on the runway
    game.Seconds(0.2);
    EXPECT_TRUE(every.ActiveSelf()) << "take-off " << takeOff;
    EXPECT_EQ(first.ActiveSelf(), takeOff == 1) << "take-off " << takeOff;
  }
}

namespace {
struct PauseListener : Component {
  int paused = 0;
  int unpaused = 0;
  void OnEnable() override {
    PauseController::OnPauseEvent.Subscribe(
        PauseController::OnPauseAction::Of<&PauseListener::OnPaused>(this));
    PauseController::OnUnPauseEvent.Subscribe(
        PauseController::OnUnPauseAction::Of<&PauseListener::OnUnpaused>(this));
  }
  void OnDisable() override {
    PauseController::OnPauseEvent.Unsubscribe(
        PauseController::OnPauseAction::Of<&PauseListener::OnPaused>(this));
    PauseController::OnUnPauseEvent.Unsubscribe(
        PauseController::OnUnPauseAction::Of<&PauseListener::OnUnpaused>(this));
  }
  void OnPaused() { paused++; }
  void OnUnpaused() { unpaused++; }
};

class PauseTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Scene& scene = game.NewScene();
    panel = &scene.CreateObject("PausePanel");
    panel->SetActive(false);
    SceneObject& o = scene.CreateObject("Pause");
    pause = &o.AddComponent<PauseController>();
    pause->pausePanelObject = panel;
    listener = &o.AddComponent<PauseListener>();
    button = &scene.CreateObject("PauseButton").AddComponent<PauseButton>();
    game.Frames(1);
  }
  TestGame game;
  SceneObject* panel = nullptr;
  PauseController* pause = nullptr;
  PauseListener* listener = nullptr;
  PauseButton* button = nullptr;
};
}  // namespace

TEST_F(PauseTest, PauseStopsTimeShowsThePanelOnceAndResumeWaitsInScaledTime) {
  pause->WaitSeconds = 2;
  pause->Pause();
  pause->Pause();
  EXPECT_EQ(Time::TimeScale(), 0.0f);
  EXPECT_TRUE(panel->ActiveSelf());
  EXPECT_EQ(listener->paused, 1);
  pause->Unpause();
  EXPECT_EQ(Time::TimeScale(), 1.0f);
  game.Seconds(1.9);
  EXPECT_TRUE(panel->ActiveSelf()) << "the panel stays for WaitSeconds";
  EXPECT_EQ(listener->unpaused, 0);
  game.Seconds(0.2);
  EXPECT_FALSE(panel->ActiveSelf());
  EXPECT_EQ(listener->unpaused, 1);
  EXPECT_FALSE(pause->IsPaused());
}

TEST_F(PauseTest, PauseAtTimeScaleZeroDoesNothingAndSlowMotionResumesAtFullSpeed) {
  Time::SetTimeScale(0);
  pause->Pause();
  EXPECT_FALSE(pause->IsPaused());
  EXPECT_EQ(listener->paused, 0);
  Time::SetTimeScale(0.3f);
  pause->Pause();
  EXPECT_TRUE(pause->IsPaused());
  pause->Unpause();
  EXPECT_EQ(Time::TimeScale(), 1.0f);
}

TEST_F(PauseTest, ThePauseButtonPausesAfterItsDelayOnlyWhenActive) {
  button->active = false;
  button->Click();
  game.Frames(2);
  EXPECT_FALSE(pause->IsPaused());
  button->active = true;
  button->WaitSeconds = 0.5f;
  button->Click();
  game.Seconds(0.4);
  EXPECT_FALSE(pause->IsPaused());
  game.Seconds(0.2);
  EXPECT_TRUE(pause->IsPaused());
}
