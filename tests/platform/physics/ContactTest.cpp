// Collision begin and end with their impulse, trigger enter and leave on the exact steps,
// who hears them, the layer matrix, and objects destroyed in the middle of a contact; the
// impulse of a contact pushed from several sides, and a hull striking the ground its wheels
// roll on.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/math/Rotation.hpp"
#include "platform/physics/BoxCollider.hpp"
#include "platform/physics/MeshCollider.hpp"
#include "platform/physics/Physics.hpp"
#include "platform/physics/SphereCollider.hpp"
#include "platform/physics/WheelCollider.hpp"
#include "support/PhysicsWorldFixture.hpp"

using namespace pw::platform::core;
using namespace pw::platform::physics;
using pw::platform::math::Vec3;
using pw::test::ContactRecorder;
using pw::test::PhysicsWorldFixture;
using Calls = std::vector<std::string>;

namespace {

class ContactTest : public ::testing::Test, public PhysicsWorldFixture {
 protected:
  /// Steps until the recorder hears a begin (at most 5 s); the velocity before that step.
  Vec3 StepUntilBegin(RigidBody& body, const ContactRecorder& recorder) {
    Vec3 before = body.Velocity();
    for (int i = 0; i < 250 && recorder.Of("begin").empty(); ++i) {
      before = body.Velocity();
      Steps(1);
    }
    return before;
  }

  /// A kinematic ball of radius 0.5 at x, y = 5.
  RigidBody& MakeBall(float x) {
    SceneObject& ball = scene.CreateObject("Ball");
    ball.GetTransform().SetPosition({x, 5, 0});
    ball.AddComponent<SphereCollider>().radius = 0.5f;
    auto& body = ball.AddComponent<RigidBody>();
    body.SetKinematic(true);
    return body;
  }

  /// A static trigger box of 2 m at the origin, y = 5.
  SceneObject& MakeGate() {
    SceneObject& gate = scene.CreateObject("Gate");
    gate.GetTransform().SetPosition({0, 5, 0});
    auto& box = gate.AddComponent<BoxCollider>();
    box.size = {2, 2, 2};
    box.isTrigger = true;
    return gate;
  }
};

TEST_F(ContactTest, LandingBeginsOnceWithTheImpulseThatStoppedTheFallAndLiftingEndsIt) {
  const float mass = 2;
  RigidBody& box = MakeBox({0, 6, 0}, {1, 1, 1}, mass);
  auto& heard = box.Owner().AddComponent<ContactRecorder>();
  auto& floorHeard = floor.AddComponent<ContactRecorder>();
  const Vec3 before = StepUntilBegin(box, heard);
  ASSERT_EQ(heard.Of("begin").size(), 1u);
  const float dv = box.Velocity().y - before.y;
  ASSERT_GT(dv, 5) << "the landing step stopped a fall of about 10 m/s";
  // Momentum over the step: J = m dv + m g dt.
  const float expected = mass * dv + mass * 9.81f * 0.02f;
  const auto begin = heard.Of("begin")[0];
  EXPECT_NEAR(begin.impulse, expected, 0.1f * expected);
  EXPECT_EQ(begin.other, "Floor");
  EXPECT_EQ(begin.part, "Floor");
  ASSERT_EQ(floorHeard.Of("begin").size(), 1u);
  EXPECT_EQ(floorHeard.Of("begin")[0].other, "Box");
  EXPECT_EQ(floorHeard.Of("begin")[0].impulse, begin.impulse);
  EXPECT_EQ(floorHeard.Of("begin")[0].step, begin.step);

  Simulate(1);
  EXPECT_EQ(heard.Calls(), (Calls{"begin:Floor"})) << "resting is one long contact";

  box.SetPosition({0, 5, 0});
  const std::int64_t liftStep = physics.StepCount() + 1;
  Steps(3);
  EXPECT_EQ(heard.Calls(), (Calls{"begin:Floor", "end:Floor"}));
  EXPECT_EQ(floorHeard.Calls(), (Calls{"begin:Box", "end:Box"}));
  EXPECT_EQ(heard.Of("end")[0].step, liftStep) << "ends on the first step without a contact";
}

TEST_F(ContactTest, AGroovesTwoWallsGiveTheImpulseThatStoppedTheBallNotTheSumOfTheirSizes) {
  // A 90-degree groove along x (one collider), its bottom line at y = 1.
  SceneObject& groove = scene.CreateObject("Groove");
  groove.AddComponent<MeshCollider>().SetMesh(
      {{-5, 1, 0}, {5, 1, 0}, {-5, 6, 5}, {5, 6, 5}, {-5, 6, -5}, {5, 6, -5}},
      {0, 2, 1, 1, 2, 3, 0, 1, 4, 1, 5, 4});
  SceneObject& ball = scene.CreateObject("Ball");
  ball.GetTransform().SetPosition({0, 1 + 0.5f * std::sqrt(2.0f) + 0.1f, 0});
  ball.AddComponent<SphereCollider>().radius = 0.5f;
  auto& body = ball.AddComponent<RigidBody>();
  body.SetVelocity({0, -8, 0});
  auto& heard = ball.AddComponent<ContactRecorder>();
  const Vec3 before = StepUntilBegin(body, heard);
  ASSERT_EQ(heard.Of("begin").size(), 1u) << "both walls are one contact";
  const float dv = body.Velocity().y - before.y;
  ASSERT_GT(dv, 6) << "the groove stopped a fall of 8 m/s";
  const float expected = dv + 9.81f * 0.02f;  // 1 kg
  EXPECT_NEAR(heard.Of("begin")[0].impulse, expected, 0.1f * expected)
      << "each wall pushes at 45 degrees: their sizes add up to about 1.41 times as much";
}

TEST_F(ContactTest, AHullStrikingTheGroundItsWheelsRollOnBeginsAContactOfItsOwn) {
  SceneObject& cart = scene.CreateObject("Cart");
  cart.GetTransform().SetPosition({0, 0.6f, 0});
  cart.AddComponent<BoxCollider>().size = {1, 0.4f, 1.4f};
  auto& body = cart.AddComponent<RigidBody>();
  for (const Vec3& place :
       {Vec3{0, -0.1f, 0.5f}, Vec3{-0.4f, -0.1f, -0.5f}, Vec3{0.4f, -0.1f, -0.5f}}) {
    SceneObject& wheel = scene.CreateObject("Wheel", &cart);
    wheel.GetTransform().SetLocalPosition(place);
    wheel.AddComponent<WheelCollider>();
  }
  auto& heard = cart.AddComponent<ContactRecorder>();
  Simulate(3);
  ASSERT_EQ(heard.Calls(), (Calls{"begin:Floor"})) << "rolling on its wheels";
  body.SetVelocity({0, -15, 0});  // the hull slammed down, the wheels still on the floor
  Simulate(0.2);
  const auto begins = heard.Of("begin");
  ASSERT_GE(begins.size(), 2u) << "the hull's strike is heard";
  // The wheels' dampers slow it over the hull's last 0.3 m; what is left is a hard knock.
  EXPECT_GT(begins[1].impulse, 2.0f);
}

TEST_F(ContactTest, ChildColliderCallsReachTheBodyObjectAndTheChildEachOnce) {
  SceneObject& plane = scene.CreateObject("Plane");
  plane.GetTransform().SetPosition({0, 1, 0});
  plane.AddComponent<RigidBody>();
  auto& planeHeard = plane.AddComponent<ContactRecorder>();
  SceneObject& wing = scene.CreateObject("Wing", &plane);
  wing.AddComponent<BoxCollider>().size = {3, 0.2f, 1};
  auto& wingHeard = wing.AddComponent<ContactRecorder>();
  auto& floorHeard = floor.AddComponent<ContactRecorder>();
  Simulate(2);
  EXPECT_EQ(planeHeard.Calls(), (Calls{"begin:Floor"}));
  EXPECT_EQ(wingHeard.Calls(), (Calls{"begin:Floor"}));
  ASSERT_EQ(floorHeard.Calls(), (Calls{"begin:Plane"})) << "other is the body's object";
  EXPECT_EQ(floorHeard.entries[0].part, "Wing") << "otherCollider is the collider's own object";
  EXPECT_GT(floorHeard.entries[0].impulse, 0);
}

TEST_F(ContactTest, TriggerEnterAndLeaveFallOnTheStepsWhereTheShapesStartAndStopTouching) {
  SceneObject& gate = MakeGate();
  auto& gateHeard = gate.AddComponent<ContactRecorder>();
  RigidBody& ball = MakeBall(-3.05f);
  auto& ballHeard = ball.Owner().AddComponent<ContactRecorder>();
  // The ball (radius 0.5) touches the 2 m box while its centre is within 1.5 m of the
  // middle: from x = -1.45 (the 16th move) to x = 1.45 (the 45th).
  std::int64_t enterStep = -1, leaveStep = -1;
  for (int i = 1; i <= 60; ++i) {
    const float x = -3.05f + 0.1f * static_cast<float>(i);
    ball.MovePosition({x, 5, 0});
    Steps(1);
    const bool touching = std::fabs(x) <= 1.5f;
    if (touching && enterStep < 0) enterStep = physics.StepCount();
    if (!touching && enterStep >= 0 && leaveStep < 0) leaveStep = physics.StepCount();
  }
  ASSERT_EQ(gateHeard.Calls(), (Calls{"enter:Ball", "leave:Ball"}));
  EXPECT_EQ(gateHeard.entries[0].step, enterStep);
  EXPECT_EQ(gateHeard.entries[1].step, leaveStep);
  EXPECT_EQ(gateHeard.entries[0].part, "Ball") << "otherBody";
  EXPECT_EQ(ballHeard.Calls(), (Calls{"enter:Gate", "leave:Gate"})) << "the entering side hears";
  EXPECT_EQ(ballHeard.entries[0].step, enterStep);
}

TEST_F(ContactTest, ABoxTriggerHoldingABodyHearsNothingMoreUntilItLeavesOnTheExactStep) {
  // A level's bounds: a box turned 30 degrees about up, the ball flying out of it along x.
  // In the box's frame the ball's centre is at x cos 30 from the middle across the face it
  // leaves by, so the ball (radius 0.5) touches the box (half size 10) up to x = 10.5 / cos 30.
  SceneObject& bounds = scene.CreateObject("Bounds");
  bounds.GetTransform().SetPositionAndRotation({0, 5, 0},
                                               pw::platform::math::FromEulerDegrees({0, 30, 0}));
  auto& box = bounds.AddComponent<BoxCollider>();
  box.size = {20, 20, 20};
  box.isTrigger = true;
  auto& boundsHeard = bounds.AddComponent<ContactRecorder>();
  RigidBody& ball = MakeBall(0);
  const float leaveAt = 10.5f / std::cos(30 * pw::platform::math::DEG_TO_RAD);
  std::int64_t firstStep = -1, leaveStep = -1;
  for (int i = 1; i <= 60; ++i) {
    const float x = 0.25f * static_cast<float>(i);
    ball.MovePosition({x, 5, 0});
    Steps(1);
    if (i == 1) firstStep = physics.StepCount();
    if (x > leaveAt && leaveStep < 0) leaveStep = physics.StepCount();
  }
  ASSERT_EQ(boundsHeard.Calls(), (Calls{"enter:Ball", "leave:Ball"}));
  EXPECT_EQ(boundsHeard.entries[0].step, firstStep) << "inside from the first step";
  EXPECT_EQ(boundsHeard.entries[1].step, leaveStep);
  ball.MovePosition({0, 5, 0});
  Steps(1);
  EXPECT_EQ(boundsHeard.Calls(), (Calls{"enter:Ball", "leave:Ball", "enter:Ball"}));
}

TEST_F(ContactTest, ATriggerMovedEveryStepEntersAndLeavesOnTheExactSteps) {
  // A bird: a small trigger moved by its transform a little every step, then at one jump.
  RigidBody& ball = MakeBall(0);
  auto& ballHeard = ball.Owner().AddComponent<ContactRecorder>();
  SceneObject& bird = scene.CreateObject("Bird");
  bird.GetTransform().SetPosition({-3, 5, 0});
  auto& sphere = bird.AddComponent<SphereCollider>();
  sphere.radius = 0.4f;
  sphere.isTrigger = true;
  Steps(1);
  // They touch while the centres are within 0.9 m.
  std::int64_t enterStep = -1, leaveStep = -1;
  for (int i = 1; i <= 60; ++i) {
    const float x = -3 + 0.1f * static_cast<float>(i);
    bird.GetTransform().SetPosition({x, 5, 0});
    Steps(1);
    const bool touching = std::fabs(x) <= 0.9f;
    if (touching && enterStep < 0) enterStep = physics.StepCount();
    if (!touching && enterStep >= 0 && leaveStep < 0) leaveStep = physics.StepCount();
  }
  ASSERT_EQ(ballHeard.Calls(), (Calls{"enter:Bird", "leave:Bird"}));
  EXPECT_EQ(ballHeard.entries[0].step, enterStep);
  EXPECT_EQ(ballHeard.entries[1].step, leaveStep);
  bird.GetTransform().SetPosition({40, 5, 0});
  Steps(3);
  bird.GetTransform().SetPosition({0.2f, 5, 0});  // from far away onto the ball in one step
  Steps(1);
  EXPECT_EQ(ballHeard.Calls(), (Calls{"enter:Bird", "leave:Bird", "enter:Bird"}));
  EXPECT_EQ(ballHeard.entries[2].step, physics.StepCount());
}

TEST_F(ContactTest, TriggerOnAChildHearsTheBodyAndTheBodyHearsLeavingAVolume) {
  SceneObject& gate = MakeGate();
  auto& gateHeard = gate.AddComponent<ContactRecorder>();
  SceneObject& plane = scene.CreateObject("Plane");
  plane.GetTransform().SetPosition({-0.5f, 5, 0});
  auto& body = plane.AddComponent<RigidBody>();
  body.useGravity = false;
  auto& planeHeard = plane.AddComponent<ContactRecorder>();
  SceneObject& hull = scene.CreateObject("Hull", &plane);
  hull.AddComponent<SphereCollider>().radius = 0.25f;
  body.SetVelocity({5, 0, 0});
  Simulate(1);
  EXPECT_EQ(gateHeard.Calls(), (Calls{"enter:Hull", "leave:Hull"}));
  EXPECT_EQ(gateHeard.entries[0].part, "Plane");
  EXPECT_EQ(planeHeard.Calls(), (Calls{"enter:Gate", "leave:Gate"}));
}

TEST_F(ContactTest, StaticColliderInOrMovedThroughAStaticTriggerMakesNoCalls) {
  SceneObject& gate = MakeGate();
  auto& gateHeard = gate.AddComponent<ContactRecorder>();
  SceneObject& post = scene.CreateObject("Post");
  post.GetTransform().SetPosition({0, 5, 0});
  post.AddComponent<SphereCollider>();
  auto& postHeard = post.AddComponent<ContactRecorder>();
  for (int i = 0; i < 40; ++i) {
    post.GetTransform().SetPosition({-2 + 0.1f * static_cast<float>(i), 5, 0});
    Steps(1);
  }
  EXPECT_TRUE(gateHeard.entries.empty());
  EXPECT_TRUE(postHeard.entries.empty());
}

TEST_F(ContactTest, LayersThatDoNotCollidePassThrough) {
  Physics::SetLayerCollision(5, 0, false);
  EXPECT_FALSE(Physics::LayersCollide(0, 5));
  EXPECT_TRUE(Physics::LayersCollide(5, 5));
  RigidBody& ghost = MakeBox({0, 1, 0}, {1, 1, 1}, 1, "Ghost");
  ghost.Owner().SetLayer(5);
  RigidBody& solid = MakeBox({5, 1, 0}, {1, 1, 1}, 1, "Solid");
  auto& heard = ghost.Owner().AddComponent<ContactRecorder>();
  Simulate(1);
  EXPECT_LT(ghost.Position().y, -1) << "fell through the floor";
  EXPECT_NEAR(solid.Position().y, 0.5f, 0.02f);
  EXPECT_TRUE(heard.entries.empty());

  // Changing the matrix while resting refilters from the next step.
  Physics::SetLayerCollision(5, 0, true);
  solid.Owner().SetLayer(5);
  Physics::SetLayerCollision(5, 0, false);
  Simulate(0.5);
  EXPECT_LT(solid.Position().y, 0);
}

TEST_F(ContactTest, DestroyingABodyMidContactCallsNothingOnItAndCrashesNothing) {
  RigidBody& box = MakeBox({0, 0.5f, 0});
  auto& heard = box.Owner().AddComponent<ContactRecorder>();
  auto& floorHeard = floor.AddComponent<ContactRecorder>();
  Steps(3);
  ASSERT_EQ(heard.Calls(), (Calls{"begin:Floor"}));
  Ref<ContactRecorder> stillThere(heard);
  scene.Destroy(box.Owner());
  EXPECT_TRUE(stillThere);
  Steps(3);
  EXPECT_FALSE(stillThere);
  EXPECT_EQ(floorHeard.Calls(), (Calls{"begin:Box"})) << "leaving the world is silent";
}

TEST_F(ContactTest, BodyDestroyedByItsOwnBeginCallIsCalledNoMore) {
  struct Counting : Component {
    int* calls = nullptr;
    bool destroy = false;
    void OnCollisionBegin(const Collision&) override {
      ++*calls;
      if (destroy) GetScene().Destroy(Owner());
    }
    void OnCollisionEnd(const Collision&) override { ++*calls; }
  };
  int destroyerCalls = 0, laterCalls = 0;
  RigidBody& box = MakeBox({0, 0.5f, 0});
  auto& destroyer = box.Owner().AddComponent<Counting>();
  destroyer.calls = &destroyerCalls;
  destroyer.destroy = true;
  box.Owner().AddComponent<Counting>().calls = &laterCalls;  // marked for destruction first
  auto& floorHeard = floor.AddComponent<ContactRecorder>();
  // Two physics steps in one frame: the second runs before the destruction is carried out.
  game.engine.RunFrame(0.04);
  EXPECT_EQ(destroyerCalls, 1);
  EXPECT_EQ(laterCalls, 0);
  EXPECT_EQ(floorHeard.Calls(), (Calls{"begin:Box"}));
  Steps(3);
  EXPECT_EQ(floorHeard.Calls(), (Calls{"begin:Box"}));
}

TEST_F(ContactTest, DisablingAColliderMidTriggerIsSilentAndReenablingEntersAgain) {
  SceneObject& gate = MakeGate();
  auto& gateHeard = gate.AddComponent<ContactRecorder>();
  RigidBody& ball = MakeBall(0);
  Steps(1);
  auto* sphere = ball.Owner().GetComponent<SphereCollider>();
  sphere->SetEnabled(false);
  Steps(2);
  sphere->SetEnabled(true);
  Steps(2);
  EXPECT_EQ(gateHeard.Calls(), (Calls{"enter:Ball", "enter:Ball"}));
}

TEST_F(ContactTest, UnloadingTheSceneMidContactIsSafeAndTheNextSceneSimulates) {
  RigidBody& box = MakeBox({0, 0.5f, 0});
  box.Owner().AddComponent<ContactRecorder>();
  SceneObject& wheel = scene.CreateObject("Wheel", &box.Owner());
  wheel.AddComponent<WheelCollider>();
  MakeGate().GetTransform().SetPosition({0, 0.5f, 0});
  MakeBall(0).GetTransform().SetPosition({0, 0.5f, 0});
  Steps(3);
  Scene& next = game.NewScene("Next");
  SceneObject& crate = next.CreateObject("Crate");
  crate.GetTransform().SetPosition({0, 10, 0});
  crate.AddComponent<SphereCollider>();
  auto& body = crate.AddComponent<RigidBody>();
  Steps(10);
  EXPECT_LT(body.Position().y, 10);
}

}  // namespace
