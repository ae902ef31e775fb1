// Tests of the rotation helpers: the frame's rotation signs, euler angles, look and from-to
// rotations, and blending.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "MathExpect.hpp"
#include "platform/math/Random.hpp"
#include "platform/math/Rotation.hpp"

namespace pw::platform::math {
namespace {

using testing::IsFinite;
using testing::QuatLength;
using testing::SameRotation;
using testing::Str;
using testing::VecNear;

struct AxisCase {
  Vec3 axis, input, expected;
};

// Positive 90 degree turns: about up the nose goes right, about right the nose goes down,
// about forward the right wing goes up.
const std::vector<AxisCase> FRAME_TURNS = {
    {UP, FORWARD, RIGHT}, {UP, RIGHT, BACK},    {RIGHT, FORWARD, DOWN},
    {RIGHT, UP, FORWARD}, {FORWARD, RIGHT, UP}, {FORWARD, UP, LEFT},
};

TEST(Rotation, AngleAxisFollowsTheFrameSigns) {
  for (const auto& c : FRAME_TURNS) {
    EXPECT_TRUE(VecNear(Rotate(AngleAxis(90.0f, c.axis), c.input), c.expected))
        << Str(c.axis) << " " << Str(c.input);
    EXPECT_TRUE(VecNear(Rotate(AngleAxis(-90.0f, c.axis), c.expected), c.input));
  }
}

TEST(Rotation, PlainGlmAgreesWithTheFrameSigns) {
  for (const auto& c : FRAME_TURNS) {
    const Quat q = glm::angleAxis(glm::radians(90.0f), c.axis);
    EXPECT_TRUE(VecNear(q * c.input, c.expected)) << Str(c.axis) << " " << Str(c.input);
  }
}

TEST(Rotation, AngleAxisIgnoresAxisLengthAndZeroAxisIsIdentity) {
  EXPECT_TRUE(SameRotation(AngleAxis(30.0f, Vec3(0, 7, 0)), AngleAxis(30.0f, UP)));
  EXPECT_TRUE(SameRotation(AngleAxis(30.0f, VEC3_ZERO), QUAT_IDENTITY));
  EXPECT_TRUE(SameRotation(AngleAxis(360.0f, RIGHT), QUAT_IDENTITY));
}

TEST(Rotation, AxesOfARotatedObject) {
  EXPECT_TRUE(VecNear(Forward(QUAT_IDENTITY), FORWARD));
  EXPECT_TRUE(VecNear(Right(QUAT_IDENTITY), RIGHT));
  EXPECT_TRUE(VecNear(Up(QUAT_IDENTITY), UP));
  const Quat yawRight = AngleAxis(90.0f, UP);
  EXPECT_TRUE(VecNear(Forward(yawRight), RIGHT));
  EXPECT_TRUE(VecNear(Right(yawRight), BACK));
  EXPECT_TRUE(VecNear(Up(yawRight), UP));
}

TEST(Rotation, InverseAndNormalize) {
  const Quat q = AngleAxis(73.0f, Vec3(1, -2, 0.5f));
  const Vec3 v(0.3f, -4.0f, 2.0f);
  EXPECT_TRUE(SameRotation(q * Inverse(q), QUAT_IDENTITY));
  EXPECT_TRUE(VecNear(Rotate(Inverse(q), Rotate(q, v)), v, 1e-5f));
  const Quat scaled(q.w * 3.0f, q.x * 3.0f, q.y * 3.0f, q.z * 3.0f);
  EXPECT_TRUE(SameRotation(Normalize(scaled), q));
  EXPECT_TRUE(SameRotation(Inverse(scaled) * scaled, QUAT_IDENTITY));
  EXPECT_TRUE(SameRotation(Normalize(Quat(0, 0, 0, 0)), QUAT_IDENTITY));
}

TEST(Rotation, EulerAppliesRollThenPitchThenYaw) {
  // Roll 90 puts the right wing up; a yaw about world up then swings the nose right and
  // leaves the wing up. Yaw first and roll last would point the nose up instead.
  const Quat rollThenYaw = FromEulerDegrees(Vec3(0, 90, 90));
  EXPECT_TRUE(VecNear(Right(rollThenYaw), UP));
  EXPECT_TRUE(VecNear(Forward(rollThenYaw), RIGHT));
  // Roll 90 then pitch 90 about world right: the wing ends up forward, the nose down.
  const Quat rollThenPitch = FromEulerDegrees(Vec3(90, 0, 90));
  EXPECT_TRUE(VecNear(Right(rollThenPitch), FORWARD));
  EXPECT_TRUE(VecNear(Forward(rollThenPitch), DOWN));
  const Quat expected = AngleAxis(40, UP) * AngleAxis(30, RIGHT) * AngleAxis(50, FORWARD);
  EXPECT_TRUE(SameRotation(FromEulerDegrees(Vec3(30, 40, 50)), expected));
}

TEST(Rotation, EulerReadsBackWrappedIntoZeroTo360) {
  struct Case {
    Vec3 in, expected;
  };
  const std::vector<Case> cases = {
      {Vec3(0, 0, 0), Vec3(0, 0, 0)},
      {Vec3(10, 20, 30), Vec3(10, 20, 30)},
      {Vec3(-10, 0, 0), Vec3(350, 0, 0)},
      {Vec3(0, -90, 0), Vec3(0, 270, 0)},
      {Vec3(0, 0, -45), Vec3(0, 0, 315)},
      {Vec3(0, 735, 0), Vec3(0, 15, 0)},
      {Vec3(45, 370, -30), Vec3(45, 10, 330)},
      {Vec3(-60, 200, 170), Vec3(300, 200, 170)},
      {Vec3(89, 120, 45), Vec3(89, 120, 45)},
      {Vec3(0, 180, 0), Vec3(0, 180, 0)},
      // Pitch past the vertical reads as the equivalent attitude with pitch within +-90.
      {Vec3(120, 0, 0), Vec3(60, 180, 180)},
      // Nose straight down or up: the heading is reported as yaw and roll is 0; a roll
      // about the now vertical nose comes off the yaw at pitch 90 and adds to it at -90.
      {Vec3(90, 30, 0), Vec3(90, 30, 0)},
      {Vec3(90, 30, 20), Vec3(90, 10, 0)},
      {Vec3(-90, 30, 20), Vec3(270, 50, 0)},
      {Vec3(270, 0, 0), Vec3(270, 0, 0)},
  };
  for (const auto& c : cases) {
    const Vec3 e = EulerDegrees(FromEulerDegrees(c.in));
    for (int i = 0; i < 3; ++i) {
      // 360 and 0 are the same reading; compare on the circle.
      EXPECT_NEAR(DeltaAngle(e[i], c.expected[i]), 0.0f, 0.01f)
          << "in " << Str(c.in) << " got " << Str(e) << " axis " << i;
    }
  }
}

TEST(Rotation, EulerRoundTripRebuildsTheSameRotationNearAndAtTheVertical) {
  std::vector<Vec3> angles;
  const float pitches[] = {0,       30,      -45, 89,      89.9f, 89.999f, 90,
                           90.001f, -89.99f, -90, -90.01f, 179,   270,     -300};
  for (float pitch : pitches) {
    for (float yaw : {0.0f, 37.0f, -150.0f, 359.9f}) {
      for (float roll : {0.0f, 12.0f, -95.0f, 180.0f}) angles.emplace_back(pitch, yaw, roll);
    }
  }
  for (const Vec3& in : angles) {
    const Quat q = FromEulerDegrees(in);
    const Vec3 e = EulerDegrees(q);
    for (int i = 0; i < 3; ++i) {
      ASSERT_TRUE(std::isfinite(e[i])) << Str(in);
      EXPECT_GE(e[i], 0.0f) << Str(in);
      EXPECT_LT(e[i], 360.0f) << Str(in);
    }
    EXPECT_TRUE(SameRotation(FromEulerDegrees(e), q, 0.01f)) << Str(in) << " -> " << Str(e);
  }
}

TEST(Rotation, EulerRoundTripOfRandomRotations) {
  Random::Seed(7);
  for (int i = 0; i < 2000; ++i) {
    const Quat q = Random::Rotation();
    EXPECT_TRUE(SameRotation(FromEulerDegrees(EulerDegrees(q)), q, 0.01f)) << Str(q);
  }
}

TEST(Rotation, LookRotationPointsForwardAndKeepsUpAsCloseAsItCan) {
  struct Case {
    Vec3 forward, up;
  };
  const std::vector<Case> cases = {
      {FORWARD, UP},
      {RIGHT, UP},
      {BACK, UP},
      {Vec3(1, 2, 3), UP},
      {Vec3(0, -1, 0.01f), UP},
      {Vec3(5, 0, 0), Vec3(0, 3, 0)},
      {FORWARD, RIGHT},
      {Vec3(-2, 1, 1), Vec3(1, 1, 1)},
  };
  for (const auto& c : cases) {
    const Quat q = LookRotation(c.forward, c.up);
    const Vec3 f = Normalized(c.forward);
    EXPECT_NEAR(QuatLength(q), 1.0f, 1e-5f);
    EXPECT_TRUE(VecNear(Forward(q), f)) << Str(c.forward);
    EXPECT_TRUE(VecNear(Right(q), Normalized(Cross(c.up, f)))) << Str(c.forward);
    EXPECT_GT(Dot(Up(q), c.up), 0.0f) << Str(c.forward);
  }
  EXPECT_TRUE(SameRotation(LookRotation(FORWARD), QUAT_IDENTITY));
  EXPECT_TRUE(SameRotation(LookRotation(RIGHT), AngleAxis(90, UP)));
  // Up pointing right is the right wing down: a roll of -90.
  EXPECT_TRUE(SameRotation(LookRotation(FORWARD, RIGHT), FromEulerDegrees(Vec3(0, 0, -90))));
}

TEST(Rotation, LookRotationWithoutAUsableUpStillLooksAlongForward) {
  struct Case {
    Vec3 forward, up;
  };
  const std::vector<Case> cases = {
      {UP, UP},
      {DOWN, UP},
      {Vec3(0, 4, 0), UP},
      {FORWARD, FORWARD},
      {BACK, FORWARD},
      {Vec3(1, 2, 3), VEC3_ZERO},
      {Vec3(1e-8f, 1, 0), UP},
  };
  for (const auto& c : cases) {
    const Quat q = LookRotation(c.forward, c.up);
    ASSERT_TRUE(IsFinite(q)) << Str(c.forward) << " " << Str(c.up);
    EXPECT_NEAR(QuatLength(q), 1.0f, 1e-5f);
    EXPECT_TRUE(VecNear(Forward(q), Normalized(c.forward))) << Str(c.forward) << " " << Str(c.up);
  }
  // Looking straight up is the nose pitched up from level, top of the head facing back.
  EXPECT_TRUE(SameRotation(LookRotation(UP), AngleAxis(-90, RIGHT)));
  EXPECT_TRUE(SameRotation(LookRotation(VEC3_ZERO), QUAT_IDENTITY));
  EXPECT_TRUE(SameRotation(LookRotation(Vec3(1e-6f, 0, 0)), QUAT_IDENTITY));
}

TEST(Rotation, FromToRotationIsTheShortestArc) {
  struct Case {
    Vec3 from, to;
  };
  const std::vector<Case> cases = {
      {FORWARD, RIGHT},
      {Vec3(1, 2, 3), Vec3(-3, 0.5f, 2)},
      {Vec3(0, 0, 10), Vec3(0, 0.1f, 0)},  // lengths do not matter
      {UP, UP},
      {FORWARD, BACK},  // opposite
      {UP, DOWN},
      {Vec3(1, 2, 3), Vec3(-2, -4, -6)},
      {FORWARD, Vec3(1e-4f, 0, -1)},  // nearly opposite
      {FORWARD, Vec3(3e-6f, 0, -1)},  // within a few millionths of opposite
      {RIGHT, Vec3(1, 1e-4f, 0)},     // nearly the same
  };
  for (const auto& c : cases) {
    const Quat q = FromToRotation(c.from, c.to);
    EXPECT_NEAR(QuatLength(q), 1.0f, 1e-5f);
    EXPECT_TRUE(VecNear(Rotate(q, Normalized(c.from)), Normalized(c.to), 1e-5f))
        << Str(c.from) << " -> " << Str(c.to);
    // The shortest arc turns by exactly the angle between the two.
    EXPECT_NEAR(Angle(QUAT_IDENTITY, q), Angle(c.from, c.to), 0.02f)
        << Str(c.from) << " -> " << Str(c.to);
  }
  // Turning a level heading around is a yaw: the bird stays upright.
  EXPECT_TRUE(VecNear(Up(FromToRotation(FORWARD, BACK)), UP));
  EXPECT_TRUE(SameRotation(FromToRotation(VEC3_ZERO, UP), QUAT_IDENTITY));
  EXPECT_TRUE(SameRotation(FromToRotation(UP, VEC3_ZERO), QUAT_IDENTITY));
}

TEST(Rotation, SlerpEndpointsClampingAndEvenSpeed) {
  const Quat a = AngleAxis(10, Vec3(1, 1, 0));
  const Quat b = AngleAxis(100, Vec3(0, 1, 2));
  EXPECT_TRUE(SameRotation(Slerp(a, b, 0), a));
  EXPECT_TRUE(SameRotation(Slerp(a, b, 1), b));
  EXPECT_TRUE(SameRotation(Slerp(a, b, -2), a));
  EXPECT_TRUE(SameRotation(Slerp(a, b, 3), b));
  const float total = Angle(a, b);
  for (float t : {0.1f, 0.25f, 0.5f, 0.9f}) {
    EXPECT_NEAR(Angle(a, Slerp(a, b, t)), t * total, 0.01f) << t;
    EXPECT_NEAR(Angle(Slerp(a, b, t), b), (1 - t) * total, 0.01f) << t;
  }
  const Quat yaw90 = AngleAxis(90, UP);
  EXPECT_TRUE(SameRotation(Slerp(QUAT_IDENTITY, yaw90, 0.5f), AngleAxis(45, UP)));
  EXPECT_TRUE(SameRotation(SlerpUnclamped(QUAT_IDENTITY, yaw90, 2.0f), AngleAxis(180, UP)));
  EXPECT_TRUE(SameRotation(SlerpUnclamped(QUAT_IDENTITY, yaw90, -1.0f), AngleAxis(-90, UP)));
}

TEST(Rotation, SlerpTakesTheShortWayRound) {
  const Quat yaw90 = AngleAxis(90, UP);
  // -q is the same rotation as q; the blend must not swing through the other 270 degrees.
  EXPECT_TRUE(SameRotation(Slerp(QUAT_IDENTITY, -yaw90, 0.5f), AngleAxis(45, UP)));
  // A yaw of 270 is a yaw of -90: halfway is -45.
  EXPECT_TRUE(SameRotation(Slerp(QUAT_IDENTITY, AngleAxis(270, UP), 0.5f), AngleAxis(-45, UP)));
  // Nearly equal rotations (the straight-blend branch) still give unit results in between.
  const Quat close = AngleAxis(0.5f, UP);
  const Quat mid = Slerp(QUAT_IDENTITY, -close, 0.5f);
  EXPECT_TRUE(SameRotation(mid, AngleAxis(0.25f, UP), 0.001f));
}

TEST(Rotation, AngleBetweenRotations) {
  const Quat q = AngleAxis(33, Vec3(1, 2, 3));
  EXPECT_NEAR(Angle(QUAT_IDENTITY, AngleAxis(90, UP)), 90.0f, 1e-3f);
  EXPECT_NEAR(Angle(AngleAxis(90, UP), QUAT_IDENTITY), 90.0f, 1e-3f);
  EXPECT_NEAR(Angle(QUAT_IDENTITY, AngleAxis(180, RIGHT)), 180.0f, 1e-3f);
  EXPECT_NEAR(Angle(QUAT_IDENTITY, AngleAxis(270, RIGHT)), 90.0f, 1e-3f);
  EXPECT_NEAR(Angle(q, -q), 0.0f, 1e-3f);
  EXPECT_NEAR(Angle(q, q * AngleAxis(20, FORWARD)), 20.0f, 1e-3f);
  // Small turns stay precise (an acos of the dot product reads 0 here in float).
  EXPECT_NEAR(Angle(q, q * AngleAxis(0.01f, UP)), 0.01f, 1e-4f);
}

TEST(Rotation, RotateTowardsStepsByAtMostTheLimit) {
  const Quat target = AngleAxis(90, UP);
  EXPECT_TRUE(SameRotation(RotateTowards(QUAT_IDENTITY, target, 30), AngleAxis(30, UP)));
  EXPECT_TRUE(SameRotation(RotateTowards(QUAT_IDENTITY, target, 90), target));
  EXPECT_TRUE(SameRotation(RotateTowards(QUAT_IDENTITY, target, 500), target));
  EXPECT_TRUE(SameRotation(RotateTowards(QUAT_IDENTITY, target, 0), QUAT_IDENTITY));
  EXPECT_TRUE(SameRotation(RotateTowards(target, target, 5), target));
  EXPECT_TRUE(SameRotation(RotateTowards(QUAT_IDENTITY, -target, 30), AngleAxis(30, UP)));
}

}  // namespace
}  // namespace pw::platform::math
