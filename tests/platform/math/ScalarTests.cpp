// Tests of the scalar helpers: clamped blends, wave shapes and angle differences.
#include <gtest/gtest.h>

#include <cmath>
#include <utility>
#include <vector>

#include "platform/math/Scalar.hpp"

namespace pw::platform::math {
namespace {

// Row shared by the table tests: a, b and c are the arguments in call order. Repeat, PingPong and
// DeltaAngle take two, so their tables leave c at 0 and their loops never read it.
struct Case3 {
  float a, b, c, expected;
};

// Exact equality is asked for because clamping has to hand back a bound or the input itself, with
// no arithmetic that could round.
TEST(Scalar, ClampAndClamp01) {
  EXPECT_EQ(Clamp(5.0f, 0.0f, 3.0f), 3.0f);
  EXPECT_EQ(Clamp(-5.0f, 0.0f, 3.0f), 0.0f);
  EXPECT_EQ(Clamp(1.5f, 0.0f, 3.0f), 1.5f);
  EXPECT_EQ(Clamp01(-0.1f), 0.0f);
  EXPECT_EQ(Clamp01(1.1f), 1.0f);
  EXPECT_EQ(Clamp01(0.4f), 0.4f);
}

TEST(Scalar, LerpHoldsFractionToUnitRangeButUnclampedDoesNot) {
  // A falling range blends the same way: 4 + (2 - 4) * 0.25 = 3.5.
  const std::vector<Case3> clamped = {
      {2, 4, -1, 2}, {2, 4, 0, 2},        {2, 4, 0.25f, 2.5f}, {2, 4, 1, 4},
      {2, 4, 3, 4},  {4, 2, 0.25f, 3.5f}, {4, 2, 2, 2},  // falling range
  };
  for (const auto& c : clamped) {
    EXPECT_FLOAT_EQ(Lerp(c.a, c.b, c.c), c.expected) << c.a << " " << c.b << " " << c.c;
  }
  // Past the ends the line simply continues: 2 + 2 * 3 = 8 and 2 + 2 * -1 = 0, where Lerp stops at
  // 4 and 2.
  EXPECT_FLOAT_EQ(LerpUnclamped(2, 4, 3), 8);
  EXPECT_FLOAT_EQ(LerpUnclamped(2, 4, -1), 0);
  EXPECT_FLOAT_EQ(LerpUnclamped(2, 4, 0.25f), 2.5f);
}

TEST(Scalar, InverseLerpIsClampedAndSafeOnEmptyRange) {
  // In the falling range both differences are negative and the signs cancel: (3.5 - 4) / (2 - 4) =
  // 0.25. An empty range gives 0 even for a value beyond it, such as 7.
  const std::vector<Case3> cases = {
      {2, 4, 3, 0.5f}, {2, 4, 2, 0},   {2, 4, 4, 1},
      {2, 4, 10, 1},   {2, 4, -10, 0}, {4, 2, 3.5f, 0.25f},  // falling range
      {3, 3, 3, 0},    {3, 3, 7, 0},                         // no range: no division by zero
  };
  for (const auto& c : cases) {
    EXPECT_FLOAT_EQ(InverseLerp(c.a, c.b, c.c), c.expected) << c.a << " " << c.b << " " << c.c;
  }
}

TEST(Scalar, SmoothStepEndsFlatAndIsClamped) {
  // The expected values follow 3x² - 2x³: at 0.25 that is 0.1875 - 0.03125 = 0.15625.
  const std::vector<std::pair<float, float>> cases = {
      {-1, 0}, {0, 0}, {0.25f, 0.15625f}, {0.5f, 0.5f}, {0.75f, 0.84375f}, {1, 1}, {2, 1},
  };
  for (const auto& [x, expected] : cases) EXPECT_FLOAT_EQ(SmoothStep(x), expected) << x;
  // Zero slope at both ends: a tiny step barely moves the value.
  EXPECT_LT(SmoothStep(1e-3f), 1e-5f);
  // The curve is about 3e-6 short of 1 here, while a straight line would be 1e-3 short and fail.
  EXPECT_GT(SmoothStep(1.0f - 1e-3f), 1.0f - 1e-5f);
}

TEST(Scalar, RepeatWrapsIntoHalfOpenRange) {
  // Negative input wraps upward, so -1 with length 3 gives 2, and exact multiples such as -3 give
  // 0, never the length.
  const std::vector<Case3> cases = {
      {5, 3, 0, 2},  {3, 3, 0, 0},       {0, 3, 0, 0}, {-1, 3, 0, 2},
      {-3, 3, 0, 0}, {7.5f, 2.5f, 0, 0}, {1, 0, 0, 0}, {1, -2, 0, 0},  // no length: 0
  };
  for (const auto& c : cases) EXPECT_FLOAT_EQ(Repeat(c.a, c.b), c.expected) << c.a << " " << c.b;
  // Just below zero rounds onto the length itself; it must come back as 0, not 360.
  const float r = Repeat(-1e-7f, 360.0f);
  // Floats just below 360 are about 3e-5 apart, so 360 - 1e-7 cannot be held and becomes 360.
  EXPECT_GE(r, 0.0f);
  EXPECT_LT(r, 360.0f);
}

TEST(Scalar, PingPongIsATriangleWave) {
  // The wave repeats every two lengths: 101 with length 2 is 1 past a multiple of 4, giving 1;
  // -4.5 wraps to 3.5, on the falling half, giving 4 - 3.5 = 0.5.
  const std::vector<Case3> cases = {
      {0, 2, 0, 0},  {0.5f, 2, 0, 0.5f},  {1, 2, 0, 1},   {2, 2, 0, 2},
      {3, 2, 0, 1},  {4, 2, 0, 0},        {5, 2, 0, 1},   {-1, 2, 0, 1},
      {-3, 2, 0, 1}, {-4.5f, 2, 0, 0.5f}, {101, 2, 0, 1}, {1, 0, 0, 0},  // no length: 0
  };
  for (const auto& c : cases) {
    EXPECT_FLOAT_EQ(PingPong(c.a, c.b), c.expected) << c.a << " " << c.b;
  }
  // Continuous and bounded across many periods, negative time included.
  float previous = PingPong(-10.0f, 1.5f);
  for (float t = -10.0f; t < 10.0f; t += 0.01f) {
    const float v = PingPong(t, 1.5f);
    EXPECT_GE(v, 0.0f);
    EXPECT_LE(v, 1.5f);
    // The slope is 1 or -1, so a 0.01 step moves the value by at most 0.01; the extra 0.0001
    // absorbs rounding. A wave that jumped back to 0 would change by about 1.5.
    EXPECT_LE(std::fabs(v - previous), 0.0101f) << t;
    previous = v;
  }
}

TEST(Scalar, MoveTowardsStepsWithoutOvershoot) {
  // The step is a distance, not a fraction: 10 towards 0 by 3 gives 7, and a step of 20 over a gap
  // of 10 lands on the target.
  const std::vector<Case3> cases = {
      {0, 10, 3, 3}, {10, 0, 3, 7}, {0, 10, 20, 10}, {0, 10, 10, 10},
      {5, 5, 1, 5},  {0, 10, 0, 0}, {0, 10, -1, -1},  // negative step backs away
  };
  for (const auto& c : cases) {
    EXPECT_FLOAT_EQ(MoveTowards(c.a, c.b, c.c), c.expected) << c.a << " " << c.b << " " << c.c;
  }
}

TEST(Scalar, DeltaAngleIsShortestTurnInDegrees) {
  // Results lie in (-180, 180], so a half turn is +180 whichever way it is asked for. One degree
  // more flips the sign: 181 - 360 = -179.
  const std::vector<Case3> cases = {
      {0, 90, 0, 90},   {90, 0, 0, -90},  {350, 10, 0, 20},  {10, 350, 0, -20},
      {0, 180, 0, 180}, {180, 0, 0, 180}, {0, -180, 0, 180}, {0, 181, 0, -179},
      {0, 540, 0, 180}, {720, 30, 0, 30}, {-30, 30, 0, 60},  {45, 45, 0, 0},
  };
  for (const auto& c : cases)
    EXPECT_FLOAT_EQ(DeltaAngle(c.a, c.b), c.expected) << c.a << " " << c.b;
  // Starting from 33, no step of this sweep is an exact half turn; the table covers that case.
  for (float b = -720.0f; b <= 720.0f; b += 7.5f) {
    const float d = DeltaAngle(33.0f, b);
    EXPECT_GT(d, -180.0f) << b;
    EXPECT_LE(d, 180.0f) << b;
  }
}

// The same gap can pass or fail depending on size: 0.5 at 1e6 is a relative 5e-7 and passes, 4 is
// 4e-6 and fails. Against 0 a purely relative test would reject 1e-7, hence the floor.
TEST(Scalar, ApproximatelyIsRelativeWithAFloorNearZero) {
  EXPECT_TRUE(Approximately(1.0f, 1.0f + 1e-7f));
  EXPECT_TRUE(Approximately(0.0f, 1e-7f));
  EXPECT_TRUE(Approximately(1e6f, 1e6f + 0.5f));
  EXPECT_TRUE(Approximately(-2.0f, -2.0f));
  EXPECT_FALSE(Approximately(1.0f, 1.001f));
  EXPECT_FALSE(Approximately(0.0f, 1e-5f));
  EXPECT_FALSE(Approximately(1e6f, 1e6f + 4.0f));
  EXPECT_FALSE(Approximately(1.0f, -1.0f));
}

TEST(Scalar, SignCountsZeroAsPositive) {
  EXPECT_EQ(Sign(0.0f), 1.0f);
  // Negative zero compares equal to zero, so it must count as positive; copying the sign bit would
  // give -1.
  EXPECT_EQ(Sign(-0.0f), 1.0f);
  EXPECT_EQ(Sign(3.0f), 1.0f);
  // There is no dead zone: even a tiny negative value is negative.
  EXPECT_EQ(Sign(-1e-30f), -1.0f);
  EXPECT_EQ(Sign(-5.0f), -1.0f);
}

}  // namespace
}  // namespace pw::platform::math
