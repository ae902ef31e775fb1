// Rigid bodies: gravity, the damping law, velocity writes, forces and torques, one Bullet
// step per physics step, inertia from the shapes, kinematic moves, interpolation, and
// what a body does without a physics system.
#include <gtest/gtest.h>

#include "platform/core/Log.hpp"
#include "platform/math/Rotation.hpp"
#include "platform/physics/BoxCollider.hpp"
#include "platform/physics/SphereCollider.hpp"
#include "support/ContentFolder.hpp"
#include "support/ErrorLine.hpp"
#include "support/PhysicsWorldFixture.hpp"

using namespace pw::platform::core;
using namespace pw::platform::physics;
using pw::platform::math::Vec3;
using pw::test::PhysicsWorldFixture;

namespace {

// Runs bodies through fixed physics steps and compares their velocity, position and inertia with
// closed formulas. FreeBox supplies a body out of reach of the floor, and most tests switch off
// gravity or angular drag so that only the effect under test is left. Steps advances by whole
// steps, and the expected values use a step of 0.02 s unless a test sets another. The two tests at
// the end build their own game instead of using the fixture: one has no physics system, the other
// reads its body from a scene file.
class RigidBodyTest : public ::testing::Test, public PhysicsWorldFixture {
 protected:
  /// A box high above the floor that nothing touches.
  RigidBody& FreeBox(Vec3 size = {1, 1, 1}, float mass = 1) {
    // The name matters: the test of the disabled body looks for 'Free' in the warning.
    return MakeBox({0, 100, 0}, size, mass, "Free");
  }
};

TEST_F(RigidBodyTest, FallsOneSecondAsSemiImplicitEulerSteps) {
  RigidBody& body = FreeBox();
  body.angularDrag = 0;
  Simulate(1.0);
  // n steps of dt: v = g n dt, and the drop is g dt^2 n (n + 1) / 2 (each step moves with
  // the velocity it ends with); the exact parabola would be g t^2 / 2 = 4.905 m.
  const float dt = 0.02f, g = 9.81f;
  // 50 steps of 0.02 s make 1 s: the speed is 9.81 m/s and the drop 9.81 * 0.0004 * 1275 = 5.003
  // m. The tolerance of 1 mm tells this from the 4.905 m of the parabola.
  const int n = 50;
  EXPECT_NEAR(body.Velocity().y, -g * n * dt, 1e-3f);
  EXPECT_NEAR(body.Position().y, 100 - g * dt * dt * n * (n + 1) / 2, 1e-3f);
  EXPECT_NEAR(body.Position().x, 0, 1e-6f);
  EXPECT_EQ(physics.StepCount(), n);
}

TEST_F(RigidBodyTest, DampingDividesVelocitiesByOnePlusDragTimesStepEachStep) {
  for (float drag : {0.0f, 0.5f, 3.0f, 20.0f}) {
    SCOPED_TRACE("drag " + std::to_string(drag));
    RigidBody& body = FreeBox();
    body.useGravity = false;
    body.SetDrag(drag);
    body.SetAngularDrag(drag);
    const Vec3 v0{4, -2, 7}, w0{0.5f, -1, 2};
    body.SetVelocity(v0);
    body.SetAngularVelocity(w0);
    // Drag 20 gives 1 / 1.4 = 0.714 a step, and 0.364 after three. Multiplying by 1 - drag * dt
    // would give 0.6 instead. The quotient stays above zero for any positive drag, so damping
    // never turns a velocity round.
    const float factor = 1.0f / (1.0f + drag * 0.02f);
    float expected = 1;
    for (int step = 1; step <= 3; ++step) {
      Steps(1);
      expected *= factor;
      for (int axis = 0; axis < 3; ++axis) {
        EXPECT_NEAR(body.Velocity()[axis], v0[axis] * expected, 1e-5f) << "step " << step;
        EXPECT_NEAR(body.AngularVelocity()[axis], w0[axis] * expected, 1e-5f) << "step " << step;
      }
    }
    // The next round puts its box at the same spot, so this one has to leave the world first. The
    // reference body must not be used after this.
    scene.Destroy(body.Owner());
    Steps(1);
  }
}

TEST_F(RigidBodyTest, VelocityWritesAreReadBackAtOnce) {
  // Writes velocities from inside the fixed update and reads one back before any step has used it.
  struct Writer : Component {
    RigidBody* body = nullptr;
    Vec3 readBack{0};
    void OnFixedUpdate() override {
      body->SetVelocity({1, 2, 3});
      body->SetAngularVelocity({0, 4, 0});
      readBack = body->Velocity();
      // Comes after readBack is taken, so readBack holds the plain written value (1, 2, 3).
      body->AddForce({0, 0, 5}, ForceMode::VelocityChange);
    }
  };
  RigidBody& body = FreeBox();
  body.useGravity = false;
  body.angularDrag = 0;
  auto& writer = body.Owner().AddComponent<Writer>();
  // Has to be set before the first step, because OnFixedUpdate dereferences it.
  writer.body = &body;
  // Each step writes z = 3 afresh and then adds 5, so two steps end at 8; a sum carried over would
  // give 13.
  Steps(2);
  EXPECT_EQ(writer.readBack, Vec3(1, 2, 3));
  EXPECT_NEAR(body.Velocity().z, 8, 1e-6f) << "a velocity change adds at once";
  EXPECT_NEAR(body.AngularVelocity().y, 4, 1e-6f);
}

TEST_F(RigidBodyTest, ForcesAndTorquesChangeTheVelocityInTheNextStepByTheirMode) {
  const Vec3 size{1, 2, 3};
  const float mass = 2, dt = 0.02f;
  // Box about its centre: I = m / 12 (b^2 + c^2, a^2 + c^2, a^2 + b^2).
  const Vec3 inertia = mass / 12 * Vec3(4 + 9, 1 + 9, 1 + 4);
  struct Case {
    ForceMode mode;
    Vec3 dv;  // per unit of force along x
    Vec3 dw;  // per unit of torque along (1, 1, 1)
  };
  // Force is scaled by the step and divided by mass or inertia, Acceleration only scaled by the
  // step, Impulse only divided, and VelocityChange taken as it is. A push of 3 thus gives 0.03,
  // 0.06, 1.5 and 3 m/s.
  const Case cases[] = {
      {ForceMode::Force, Vec3(dt / mass, 0, 0), dt / inertia},
      {ForceMode::Acceleration, Vec3(dt, 0, 0), Vec3(dt)},
      {ForceMode::Impulse, Vec3(1 / mass, 0, 0), 1.0f / inertia},
      {ForceMode::VelocityChange, Vec3(1, 0, 0), Vec3(1)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("mode " + std::to_string(static_cast<int>(c.mode)));
    RigidBody& body = FreeBox(size, mass);
    body.useGravity = false;
    body.angularDrag = 0;
    EXPECT_NEAR(body.InertiaTensor().x, inertia.x, 1e-5f);
    EXPECT_NEAR(body.InertiaTensor().y, inertia.y, 1e-5f);
    EXPECT_NEAR(body.InertiaTensor().z, inertia.z, 1e-5f);
    body.AddForce({3, 0, 0}, c.mode);
    body.AddTorque({3, 3, 3}, c.mode);
    Steps(1);
    for (int axis = 0; axis < 3; ++axis) {
      EXPECT_NEAR(body.Velocity()[axis], 3 * c.dv[axis], 1e-5f);
      // The box starts unrotated, so its own axes match the world's and each torque component is
      // divided by one moment.
      EXPECT_NEAR(body.AngularVelocity()[axis], 3 * c.dw[axis], 1e-4f);
    }
    Steps(1);
    EXPECT_NEAR(body.Velocity().x, 3 * c.dv.x, 1e-5f) << "a force lasts one step";
    scene.Destroy(body.Owner());
    Steps(1);
  }
}

TEST_F(RigidBodyTest, ForceAtAPointOffTheCentreAlsoTurnsTheBody) {
  RigidBody& body = FreeBox({2, 2, 2}, 1);
  body.useGravity = false;
  body.angularDrag = 0;
  // 1 N along +z at 1 m to the right: torque r x F = (1, 0, 0) x (0, 0, 1) = (0, -1, 0).
  body.AddForceAtPosition({0, 0, 1}, body.Position() + Vec3(1, 0, 0));
  Steps(1);
  // The moment of the 2 m cube is 8 / 12 = 0.667, so 1 N m over 0.02 s gives -0.03 rad/s about y.
  const float inertia = 1.0f / 12 * 8;
  EXPECT_NEAR(body.Velocity().z, 0.02f, 1e-6f);
  EXPECT_NEAR(body.AngularVelocity().y, -0.02f / inertia, 1e-5f);
}

TEST_F(RigidBodyTest, EachFixedStepIsOneBulletStepOfTheCurrentLength) {
  RigidBody& body = FreeBox();
  body.angularDrag = 0;
  for (float dt : {0.05f, 0.013f, 0.2f}) {
    SCOPED_TRACE("step " + std::to_string(dt));
    Time::SetFixedDeltaTime(dt);
    // Both resets are needed: SetPosition keeps the velocity, and the formulas below start from
    // rest.
    body.SetVelocity({0, 0, 0});
    body.SetPosition({0, 100, 0});
    const std::int64_t before = physics.StepCount();
    Steps(1);
    EXPECT_EQ(physics.StepCount(), before + 1);
    // One step from rest: v = g dt and y = v dt. Two half steps would drop 3/4 of that.
    EXPECT_NEAR(body.Velocity().y, -9.81f * dt, 1e-5f);
    // Only the position reveals a split step, since the final velocity is the same either way. For
    // dt = 0.2 the drop is 0.392 m; two halves would give 0.294 m.
    EXPECT_NEAR(body.Position().y, 100 - 9.81f * dt * dt, 1e-4f);
  }
}

TEST_F(RigidBodyTest, InertiaComesFromEveryColliderOfTheBodyAtItsPose) {
  SceneObject& root = scene.CreateObject("Root");
  root.GetTransform().SetPosition({0, 50, 0});
  auto& body = root.AddComponent<RigidBody>();
  body.SetMass(2);
  // Two unit boxes 1 m left and right of the centre of mass, on child objects; a third
  // child with its own body takes its collider along.
  for (float x : {-1.0f, 1.0f}) {
    SceneObject& child = scene.CreateObject("Part", &root);
    child.GetTransform().SetLocalPosition({x, 0, 0});
    child.AddComponent<BoxCollider>();
  }
  SceneObject& separate = scene.CreateObject("Separate", &root);
  // The collider is added before its own body, so it first sits below Root's body and must change
  // over. Counted with Root, a 10 m box would swamp the unit boxes.
  separate.AddComponent<BoxCollider>().size = {10, 10, 10};
  separate.AddComponent<RigidBody>().useGravity = false;
  // Each part: 1 kg, own moments 1/6, and 1 kg m^2 more about y and z from its offset.
  const Vec3 inertia = body.InertiaTensor();
  // The offsets run along x, so they add nothing about that axis.
  EXPECT_NEAR(inertia.x, 2.0f / 6, 1e-5f);
  EXPECT_NEAR(inertia.y, 2.0f / 6 + 2, 1e-5f);
  EXPECT_NEAR(inertia.z, 2.0f / 6 + 2, 1e-5f);
}

TEST_F(RigidBodyTest, KinematicBodyFollowsMovesAndPushesDynamicBodies) {
  SceneObject& pusher = scene.CreateObject("Pusher");
  pusher.GetTransform().SetPosition({-3, 0.5f, 0});
  pusher.AddComponent<BoxCollider>();
  auto& kinematic = pusher.AddComponent<RigidBody>();
  kinematic.SetKinematic(true);
  RigidBody& box = MakeBox({0, 0.5f, 0});
  for (int i = 1; i <= 60; ++i) {
    // Each target is computed from i, so rounding doesn't add up. 0.05 m per step of 0.02 s is 2.5
    // m/s, and the 2 m gap between the faces closes after about 40 of the 60 moves.
    kinematic.MovePosition({-3 + 0.05f * static_cast<float>(i), 0.5f, 0});
    Steps(1);
  }
  EXPECT_NEAR(kinematic.Position().x, 0, 1e-5f);
  EXPECT_NEAR(kinematic.Position().y, 0.5f, 1e-6f) << "gravity leaves kinematic bodies alone";
  // The pusher's front ends at x = 0.5, which puts the centre of the box at 1 or beyond; 0.9
  // leaves room for contact tolerance.
  EXPECT_GT(box.Position().x, 0.9f) << "pushed ahead of the pusher";
}

TEST_F(RigidBodyTest, MovingTheTransformTeleportsTheBodyAndKeepsItsVelocity) {
  RigidBody& body = FreeBox();
  body.useGravity = false;
  body.SetVelocity({1, 0, 0});
  body.GetTransform().SetPosition({10, 20, 30});
  Steps(1);
  // The step starts from the new place and adds 1 m/s * 0.02 s = 0.02 m, so the velocity survived
  // the move.
  EXPECT_NEAR(body.Position().x, 10.02f, 1e-5f);
  EXPECT_NEAR(body.Position().y, 20, 1e-5f);
  body.SetPosition({0, 5, 0});
  // No step lies between, so the transform has to follow at once.
  EXPECT_EQ(body.GetTransform().Position(), Vec3(0, 5, 0)) << "SetPosition moves the transform";
  EXPECT_EQ(body.Velocity(), Vec3(1, 0, 0));
}

TEST_F(RigidBodyTest, InterpolatedPoseBlendsTheLastTwoSteps) {
  RigidBody& body = FreeBox();
  body.useGravity = false;
  body.SetVelocity({1, 0, 0});
  Steps(1);
  const float x = body.Position().x;
  // Fraction 0 is the pose before the last step and 1 the pose after it; the step moved the body
  // 0.02 m.
  EXPECT_NEAR(body.InterpolatedPose(0).position.x, x - 0.02f, 1e-5f);
  EXPECT_NEAR(body.InterpolatedPose(0.5f).position.x, x - 0.01f, 1e-5f);
  EXPECT_NEAR(body.InterpolatedPose(1).position.x, x, 1e-6f);
  body.interpolate = false;
  // Without interpolation the fraction has no effect and the latest pose is returned.
  EXPECT_NEAR(body.InterpolatedPose(0).position.x, x, 1e-6f);

  // 0.005 s is too short for a step of 0.02 s, so the time stays over as a fraction of 0.25.
  game.engine.RunFrame(0.005);  // a quarter of a step
  EXPECT_NEAR(physics.StepFraction(), 0.25f, 1e-4f);
}

TEST_F(RigidBodyTest, DisabledBodyIsLeftOutAndItsCallsLogOnceAndDoNothing) {
  LogCapture log;
  RigidBody& body = FreeBox();
  body.SetEnabled(false);
  body.SetVelocity({1, 0, 0});
  body.AddForce({1, 0, 0});
  // Two calls were refused but only the first is reported, hence the name SetVelocity in the text.
  EXPECT_EQ(log.Count(LogLevel::Warning), 1);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "RigidBody.SetVelocity on 'Free'"));
  Steps(5);
  EXPECT_EQ(body.Position(), Vec3(0, 100, 0));
  body.SetEnabled(true);
  Steps(5);
  EXPECT_LT(body.Position().y, 100) << "falls once enabled again";
  // The refused velocity was dropped, not stored for later: the body falls straight down.
  EXPECT_EQ(body.Velocity().x, 0);
}

TEST_F(RigidBodyTest, DeactivatingTheObjectTakesTheBodyOutAndReactivatingRebuildsIt) {
  SceneObject& root = scene.CreateObject("Root");
  root.GetTransform().SetPosition({0, 50, 0});
  auto& body = root.AddComponent<RigidBody>();
  SceneObject& part = scene.CreateObject("Part", &root);
  part.GetTransform().SetLocalPosition({1, 0, 0});
  part.AddComponent<BoxCollider>();
  const Vec3 inertia = body.InertiaTensor();
  // The only box is 1 m off and still adds 1 kg m^2, so the centre of mass is the object's origin
  // and not the middle of the shape.
  EXPECT_NEAR(inertia.y, 1.0f / 6 + 1, 1e-5f) << "the part's offset counts";
  Steps(5);
  const float y = body.Position().y;
  root.SetActive(false);
  EXPECT_FALSE(body.IsSimulated());
  Steps(5);
  EXPECT_EQ(body.Position().y, y);
  root.SetActive(true);
  // Compared without a step in between, so reactivating must rebuild the body, with the part's
  // offset, straight away.
  EXPECT_EQ(body.InertiaTensor(), inertia);
  EXPECT_TRUE(part.GetComponent<BoxCollider>()->AttachedBody() == &body);
  Steps(5);
  EXPECT_LT(body.Position().y, y);
}

TEST(RigidBodyWithoutPhysics, WarnsOnceAndStaysInert) {
  LogCapture log;
  pw::test::TestGame game;
  Scene& scene = game.NewScene();
  for (int i = 0; i < 3; ++i) {
    SceneObject& o = scene.CreateObject("Box");
    o.AddComponent<BoxCollider>();
    o.AddComponent<RigidBody>();
  }
  game.Frames(10);
  // Three bodies lack a physics system, yet there is one warning for all of them, not one each.
  EXPECT_EQ(log.Count(LogLevel::Warning), 1);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "no physics system: "));
  EXPECT_EQ(scene.Objects()[0]->GetTransform().Position(), Vec3(0, 0, 0));
}

TEST(RigidBodyFromSceneFile, FieldsComeFromTheFile) {
  pw::test::ContentFolder folder;
  folder.BuildList({"Drop"});
  folder.Scene("Drop", R"({"objects": [
    {"name": "Crate", "position": [0, 10, 0], "components": [
      {"type": "BoxCollider", "size": [2, 2, 2], "isTrigger": false, "center": [0, 1, 0]},
      {"type": "RigidBody", "mass": 3, "drag": 4, "useGravity": false,
       "centerOfMass": [0, 1, 0]}]}]})");
  pw::test::TestGame game(folder.Path());
  PhysicsSystem physics(game.engine);
  // The physics system joins the engine before the scene is loaded, so the bodies find it when
  // they are created.
  game.engine.AddSystem(physics);
  ASSERT_EQ(pw::test::ErrorLine(game.engine.LoadBuildList()), "");
  ASSERT_EQ(pw::test::ErrorLine(game.engine.LoadSceneNow("Drop")), "");
  auto* body = game.Scene().FindFirst<RigidBody>();
  ASSERT_NE(body, nullptr);
  EXPECT_EQ(body->Mass(), 3);
  EXPECT_EQ(body->Drag(), 4);
  // The local centre (0, 1, 0) on an object at y = 10 gives 11.
  EXPECT_NEAR(body->WorldCenterOfMass().y, 11, 1e-6f);
  // The box sits on the centre of mass: 3 kg / 12 * (4 + 4) about every axis.
  EXPECT_NEAR(body->InertiaTensor().x, 2, 1e-5f);
  game.Frames(10);
  // Gravity is switched off in the file, so the crate has to hang where it was placed.
  EXPECT_EQ(body->Position(), Vec3(0, 10, 0));
}

}  // namespace
