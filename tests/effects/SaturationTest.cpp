// The colour rise after take-off: its half-second wait, the smooth curve, the snap to 1
// past 0.99, and a level without a colour-correction effect. Take-offs go through the
// real take-off detector of a level built in code.
#include <gtest/gtest.h>

#include <cmath>

#include "effects/SaturationController.hpp"
#include "platform/core/Scene.hpp"
#include "platform/math/Scalar.hpp"
#include "platform/render/ColorCorrectionEffect.hpp"
#include "support/MiniLevel.hpp"

using namespace pw;
using namespace pw::platform::core;
using effects::SaturationController;
using platform::render::ColorCorrectionEffect;
using pw::test::MiniLevel;
using pw::test::TestGame;

namespace {

constexpr double FRAME = 1.0 / 60.0;

/// A level with a camera whose colour correction starts at `saturation`, and the rise.
class SaturationTest : public ::testing::Test {
 protected:
  void Build(float saturation) {
    level = std::make_unique<MiniLevel>(game);
    fx = &game.Scene().CreateObject("Camera").AddComponent<ColorCorrectionEffect>();
    fx->saturation = saturation;
    rise = &game.Scene().CreateObject("Effects").AddComponent<SaturationController>();
  }
  /// Takes off and notes the scaled time of the take-off.
  void TakeOff() {
    level->TakeOff();
    takeOffTime = Time::ScaledTimeExact();
  }
  double SinceTakeOff() const { return Time::ScaledTimeExact() - takeOffTime; }

  TestGame game;
  std::unique_ptr<MiniLevel> level;
  ColorCorrectionEffect* fx = nullptr;
  SaturationController* rise = nullptr;
  double takeOffTime = 0;
};

}  // namespace

TEST_F(SaturationTest, GreyForHalfASecondThenASmoothRiseThatSnapsToOnePastPointNineNine) {
  Build(0);
  TakeOff();
  double firstFull = -1;
  float previous = 0;
  while (SinceTakeOff() < 2.0) {
    game.Frames(1, FRAME);
    const double t = SinceTakeOff();
    const float s = fx->saturation;
    SCOPED_TRACE(t);
    if (t < 0.5 - 1e-6) {
      ASSERT_EQ(s, 0) << "the wait";
    } else if (firstFull < 0) {
      // The rise starts in the frame the wait ends: at most a frame late.
      const float curve = platform::math::SmoothStep(static_cast<float>(t - 0.5) * 1.2f);
      if (s == 1.0f) {
        firstFull = t;
        EXPECT_GE(previous, 0.99f) << "the snap comes on the pass after 0.99 is passed";
      } else {
        EXPECT_NEAR(s, curve, 0.035f);
        EXPECT_GE(s, previous);
        EXPECT_LT(s, 1.0f);
      }
    } else {
      ASSERT_EQ(s, 1.0f) << "and stays";
    }
    previous = s;
  }
  // 0.99 is passed 0.784 s into the rise; the full curve would need 0.833 s.
  EXPECT_GT(firstFull, 1.28);
  EXPECT_LT(firstFull, 1.32);
  EXPECT_EQ(rise->RunningRoutineCount(), 0);
}

TEST_F(SaturationTest, TheFirstPassWritesTheCurveWhateverTheSceneGaveTheEffect) {
  struct Row {
    float start;
    float afterWait;  // just after the half-second wait
  };
  const Row rows[] = {
      {0.5f, 0.0f},   // drops to grey, then rises
      {0.98f, 0.0f},  // still below the cut-off
      {0.99f, 1.0f},  // at the cut-off: full at once
      {1.3f, 1.0f},   // above full: back to exactly 1
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.start);
    Build(r.start);
    TakeOff();
    while (SinceTakeOff() + FRAME < 0.5 - 1e-6) game.Frames(1, FRAME);
    EXPECT_EQ(fx->saturation, r.start) << "untouched during the wait";
    game.Frames(1, FRAME);
    EXPECT_NEAR(fx->saturation, r.afterWait, 1e-6f);
    game.Seconds(1.0, FRAME);
    EXPECT_EQ(fx->saturation, 1.0f);
  }
}

TEST_F(SaturationTest, ASecondTakeOffLeavesFullColourFull) {
  Build(0);
  TakeOff();
  game.Seconds(2.0, FRAME);
  ASSERT_EQ(fx->saturation, 1.0f);
  level->Leave();  // the landing stays recorded, so leaving again is another take-off
  EXPECT_EQ(rise->RunningRoutineCount(), 1);
  for (int i = 0; i < 90; ++i) {
    game.Frames(1, FRAME);
    ASSERT_EQ(fx->saturation, 1.0f) << "frame " << i;
  }
  EXPECT_EQ(rise->RunningRoutineCount(), 0);
}

TEST_F(SaturationTest, FollowsScaledTime) {
  Build(0);
  TakeOff();
  Time::SetTimeScale(0.5f);
  game.Seconds(0.95, FRAME);  // under 0.5 s of scaled time
  EXPECT_EQ(fx->saturation, 0);
  game.Seconds(1.0, FRAME);
  EXPECT_GT(fx->saturation, 0.2f);
  EXPECT_LT(fx->saturation, 0.9f) << "a rise at half speed";
}

TEST(SaturationWithoutEffect, NeverListensSoALaterEffectIsLeftAlone) {
  TestGame game;
  MiniLevel level(game);
  auto* rise = &game.Scene().CreateObject("Effects").AddComponent<SaturationController>();
  game.Frames(1, FRAME);  // starts without an effect in the scene
  auto& fx = game.Scene().CreateObject("Camera").AddComponent<ColorCorrectionEffect>();
  fx.saturation = 0.3f;
  level.TakeOff();
  EXPECT_EQ(rise->RunningRoutineCount(), 0);
  game.Seconds(2.0, FRAME);
  EXPECT_EQ(fx.saturation, 0.3f);
}

TEST_F(SaturationTest, ADisabledRiseHearsNoTakeOff) {
  Build(0);
  game.Frames(1, FRAME);  // started and listening
  rise->SetEnabled(false);
  TakeOff();
  game.Seconds(2.0, FRAME);
  EXPECT_EQ(fx->saturation, 0);
}
