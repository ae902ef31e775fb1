// Routines: every kind of wait, also with the time scale at 0, nesting, ownership and
// stopping.
#include <gtest/gtest.h>

#include "platform/core/Log.hpp"
#include "support/TestGame.hpp"

using namespace pw::platform::core;
using pw::test::TestGame;

namespace {

/// A component whose routines note the frame and times at which each step ran.
struct Stepper : Component {
  struct Step {
    std::string what;
    std::int64_t frame;
    double scaled;
    double real;
  };
  std::vector<Step> steps;
  // Until reads this anew at each test of its condition, so a test steers the routine by changing
  // it between frames.
  bool flag = false;
  bool lateSeen = false;

  void Note(std::string what) {
    steps.push_back(
        {std::move(what), Time::FrameCount(), Time::ScaledTimeExact(), Time::RealTimeExact()});
  }
  void OnLateUpdate() override { lateSeen = true; }

  Routine Seconds(float s) {
    Note("begin");
    co_await WaitSeconds{s};
    Note("end");
  }
  Routine RealSeconds(float s) {
    Note("begin");
    co_await WaitRealSeconds{s};
    Note("end");
  }
  // Notes "frame" n times and then "end", with n waits between, so Frames(3) leaves four steps.
  Routine Frames(int n) {
    for (int i = 0; i < n; ++i) {
      Note("frame");
      co_await NextFrame{};
    }
    Note("end");
  }
  Routine EndOfFrame() {
    // Cleared first, so only a late update that runs between this point and the resumption counts.
    // Otherwise one from an earlier frame would give "after-late" wrongly.
    lateSeen = false;
    co_await WaitEndOfFrame{};
    Note(lateSeen ? "after-late" : "before-late");
  }
  Routine Until() {
    // The lambda holds the component's pointer, not a copy of the flag, so the component must live
    // as long as the wait does.
    co_await WaitUntil{[this] { return flag; }};
    Note("end");
  }
  Routine Inner() {
    Note("inner-begin");
    co_await NextFrame{};
    Note("inner-end");
  }
  Routine Outer() {
    Note("outer-begin");
    co_await Inner();
    Note("outer-end");
  }
  // Has no end of its own. It ticks once when started and once per frame after that, so the number
  // of steps tells how long it ran.
  Routine Forever() {
    while (true) {
      Note("tick");
      co_await NextFrame{};
    }
  }
};

// Keeps only the names, so tests can compare the order of steps without giving frames and times.
std::vector<std::string> Whats(const Stepper& s) {
  std::vector<std::string> out;
  for (const auto& step : s.steps) out.push_back(step.what);
  return out;
}

class RoutineTest : public ::testing::Test {
 protected:
  // Each call makes a new scene, so a test calls this once and adds further Steppers through
  // Owner().
  Stepper& Make() {
    Scene& scene = game.NewScene();
    return scene.CreateObject("A").AddComponent<Stepper>();
  }
  TestGame game;
};

}  // namespace

TEST_F(RoutineTest, ScaledSecondsEndOnTheFirstFrameAtOrAfterTheTime) {
  Stepper& s = Make();
  s.StartRoutine(s.Seconds(0.5f));
  ASSERT_EQ(Whats(s), (std::vector<std::string>{"begin"}))
      << "a routine runs at once to its first wait";
  // 29 frames of 1/60 s make 0.483 s, short of 0.5; the thirtieth reaches it.
  game.Frames(29);
  EXPECT_EQ(s.steps.size(), 1u);
  game.Frames(1);  // frame 30: 0.5 s
  ASSERT_EQ(s.steps.size(), 2u);
  EXPECT_EQ(s.steps[1].frame, 30);
  EXPECT_EQ(s.RunningRoutineCount(), 0);
}

TEST_F(RoutineTest, AtTimeScaleZeroScaledWaitsHoldWhileRealWaitsFramesAndEndOfFrameGoOn) {
  Stepper& scaled = Make();
  // One Stepper for each kind of wait, so that their step lists do not mix.
  Stepper& real = scaled.Owner().AddComponent<Stepper>();
  Stepper& frames = scaled.Owner().AddComponent<Stepper>();
  Stepper& end = scaled.Owner().AddComponent<Stepper>();
  Time::SetTimeScale(0);
  scaled.StartRoutine(scaled.Seconds(0.1f));
  real.StartRoutine(real.RealSeconds(0.1f));
  frames.StartRoutine(frames.Frames(2));
  end.StartRoutine(end.EndOfFrame());
  game.Frames(60);
  EXPECT_EQ(Whats(scaled), (std::vector<std::string>{"begin"}));
  EXPECT_EQ(Whats(real), (std::vector<std::string>{"begin", "end"}));
  // A wait can end only on a frame, so it may be up to one frame (1/60 s) late; the 1e-9 allows
  // for rounding.
  EXPECT_NEAR(real.steps[1].real, 0.1, 1.0 / 60.0 + 1e-9);
  EXPECT_EQ(Whats(frames), (std::vector<std::string>{"frame", "frame", "end"}));
  EXPECT_EQ(Whats(end), (std::vector<std::string>{"after-late"}));

  Time::SetTimeScale(1);
  // The 60 frames above added nothing to the scaled clock, so the wait still has its full 0.1 s to
  // go: six frames of 1/60 s.
  game.Frames(6);
  EXPECT_EQ(Whats(scaled), (std::vector<std::string>{"begin", "end"}));
}

TEST_F(RoutineTest, NextFrameResumesOncePerFrameAndAZeroSecondWaitIsANextFrame) {
  Stepper& s = Make();
  s.StartRoutine(s.Frames(3));
  game.Frames(3);
  ASSERT_EQ(s.steps.size(), 4u);
  EXPECT_EQ(s.steps[0].frame, 0);
  // The steps fall on frames 0, 1, 2 and 3: the first runs inside StartRoutine, before any frame,
  // and each wait adds exactly one.
  EXPECT_EQ(s.steps[3].frame, 3);

  Stepper& z = s.Owner().AddComponent<Stepper>();
  z.StartRoutine(z.Seconds(0));
  game.Frames(1);
  EXPECT_EQ(Whats(z), (std::vector<std::string>{"begin", "end"}));
  // A wait of zero still gives up the current frame and does not run straight on.
  EXPECT_EQ(z.steps[1].frame, z.steps[0].frame + 1);
}

TEST_F(RoutineTest, ConditionIsTestedEachFrameAfterTheFrameItBegan) {
  Stepper& s = Make();
  // True at the start, so a condition tested at once would end the routine here. It is set back to
  // false before any frame runs.
  s.flag = true;
  s.StartRoutine(s.Until());
  EXPECT_TRUE(s.steps.empty()) << "the condition is first tested in the next frame";
  s.flag = false;
  game.Frames(5);
  EXPECT_TRUE(s.steps.empty());
  s.flag = true;
  game.Frames(1);
  EXPECT_EQ(Whats(s), (std::vector<std::string>{"end"}));
}

TEST_F(RoutineTest, AwaitingARoutineRunsItToItsEndFirst) {
  Stepper& s = Make();
  s.StartRoutine(s.Outer());
  // Starting the outer routine also enters the inner one and runs it to its first wait, all within
  // StartRoutine.
  EXPECT_EQ(Whats(s), (std::vector<std::string>{"outer-begin", "inner-begin"}));
  game.Frames(1);
  // When the inner routine ends, the outer one goes on in the same frame, with no extra frame for
  // the hand-over.
  EXPECT_EQ(Whats(s),
            (std::vector<std::string>{"outer-begin", "inner-begin", "inner-end", "outer-end"}));
  EXPECT_EQ(s.RunningRoutineCount(), 0);
}

TEST_F(RoutineTest, ARoutineMadeEarlierCanBeStartedLaterOnAnotherComponent) {
  Stepper& maker = Make();
  Stepper& runner = maker.Owner().AddComponent<Stepper>();
  Routine r = maker.Frames(1);  // made, not started: nothing has run
  EXPECT_TRUE(r.IsValid());
  EXPECT_TRUE(maker.steps.empty());
  game.Frames(3);
  // Starting takes the routine over, which is why it must be moved in and is no longer valid
  // afterwards.
  runner.StartRoutine(std::move(r));
  EXPECT_FALSE(r.IsValid());
  EXPECT_EQ(maker.RunningRoutineCount(), 0);
  EXPECT_EQ(runner.RunningRoutineCount(), 1)
      << "the routine belongs to the component that started it";
  runner.StopAllRoutines();
  game.Frames(2);
  // The steps land on the maker, whose method the routine runs, though the runner owns it.
  // Stopping the runner's routines keeps "end" from ever being noted.
  EXPECT_EQ(Whats(maker), (std::vector<std::string>{"frame"}));
}

TEST_F(RoutineTest, RoutinesStopWhenTheObjectIsDeactivatedOrDestroyedButNotWhenDisabled) {
  Scene& scene = game.NewScene();
  SceneObject& parent = scene.CreateObject("Parent");
  Stepper& s = scene.CreateObject("Child", &parent).AddComponent<Stepper>();

  s.StartRoutine(s.Forever());
  s.SetEnabled(false);
  game.Frames(2);
  // One tick on starting and one for each of the two frames.
  EXPECT_EQ(s.steps.size(), 3u) << "a disabled component's routines go on";

  // Only the parent is switched off; the child's routines stop because it becomes inactive through
  // it.
  parent.SetActive(false);
  game.Frames(2);
  EXPECT_EQ(s.steps.size(), 3u);
  parent.SetActive(true);
  game.Frames(2);
  EXPECT_EQ(s.steps.size(), 3u) << "reactivation does not restart them";

  // A routine is running again when the object is destroyed, so destruction has one to stop. The
  // component is still disabled, which does not prevent the start.
  s.StartRoutine(s.Forever());
  Ref<Stepper> ref(s);
  scene.Destroy(parent);
  game.Frames(2);
  EXPECT_FALSE(ref);
}

TEST_F(RoutineTest, StopRoutineStopsOnlyThatOne) {
  Stepper& s = Make();
  RoutineHandle first = s.StartRoutine(s.Forever());
  s.StartRoutine(s.Forever());
  EXPECT_EQ(s.RunningRoutineCount(), 2);
  s.StopRoutine(first);
  EXPECT_EQ(s.RunningRoutineCount(), 1);
  // The handle outlives its routine, and using it again must not touch the other one that is still
  // running.
  s.StopRoutine(first);  // again: harmless
  game.Frames(1);
  EXPECT_EQ(s.RunningRoutineCount(), 1);
}

TEST_F(RoutineTest, StartingOnAnInactiveObjectIsRefusedWithOneLine) {
  LogCapture log;
  Stepper& s = Make();
  s.Owner().SetActive(false);
  RoutineHandle h = s.StartRoutine(s.Frames(1));
  EXPECT_FALSE(h);
  // Not even the first "frame" is noted: a refused routine never runs, not even up to its first
  // wait.
  EXPECT_TRUE(s.steps.empty());
  EXPECT_EQ(log.Count(LogLevel::Warning), 1);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "inactive"));
}

TEST_F(RoutineTest, ARoutineThatStopsItsOwnerEndsWithoutCrashing) {
  struct SelfStopper : Component {
    int after = 0;
    Routine Run() {
      co_await NextFrame{};
      // The routine is stopped while its own code is executing, so it must stay intact until it
      // reaches the next wait. From there it is not resumed and "after" stays 0.
      Owner().SetActive(false);  // stops this very routine
      co_await NextFrame{};
      after++;
    }
  };
  Scene& scene = game.NewScene();
  auto& c = scene.CreateObject("A").AddComponent<SelfStopper>();
  c.StartRoutine(c.Run());
  // The first frame deactivates the object; the others give a routine that wrongly survived the
  // chance to count.
  game.Frames(4);
  EXPECT_EQ(c.after, 0);
  EXPECT_EQ(c.RunningRoutineCount(), 0);
}
