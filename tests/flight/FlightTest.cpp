// Flying the real aeroplane prefab in the FlightTest scene headless, as a player would
// with the named axes: full throttle on the runway, a gentle pull, climb, a banked turn,
// level flight and the brakes.
#include <gtest/gtest.h>

#include <cmath>

#include "flight/AeroplaneController.hpp"
#include "platform/core/Scene.hpp"
#include "platform/math/Vector.hpp"
#include "platform/physics/RigidBody.hpp"
#include "support/TestGame.hpp"

using namespace pw;
using pw::test::Services;
using pw::test::TestGame;

namespace {
float HeadingDegrees(const platform::core::Transform& t) {
  // Heading comes from the horizontal part of the nose direction: 0 along +z, 90 along +x, within
  // -180 to 180. Climbing or diving does not change it.
  auto f = t.Forward();
  return std::atan2(f.x, f.z) * platform::math::RAD_TO_DEG;
}
}  // namespace

// The phases build on one another: each starts from the speed, height and attitude the last one
// left, so changing one duration shifts all the later numbers.
TEST(FlightTest, TakeOffClimbBankedTurnAndBrakes) {
  TestGame game{Services::Platform};
  ASSERT_TRUE(game.Load("FlightTest"));
  auto* plane = game.Scene().FindFirst<flight::AeroplaneController>();
  ASSERT_NE(plane, nullptr);
  auto* body = plane->GetComponent<platform::physics::RigidBody>();
  const auto& t = plane->GetTransform();

  game.Seconds(3);
  EXPECT_LT(plane->Altitude(), 2.0f) << "still rolling on the runway";
  EXPECT_GT(plane->ForwardSpeed(), 10.0f);

  // Negative pitch raises the nose. An axis keeps its value until it is set again, which is why
  // each phase states the axes it changes.
  TestGame::Axis("Pitch", -0.3f);  // a gentle pull
  game.Seconds(3);
  EXPECT_GT(plane->Altitude(), 5.0f) << "off the runway within about 6 s";
  EXPECT_LT(t.Position().z, 190.0f) << "before the runway's end";
  game.Seconds(4);
  EXPECT_GT(plane->Altitude(), 40.0f) << "climbing";

  TestGame::Axis("Pitch", 0);
  game.Seconds(3);
  EXPECT_NEAR(plane->PitchAngle(), 0, 0.05f) << "the stick centred levels the nose";
  // Taken only after the nose has levelled, so that the turn is judged against steady flight and
  // not against the climb.
  float altitude = plane->Altitude();
  float heading = HeadingDegrees(t);

  TestGame::Axis("Roll", 0.6f);
  TestGame::Axis("Pitch", -0.25f);  // a turning pilot pulls a little
  game.Seconds(3);
  EXPECT_GT(plane->RollAngle(), 0.5f) << "banked to the right";
  // Adding 360 before the remainder handles a turn through the +-180 seam: from 170 to -120 gives
  // -290 + 360 = 70 degrees.
  float turned = std::fmod(HeadingDegrees(t) - heading + 360.0f, 360.0f);
  EXPECT_GT(turned, 60.0f) << "a crisp turn to the right";
  EXPECT_GT(plane->Altitude(), altitude - 30.0f) << "without falling out of the sky";
  EXPECT_GT(plane->ForwardSpeed(), 0.8f * plane->MaxSpeed()) << "no big sideslip";

  TestGame::Axis("Roll", 0);
  TestGame::Axis("Pitch", 0);
  game.Seconds(4);
  EXPECT_NEAR(plane->RollAngle(), 0, 0.05f) << "wings level again";
  float cruise = platform::math::Magnitude(body->Velocity());
  EXPECT_LE(cruise, plane->MaxSpeed() + 0.5f);

  TestGame::Button("Brakes", true);
  game.Seconds(4);
  // Braking is measured against the cruise speed this run actually reached, so the check survives
  // a retuned top speed.
  EXPECT_LT(platform::math::Magnitude(body->Velocity()), 0.8f * cruise);
  EXPECT_LT(plane->Throttle(), 0.6f);
}
