// Tests of the Vec3 helpers: safe normalising, angles with their frame signs, projection.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "MathExpect.hpp"
#include "platform/math/Vector.hpp"

namespace pw::platform::math {
namespace {

using testing::VecNear;

TEST(Vector, CrossFollowsTheGameFrame) {
  // Left-handed frame: right = Cross(up, forward).
  EXPECT_TRUE(VecNear(Cross(UP, FORWARD), RIGHT));
  EXPECT_TRUE(VecNear(Cross(FORWARD, RIGHT), UP));
  EXPECT_TRUE(VecNear(Cross(RIGHT, UP), FORWARD));
  // Swapping the operands flips the result, so this is the opposite of RIGHT. The signs expected
  // of SignedAngle rest on the same order.
  EXPECT_TRUE(VecNear(Cross(FORWARD, UP), LEFT));
}

TEST(Vector, NormalizedGivesZeroBelowThreshold) {
  struct Case {
    Vec3 v, expected;
  };
  // The rows bracket the cut-off: lengths up to 0.9e-5 give zero, while 1.5e-5 and above give a
  // full unit vector.
  const std::vector<Case> cases = {
      {VEC3_ZERO, VEC3_ZERO},
      {Vec3(0.9e-5f, 0, 0), VEC3_ZERO},
      {Vec3(0, 0, -0.5e-5f), VEC3_ZERO},
      {Vec3(2e-5f, 0, 0), RIGHT},
      {Vec3(0, -1.5e-5f, 0), DOWN},
      {Vec3(3, 4, 0), Vec3(0.6f, 0.8f, 0)},
      {Vec3(0, 0, 1000), FORWARD},
      {Vec3(-1, -1, -1), Vec3(-0.57735027f)},
  };
  for (const auto& c : cases) {
    // The tolerance is smaller than the tiny inputs, so returning 0.9e-5 unchanged would not pass
    // as zero.
    EXPECT_TRUE(VecNear(Normalized(c.v), c.expected, 1e-6f)) << testing::Str(c.v);
  }
}

TEST(Vector, LengthsAndDistance) {
  // 9 + 16 + 144 = 169, the square of 13.
  EXPECT_FLOAT_EQ(Magnitude(Vec3(3, 4, 12)), 13.0f);
  EXPECT_FLOAT_EQ(SqrMagnitude(Vec3(3, 4, 12)), 169.0f);
  EXPECT_FLOAT_EQ(Distance(Vec3(1, 1, 1), Vec3(4, 5, 1)), 5.0f);
  EXPECT_FLOAT_EQ(Dot(Vec3(1, 2, 3), Vec3(4, -5, 6)), 12.0f);
}

TEST(Vector, LerpHoldsFractionToUnitRange) {
  const Vec3 a(0, 0, 0), b(2, 4, -6);
  EXPECT_TRUE(VecNear(Lerp(a, b, 0.5f), Vec3(1, 2, -3)));
  // Unclamped, fractions -1 and 2 would give (-2, -4, 6) and (4, 8, -12).
  EXPECT_TRUE(VecNear(Lerp(a, b, -1.0f), a));
  EXPECT_TRUE(VecNear(Lerp(a, b, 2.0f), b));
}

TEST(Vector, AngleInDegrees) {
  struct Case {
    Vec3 a, b;
    float expected;
  };
  // Lengths do not affect the angle, and a zero vector, which has no direction, gives 0 rather
  // than NaN.
  const std::vector<Case> cases = {
      {FORWARD, RIGHT, 90},
      {FORWARD, BACK, 180},
      {FORWARD, Vec3(0, 0, 5), 0},
      {Vec3(1, 1, 0), Vec3(3, 0, 0), 45},
      {Vec3(2, 0, 0), Vec3(-1, 1, 0), 135},
      {VEC3_ZERO, FORWARD, 0},
      {FORWARD, VEC3_ZERO, 0},
      // Nearly parallel: an acos of the dot product would read 0 here in float.
      {RIGHT, Vec3(1, 1e-4f, 0), 0.0057295779f},
  };
  for (const auto& c : cases) {
    // The tolerance grows with the angle, 0.018 at 180 degrees, but never drops below 1e-4. That
    // floor still rejects a reading of 0 for the nearly parallel pair, whose angle is about
    // 0.0057.
    EXPECT_NEAR(Angle(c.a, c.b), c.expected, std::max(1e-4f, c.expected * 1e-4f))
        << testing::Str(c.a) << " " << testing::Str(c.b);
  }
}

TEST(Vector, SignedAngleMatchesRotationSignsOfTheFrame) {
  struct Case {
    Vec3 from, to, axis;
    float expected;
  };
  // The sign is positive when Cross(from, to) points along the axis: Cross(FORWARD, RIGHT) is UP,
  // so that turn is +90 about UP.
  const std::vector<Case> cases = {
      {FORWARD, RIGHT, UP, 90},  // turning right is positive about up
      {FORWARD, LEFT, UP, -90},
      {FORWARD, DOWN, RIGHT, 90},  // nose down is positive about right
      {FORWARD, UP, RIGHT, -90},
      {RIGHT, UP, FORWARD, 90},                     // right wing up is positive about forward
      {FORWARD, Vec3(1, 0, 1), Vec3(0, 5, 0), 45},  // axis length does not matter
      {FORWARD, FORWARD, UP, 0},
  };
  for (const auto& c : cases) {
    EXPECT_NEAR(SignedAngle(c.from, c.to, c.axis), c.expected, 1e-4f)
        << testing::Str(c.from) << " -> " << testing::Str(c.to);
  }
}

TEST(Vector, ProjectOnPlaneRemovesNormalComponent) {
  EXPECT_TRUE(VecNear(ProjectOnPlane(Vec3(1, 2, 3), UP), Vec3(1, 0, 3)));
  // The normal need not be unit length: the dot product is -10, divided by 25 gives -0.4, and -0.4
  // * (0, -5, 0) is the (0, 2, 0) taken away.
  EXPECT_TRUE(VecNear(ProjectOnPlane(Vec3(1, 2, 3), Vec3(0, -5, 0)), Vec3(1, 0, 3)));
  // A zero normal defines no plane, so the vector comes back unchanged instead of dividing by
  // zero.
  EXPECT_TRUE(VecNear(ProjectOnPlane(Vec3(1, 2, 3), VEC3_ZERO), Vec3(1, 2, 3)));
  const Vec3 n(1, -2, 0.5f);
  // The input's dot product with n is 4 - 2 - 1.5 = 0.5, so the check below passes only if a
  // component was really removed.
  const Vec3 p = ProjectOnPlane(Vec3(4, 1, -3), n);
  EXPECT_NEAR(Dot(p, n), 0.0f, 1e-5f);
  // Projecting twice changes nothing.
  EXPECT_TRUE(VecNear(ProjectOnPlane(p, n), p));
}

// The vector is 5 long, so a limit of 5 leaves it alone and 2.5 halves it. A zero vector must stay
// zero, although it has no direction to scale along.
TEST(Vector, ClampMagnitudeOnlyShortens) {
  EXPECT_TRUE(VecNear(ClampMagnitude(Vec3(3, 4, 0), 10), Vec3(3, 4, 0)));
  EXPECT_TRUE(VecNear(ClampMagnitude(Vec3(3, 4, 0), 5), Vec3(3, 4, 0)));
  EXPECT_TRUE(VecNear(ClampMagnitude(Vec3(3, 4, 0), 2.5f), Vec3(1.5f, 2, 0)));
  EXPECT_TRUE(VecNear(ClampMagnitude(VEC3_ZERO, 1), VEC3_ZERO));
  EXPECT_TRUE(VecNear(ClampMagnitude(Vec3(3, 4, 0), 0), VEC3_ZERO));
}

TEST(Vector, MoveTowardsStepsAlongTheLineWithoutOvershoot) {
  const Vec3 from(1, 1, 1), to(1, 5, 4);  // 5 apart
  // Half the distance covers half the offset (0, 4, 3), adding (0, 2, 1.5).
  EXPECT_TRUE(VecNear(MoveTowards(from, to, 2.5f), Vec3(1, 3, 2.5f)));
  EXPECT_TRUE(VecNear(MoveTowards(from, to, 5.0f), to));
  EXPECT_TRUE(VecNear(MoveTowards(from, to, 50.0f), to));
  EXPECT_TRUE(VecNear(MoveTowards(from, to, 0.0f), from));
  // Start and target coincide, so there is no direction to step along; the target itself must come
  // back.
  EXPECT_TRUE(VecNear(MoveTowards(to, to, 1.0f), to));
}

}  // namespace
}  // namespace pw::platform::math
