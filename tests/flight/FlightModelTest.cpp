// The flight model's numbers: throttle ramp, auto-levelling, angles, alignment, speed cap,
// altitude, immobilising; and the pilot input's attitude mapping and preferences.
#include <gtest/gtest.h>

#include <cmath>

#include "flight/AeroplaneController.hpp"
#include "flight/AirplaneUserControl.hpp"
#include "flight/ControlsPrefs.hpp"
#include "platform/core/Scene.hpp"
#include "platform/math/Rotation.hpp"
#include "platform/physics/BoxCollider.hpp"
#include "platform/physics/RigidBody.hpp"
#include "support/TestGame.hpp"

using namespace pw;
using namespace pw::platform::core;
using namespace pw::platform::math;
using flight::AeroplaneController;
using flight::AirplaneUserControl;
using flight::ControlsPrefs;
using platform::physics::BoxCollider;
using platform::physics::RigidBody;
using pw::test::Services;
using pw::test::TestGame;

namespace {

/// An aeroplane made in code, high above a flat floor, with gravity off so that only the
/// flight model moves it.
class FlightModelTest : public ::testing::Test {
 protected:
  // The engine never advances between Step calls in the plain tests, so each expectation reads
  // what Move itself did to the body or the model's readings.
  void SetUp() override {
    Scene& scene = game.engine.SetScene(std::make_unique<Scene>("Air", -1));
    SceneObject& floor = scene.CreateObject("Floor");
    // The floor is one unit thick and centred at -0.5, which puts its top at y = 0: height above
    // ground and world height are then both 25.
    floor.GetTransform().SetPosition({0, -0.5f, 0});
    floor.AddComponent<BoxCollider>().size = {1000, 1, 1000};
    plane = &scene.CreateObject("Plane");
    plane->GetTransform().SetPosition({0, 25, 0});
    body = &plane->AddComponent<RigidBody>();
    body->useGravity = false;
    // Both damping values have to be set before the first frame, because the model records them
    // there; the damping test multiplies up from this 0.5 and 0.1.
    body->drag = 0.5f;
    body->angularDrag = 0.1f;
    plane->AddComponent<BoxCollider>().size = {1, 1, 3};
    model = &plane->AddComponent<AeroplaneController>();
    game.Frames(1);  // starts: the model takes its rigid body and damping
  }
  /// One physics step with these inputs, as the pilot input would make it.
  void Step(float roll, float pitch, float yaw, float throttle, bool brakes = false) {
    // Calls the model directly. No time passes in the engine, so a velocity or rotation set by a
    // test reaches Move unchanged.
    model->Move(roll, pitch, yaw, throttle, brakes);
  }

  TestGame game{Services::Platform};
  // The scene inside the game owns these three; the pointers are good only while that scene is
  // loaded.
  SceneObject* plane = nullptr;
  RigidBody* body = nullptr;
  AeroplaneController* model = nullptr;
};

}  // namespace

// Each step of 0.02 s adds 0.3 * 0.02 = 0.006 to the throttle. After 166 steps it is 0.996, giving
// 39.84 of power; the 167th would reach 1.002 and is held at 1, giving exactly 40.
TEST_F(FlightModelTest, FullThrottleRampsAtPointThreePerSecondToFortyPower) {
  for (int i = 1; i <= 166; ++i) {
    Step(0, 0, 0, 1);
    ASSERT_NEAR(model->Throttle(), std::min(1.0f, 0.3f * 0.02f * static_cast<float>(i)), 1e-5f);
  }
  EXPECT_LT(model->EnginePower(), 40.0f) << "166 steps (3.32 s) is just short of full";
  Step(0, 0, 0, 1);
  EXPECT_FLOAT_EQ(model->EnginePower(), 40.0f) << "full after about 3.3 s";
  Step(0, 0, 0, 5);  // clamped to 1
  EXPECT_FLOAT_EQ(model->ThrottleInput(), 1.0f);
}

TEST_F(FlightModelTest, ThirtyDegreeBankLevelsItselfOnlyWhenTheInputIsExactlyZero) {
  body->SetRotation(FromEulerDegrees({0, 0, -30}));  // right wing down
  Step(0, 0, 0, 0);
  // A bank to the right reads as a positive angle, 30 degrees being 0.5236 rad. The levelling
  // input has the opposite sign and a fifth of the size: -0.2 * 0.5236 = -0.1047.
  EXPECT_NEAR(model->RollAngle(), 0.5236f, 1e-4f);
  EXPECT_NEAR(model->RollInput(), -0.1047f, 1e-4f);
  EXPECT_NEAR(model->PitchInput(), -0.125f, 1e-4f) << "the auto-turn term in a bank";
  // The zero test has no dead zone: even 1e-7 counts as a command and passes through unaltered, so
  // a stick that rests slightly off centre gets no levelling.
  Step(1e-7f, -1e-7f, 0, 0);
  EXPECT_FLOAT_EQ(model->RollInput(), 1e-7f) << "any other value switches levelling off";
  EXPECT_FLOAT_EQ(model->PitchInput(), -1e-7f);
}

TEST_F(FlightModelTest, PitchAngleIsPositiveWithTheNoseDownAndNearVerticalStaysFinite) {
  body->SetRotation(FromEulerDegrees({20, 0, 0}));
  Step(0, 0, 0, 0);
  EXPECT_NEAR(model->PitchAngle(), 20 * DEG_TO_RAD, 1e-4f);
  EXPECT_NEAR(model->RollAngle(), 0, 1e-5f);
  // A rotation's forward is never exactly vertical in floats; near it the angles stay
  // finite (the exactly vertical case keeps the last values by the same test).
  body->SetRotation(FromEulerDegrees({-90, 0, 0}));
  Step(0, 0, 0, 0);
  // Only finiteness is asked for here, since the angles themselves carry little meaning this close
  // to vertical.
  EXPECT_TRUE(std::isfinite(model->PitchAngle()));
  EXPECT_TRUE(std::isfinite(model->RollAngle()));
}

TEST_F(FlightModelTest, SpeedIsCutToTheCapInTheSameStepKeepingItsDirection) {
  // (0, 0.6, 0.8) has length 1, so the body starts at speed 11, one over the cap, and 0.6 of any
  // speed along this line is vertical.
  body->SetVelocity(Normalized(Vec3{0, 0.6f, 0.8f}) * 11.0f);
  Step(0, 0, 0, 0);
  EXPECT_NEAR(Magnitude(body->Velocity()), 10.0f, 1e-4f);
  EXPECT_NEAR(Normalized(body->Velocity()).y, 0.6f, 1e-3f);
}

TEST_F(FlightModelTest, SlowFlightBendsTheVelocityButTurnsTheNoseOnlyAboveATenthOfTopSpeed) {
  Quat start = body->Rotation();
  // The length is sqrt(0.25 + 0.64), about 0.94, just under the threshold of 1. The next case, (0,
  // 3, 4), has speed 5 and lies well above it.
  body->SetVelocity({0, 0.5f, 0.8f});  // below 1 = a tenth of 10
  Step(0, 0, 0, 0);
  EXPECT_NEAR(Angle(body->Rotation(), start), 0, 1e-4f);
  EXPECT_LT(body->Velocity().y, 0.5f) << "bent towards the nose";
  body->SetVelocity({0, 3, 4});
  Step(0, 0, 0, 0);
  EXPECT_GT(Angle(body->Rotation(), start), 0.0f);
}

TEST_F(FlightModelTest, AltitudeOverFlatGroundAndWithoutGround) {
  Step(0, 0, 0, 0);
  EXPECT_NEAR(model->Altitude(), 25.0f, 1e-3f);
  game.Scene().Destroy(*game.Scene().Find("Floor"));
  // A frame runs between the destroy and the measuring step so that the floor's collider is gone
  // by then.
  game.Frames(1);
  Step(0, 0, 0, 0);
  // With nothing below, altitude falls back to world height. It is compared with the current
  // position rather than 25, because the frame may have moved the plane.
  EXPECT_FLOAT_EQ(model->Altitude(), plane->GetTransform().Position().y);
}

TEST_F(FlightModelTest, ImmobilisedThrottleFallsAPointOneFivePerSecondWhateverThePilotDoes) {
  // At 0.006 a step, 200 steps are more than the 167 needed, so the fall starts from a full
  // throttle of 1.
  for (int i = 0; i < 200; ++i) Step(0, 0, 0, 1);
  float before = model->Throttle();
  model->Immobilize();
  for (int i = 0; i < 50; ++i) Step(0, 0, 0, 1);  // one second
  // The forced input of -0.5 at 0.3 per second takes off 0.003 a step, or 0.15 over 50 steps,
  // although the pilot asks for full throttle throughout.
  EXPECT_NEAR(model->Throttle(), before - 0.15f, 1e-4f);
  EXPECT_FLOAT_EQ(model->ThrottleInput(), -0.5f);
  // Reset arrives by message name, and the very next step obeys the pilot again.
  plane->SendMessage("Reset");
  Step(0, 0, 0, 1);
  EXPECT_FLOAT_EQ(model->ThrottleInput(), 1.0f);
}

TEST_F(FlightModelTest, DampingGrowsWithSpeedAndTheAirBrakes) {
  body->SetVelocity({0, 0, 8});
  Step(0, 0, 0, 0);
  EXPECT_NEAR(body->Drag(), 0.5f + 8 * 0.001f, 1e-5f);
  EXPECT_NEAR(body->AngularDrag(), 8 * 0.1f, 1e-4f) << "forward speed times the body's own";
  // The velocity is set afresh because the previous step may have changed it; both drag readings
  // must belong to a forward speed of 8. The brakes then triple the whole sum: 0.508 * 3 = 1.524.
  body->SetVelocity({0, 0, 8});
  Step(0, 0, 0, 0, true);
  EXPECT_NEAR(body->Drag(), (0.5f + 8 * 0.001f) * 3, 1e-4f);
}

namespace {
class PilotInputTest : public FlightModelTest {
 protected:
  // The pilot joins a model that has already started. From here on the tests run engine frames and
  // let the pilot call the model, instead of using Step.
  void SetUp() override {
    FlightModelTest::SetUp();
    pilot = &plane->AddComponent<AirplaneUserControl>();
  }
  AirplaneUserControl* pilot = nullptr;
};
}  // namespace

TEST_F(PilotInputTest, ThrottleApproachesFullExponentiallyAndBrakesTargetZero) {
  game.Seconds(3.3);
  // The curve is that of an input equal to the distance left to full, so the throttle slows as it
  // nears 1: 1 - exp(-0.99) is about 0.63 where a constant full input would be almost done.
  EXPECT_NEAR(model->Throttle(), 1 - std::exp(-0.3f * 3.3f), 0.01f);  // about 0.63
  TestGame::Button("Brakes", true);
  game.Frames(2);
  EXPECT_TRUE(model->AirBrakes());
  // With the target at zero and the throttle near 0.63, the remaining distance is negative, and so
  // is the input.
  EXPECT_LT(model->ThrottleInput(), 0.0f);
}

TEST_F(PilotInputTest, AttitudeCommandsAndInversePitch) {
  TestGame::Axis("Roll", 1);
  TestGame::Axis("Pitch", 1);
  game.Frames(2);
  EXPECT_FLOAT_EQ(model->RollInput(), 1.0f) << "80 degrees of bank asked for: 1.396 clamped";
  EXPECT_FLOAT_EQ(model->PitchInput(), 1.0f) << "nose down";
  ControlsPrefs::SetIsInversePitch(true);
  game.Frames(2);
  EXPECT_FLOAT_EQ(model->PitchInput(), -1.0f) << "nose up from the next step on";
  // The preference is set through a static call, not through the fixture, so it is put back before
  // the test ends.
  ControlsPrefs::SetIsInversePitch(false);
}

TEST_F(PilotInputTest, AlignmentIsOffForTheFirstThreeSeconds) {
  game.Frames(1);
  EXPECT_FLOAT_EQ(model->AerodynamicEffect(), 0.0f);
  // One frame plus 2.9 s stays short of three seconds, and the next 0.2 s passes it. The effect
  // goes from 0 straight to 0.02, with no value expected in between.
  game.Seconds(2.9);
  EXPECT_FLOAT_EQ(model->AerodynamicEffect(), 0.0f);
  game.Seconds(0.2);
  EXPECT_FLOAT_EQ(model->AerodynamicEffect(), 0.02f);
}
