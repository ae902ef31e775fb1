// Transforms: the game's left-handed axes, parents, and local/world conversions.
#include <gtest/gtest.h>

#include "platform/math/Rotation.hpp"
#include "support/TestGame.hpp"

using namespace pw::platform::core;
using namespace pw::platform::math;
using pw::test::TestGame;

namespace {
void ExpectNear(const Vec3& a, const Vec3& b) {
  EXPECT_NEAR(a.x, b.x, 1e-4f);
  EXPECT_NEAR(a.y, b.y, 1e-4f);
  EXPECT_NEAR(a.z, b.z, 1e-4f);
}
}  // namespace

TEST(TransformTest, AxesFollowTheGamesFrame) {
  TestGame game;
  Transform& t = game.NewScene().CreateObject("Plane").GetTransform();
  ExpectNear(t.Forward(), {0, 0, 1});
  ExpectNear(t.Right(), {1, 0, 0});
  ExpectNear(t.Up(), {0, 1, 0});
  t.SetLocalEulerAngles({0, 90, 0});  // yaw right
  ExpectNear(t.Forward(), {1, 0, 0});
  t.SetLocalEulerAngles({90, 0, 0});  // positive pitch: nose down
  ExpectNear(t.Forward(), {0, -1, 0});
  t.SetLocalEulerAngles({0, 0, 90});  // positive roll: right wing up
  ExpectNear(t.Right(), {0, 1, 0});
}

TEST(TransformTest, ChildPoseFollowsARotatedScaledParentBothWays) {
  TestGame game;
  Scene& scene = game.NewScene();
  SceneObject& parent = scene.CreateObject("Parent");
  SceneObject& child = scene.CreateObject("Child", &parent);
  Transform& p = parent.GetTransform();
  Transform& c = child.GetTransform();
  p.SetPosition({10, 0, 0});
  p.SetLocalEulerAngles({0, 90, 0});
  p.SetLocalScale({2, 2, 2});
  c.SetLocalPosition({0, 0, 1});

  ExpectNear(c.Position(), {12, 0, 0});
  ExpectNear(c.Forward(), {1, 0, 0});
  ExpectNear(p.InverseTransformPoint(c.Position()), {0, 0, 1});
  ExpectNear(p.TransformDirection({0, 0, 1}), {1, 0, 0});
  ExpectNear(p.TransformVector({0, 0, 1}), {2, 0, 0});
  ExpectNear(p.InverseTransformDirection({1, 0, 0}), {0, 0, 1});
  ExpectNear(p.InverseTransformVector({2, 0, 0}), {0, 0, 1});

  c.SetPosition({10, 4, 0});
  ExpectNear(c.LocalPosition(), {0, 2, 0});
  ExpectNear(c.LossyScale(), {2, 2, 2});
}

TEST(TransformTest, ReparentingKeepsTheWorldPoseOrTheLocalValues) {
  TestGame game;
  Scene& scene = game.NewScene();
  Transform& a = scene.CreateObject("A").GetTransform();
  Transform& b = scene.CreateObject("B").GetTransform();
  a.SetPosition({5, 0, 0});
  a.SetLocalEulerAngles({0, 180, 0});
  b.SetPosition({1, 2, 3});

  b.SetParent(&a, true);
  ExpectNear(b.Position(), {1, 2, 3});
  ExpectNear(b.Forward(), {0, 0, 1});
  EXPECT_EQ(a.ChildCount(), 1);

  b.SetParent(nullptr, false);
  EXPECT_EQ(a.ChildCount(), 0);
  ExpectNear(b.Position(), b.LocalPosition());

  LogCapture log;
  b.SetParent(&a);
  a.SetParent(&b);  // a cycle
  EXPECT_EQ(a.Parent(), nullptr);
  EXPECT_EQ(log.Count(LogLevel::Warning), 1);
}
