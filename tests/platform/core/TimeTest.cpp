// The clocks: physics steps per frame, the time scale, the step length's floor and the
// cap on one frame's time.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "support/TestGame.hpp"

using namespace pw::platform::core;
using pw::test::Recorder;
using pw::test::TestGame;

// Runs frames of known length and compares the scaled clock, the real clock and the number of
// physics steps. The clocks are static, so each test first makes its own TestGame and expects time
// to start at zero with a scale of one.
TEST(TimeTest, SixtyFramesAtDefaultStepMakeFiftyPhysicsStepsAndAdvanceBothClocks) {
  TestGame game;
  auto& r = game.NewScene().CreateObject("A").AddComponent<Recorder>();
  game.Frames(60);
  // 60 frames of 1/60 s make 1 s, which holds 1 / 0.02 = 50 steps.
  EXPECT_EQ(r.fixedUpdates, 50);
  EXPECT_EQ(r.updates, 60);
  EXPECT_NEAR(Time::ScaledTimeExact(), 1.0, 1e-9);
  EXPECT_NEAR(Time::RealTimeExact(), 1.0, 1e-9);
  EXPECT_EQ(Time::FrameCount(), 60);
}

TEST(TimeTest, TimeScaleZeroStopsScaledTimeAndPhysicsButNotRealTimeOrFrames) {
  TestGame game;
  auto& r = game.NewScene().CreateObject("A").AddComponent<Recorder>();
  Time::SetTimeScale(0);
  game.Frames(30);
  EXPECT_EQ(r.fixedUpdates, 0);
  EXPECT_EQ(r.updates, 30);
  EXPECT_EQ(Time::ScaledTimeExact(), 0.0);
  EXPECT_FLOAT_EQ(Time::DeltaTime(), 0.0f);
  EXPECT_NEAR(Time::RealTimeExact(), 0.5, 1e-9);
  // Negative scales are raised to zero, so time cannot run backwards.
  Time::SetTimeScale(-3);
  EXPECT_EQ(Time::TimeScale(), 0.0f);
  Time::SetTimeScale(0.5f);
  game.Frames(60);
  EXPECT_NEAR(Time::ScaledTimeExact(), 0.5, 1e-9);
  // One real second at half speed is 0.5 s of scaled time, or 25 steps; the count was still 0 from
  // the stopped part.
  EXPECT_EQ(r.fixedUpdates, 25);
}

TEST(TimeTest, PhysicsStepLengthNeverReachesZero) {
  TestGame game;
  // NaN compares false with everything, so a plain "less than the floor" check would let it
  // through.
  for (float bad : {0.0f, -1.0f, 1e-9f, std::numeric_limits<float>::quiet_NaN()}) {
    Time::SetFixedDeltaTime(bad);
    EXPECT_EQ(Time::FixedDeltaTime(), Time::MIN_FIXED_DELTA_TIME) << bad;
  }
  Time::SetFixedDeltaTime(0.01f);
  EXPECT_FLOAT_EQ(Time::FixedDeltaTime(), 0.01f);
}

TEST(TimeTest, AStalledFrameCountsAsTheCapForScaledTimeButFullyForRealTime) {
  TestGame game;
  auto& r = game.NewScene().CreateObject("A").AddComponent<Recorder>();
  game.engine.RunFrame(5.0);
  EXPECT_NEAR(Time::RealTimeExact(), 5.0, 1e-9);
  EXPECT_NEAR(Time::ScaledTimeExact(), Time::DEFAULT_MAX_DELTA_TIME, 1e-6);
  // Twelve steps use 0.24 s, and the 0.01 s left over is too short for a thirteenth.
  EXPECT_EQ(r.fixedUpdates, 12) << "0.25 s of scaled time holds twelve 0.02 s steps";
}

TEST(TimeTest, DeltaTimeIsTheStepLengthInsideAPhysicsStep) {
  struct Probe : Component {
    float seenInStep = -1;
    void OnFixedUpdate() override { seenInStep = Time::DeltaTime(); }
  };
  TestGame game;
  auto& p = game.NewScene().CreateObject("A").AddComponent<Probe>();
  // One frame of 1/60 s is shorter than a 0.02 s step and might run none; three make 0.05 s,
  // enough for two.
  game.Frames(3);
  EXPECT_FLOAT_EQ(p.seenInStep, 0.02f);
  // Outside a step, DeltaTime is the frame's length again.
  EXPECT_FLOAT_EQ(Time::DeltaTime(), 1.0f / 60.0f);
}
