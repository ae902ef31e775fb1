// Wheel colliders: a light body on three wheels comes to rest and stays put, and a motor
// torque drives it along the wheels' forward.
#include <gtest/gtest.h>

#include "platform/math/Rotation.hpp"
#include "platform/physics/BoxCollider.hpp"
#include "platform/physics/WheelCollider.hpp"
#include "support/PhysicsWorldFixture.hpp"

using namespace pw::platform::core;
using namespace pw::platform::physics;
using pw::platform::math::Vec3;
using pw::test::PhysicsWorldFixture;

namespace {

// Sets a light cart on three wheel colliders and watches it over simulated seconds, first at rest
// and then driven and braked. MakeCart builds the cart and fills wheels, through which the tests
// read ground contact and set torques. The cart starts slightly above its resting height, so each
// test simulates a while to let it settle before it measures.
class WheelTest : public ::testing::Test, public PhysicsWorldFixture {
 protected:
  /// A 1 kg cart: a box hull with a nose wheel and two main wheels. The wheels' rays
  /// start inside the hull's collider, which they must not see.
  RigidBody& MakeCart(float yawDegrees = 0) {
    SceneObject& cart = scene.CreateObject("Cart");
    cart.GetTransform().SetPositionAndRotation(
        {0, 0.6f, 0}, pw::platform::math::AngleAxis(yawDegrees, pw::platform::math::UP));
    cart.AddComponent<BoxCollider>().size = {1, 0.4f, 1.4f};
    auto& body = cart.AddComponent<RigidBody>();
    // One wheel in front on the centre line and two behind, evenly to the left and right, so equal
    // torques give no turning moment.
    const Vec3 places[] = {{0, -0.1f, 0.5f}, {-0.4f, -0.1f, -0.5f}, {0.4f, -0.1f, -0.5f}};
    for (const Vec3& place : places) {
      SceneObject& wheel = scene.CreateObject("Wheel", &cart);
      wheel.GetTransform().SetLocalPosition(place);
      wheels.push_back(&wheel.AddComponent<WheelCollider>());
    }
    return body;
  }
  // Points at components of the cart, so the entries are dead once the cart is destroyed.
  std::vector<WheelCollider*> wheels;
};

TEST_F(WheelTest, ThreeWheelsSettleAndHoldTheBodyStill) {
  RigidBody& cart = MakeCart();
  Simulate(3);
  for (WheelCollider* wheel : wheels) {
    ASSERT_TRUE(wheel->IsGrounded());
    EXPECT_EQ(wheel->GroundHit().object->Name(), "Floor") << "not the cart's own hull";
    EXPECT_GT(wheel->GroundHit().compression, 0);
    EXPECT_LT(wheel->GroundHit().compression, 0.2f);
  }
  // The hull is 0.4 m high, so its underside is 0.2 m below the centre and more than 0.2 m above
  // the floor.
  EXPECT_GT(cart.Position().y, 0.4f) << "the hull rides clear of the floor";
  const Vec3 rest = cart.Position();
  const Vec3 forward = cart.GetTransform().Forward();
  float highest = rest.y, lowest = rest.y;
  for (int i = 0; i < 250; ++i) {  // 5 s more
    Steps(1);
    highest = std::max(highest, cart.Position().y);
    lowest = std::min(lowest, cart.Position().y);
  }
  EXPECT_NEAR(cart.Position().x, rest.x, 0.003f);
  EXPECT_NEAR(cart.Position().z, rest.z, 0.003f);
  EXPECT_LT(highest - lowest, 0.003f) << "no bouncing";
  EXPECT_GT(pw::platform::math::Dot(cart.GetTransform().Forward(), forward), 0.99999f);
  EXPECT_LT(pw::platform::math::Magnitude(cart.Velocity()), 0.01f);
}

TEST_F(WheelTest, MotorTorquePushesAlongTheWheelsForward) {
  for (float yaw : {0.0f, 90.0f}) {
    SCOPED_TRACE("yaw " + std::to_string(yaw));
    // Drops the pointers to the destroyed cart of the round before.
    wheels.clear();
    RigidBody& cart = MakeCart(yaw);
    Simulate(1);
    const Vec3 start = cart.Position();
    // Three wheels at 0.6 N push 1.8 N in all, which without losses would move 1 kg by 3.6 m in 2
    // s; the test asks for more than 1 m.
    for (WheelCollider* wheel : wheels) wheel->SetMotorTorque(0.18f);
    Simulate(2);
    const Vec3 moved = cart.Position() - start;
    const Vec3 forward = cart.GetTransform().Forward();
    const float along = pw::platform::math::Dot(moved, forward);
    EXPECT_GT(along, 1.0f) << "0.6 N a wheel on a 1 kg cart";
    // What is left after taking out the forward part is sideways drift, limited to 5 % of the way.
    // At yaw 90 this fails if the wheels push along a fixed world axis.
    EXPECT_LT(pw::platform::math::Magnitude(moved - forward * along), 0.05f * along);

    for (WheelCollider* wheel : wheels) {
      wheel->SetMotorTorque(0);
      wheel->SetBrakeTorque(1);
    }
    Simulate(2);
    EXPECT_LT(pw::platform::math::Magnitude(cart.Velocity()), 0.01f) << "the brakes stop it";
    scene.Destroy(cart.Owner());
    Steps(1);
  }
}

}  // namespace
