// Tilt input: the angle of a reading, what a device without an accelerometer reads, the
// mapping onto the axis with the centre offset and the wrap, and the refused full-tilt
// angle.
#include <gtest/gtest.h>

#include "platform/core/Log.hpp"
#include "platform/core/SceneObject.hpp"
#include "platform/input/DeviceInput.hpp"
#include "platform/input/TiltInput.hpp"
#include "platform/input/VirtualInput.hpp"
#include "support/ContentFolder.hpp"
#include "support/DeviceFeed.hpp"
#include "support/ErrorLine.hpp"
#include "support/TestGame.hpp"

using namespace pw::platform;
using input::DeviceInput;
using input::TiltAxis;
using input::TiltInput;
using input::VirtualInput;

// Checks tilt steering from plain arithmetic up to a component in a running game. The static
// functions turn a reading into an angle and wrap it; the component adds its offset, scales the
// result and feeds it to the virtual axis "Roll", where the test reads it back. Frames have to run
// before a changed offset can be checked. The last test loads written scenes to check the
// component's fields as content.
TEST(TiltInput, TheAngleOfAReading) {
  struct Row {
    math::Vec3 a;
    TiltAxis axis;
    float degrees;
  };
  // The angle is the arctangent of one component against the pull along -y: 0.5 / 0.866 is 0.577,
  // so 30 degrees. ForwardAxis takes x and ignores z, SidewaysAxis takes z.
  const Row rows[] = {
      {{0.5f, -0.866f, 0}, TiltAxis::ForwardAxis, 30.0f},
      {{-0.5f, -0.866f, 0}, TiltAxis::ForwardAxis, -30.0f},
      {{0, -1, 0}, TiltAxis::ForwardAxis, 0},
      {{0, -1, 0.5f}, TiltAxis::ForwardAxis, 0},
      {{0, -0.866f, 0.5f}, TiltAxis::SidewaysAxis, 30.0f},
      {{0, 1, 0}, TiltAxis::ForwardAxis, 180.0f},  // upside down
      {{0, 0, 0}, TiltAxis::ForwardAxis, 0},       // no reading at all
      {{0, 0, -1}, TiltAxis::ForwardAxis, 0},      // flat: nothing in the plane
  };
  for (const Row& r : rows) {
    EXPECT_NEAR(TiltInput::AngleOf(r.a, r.axis), r.degrees, 0.01f)
        << r.a.x << " " << r.a.y << " " << r.a.z;
  }
}

TEST(TiltInput, ADeviceWithoutAnAccelerometerReadsNeutral) {
  pw::test::TestGame game;
  DeviceInput& device = DeviceInput::Current();
  EXPECT_FALSE(device.HasAccelerometer());
  EXPECT_EQ(device.Acceleration(), DeviceInput::FLAT_FACE_UP);
  EXPECT_EQ(TiltInput::DeviceAngle(device, TiltAxis::ForwardAxis), 0.0f);
  // One reading is enough to make the device count as having an accelerometer.
  device.SetAcceleration({0.5f, -0.866f, 0});
  EXPECT_TRUE(device.HasAccelerometer());
  EXPECT_NEAR(TiltInput::DeviceAngle(device, TiltAxis::ForwardAxis), 30.0f, 0.01f);
}

TEST(TiltInput, WrapsTheAngleBeforeMappingItOntoItsAxis) {
  // The result lies above -180 and up to 180, so both half turns give 180. Whole turns drop out:
  // -540 + 720 = 180 and 725 - 720 = 5.
  EXPECT_EQ(TiltInput::WrapDegrees(180), 180);
  EXPECT_EQ(TiltInput::WrapDegrees(-180), 180);
  EXPECT_EQ(TiltInput::WrapDegrees(190), -170);
  EXPECT_EQ(TiltInput::WrapDegrees(-540), 180);
  EXPECT_EQ(TiltInput::WrapDegrees(725), 5);

  pw::test::TestGame game{pw::test::Services::Platform};
  pw::test::DeviceFeed device{game.Platform().Input()};
  core::SceneObject& o = game.NewScene().CreateObject("Tilt");
  auto& tilt = o.AddComponent<TiltInput>();
  EXPECT_TRUE(tilt.HoldsAxis());
  EXPECT_TRUE(VirtualInput::IsVirtualAxisRegistered("Roll"));
  device.Tilt({0.5f, -0.866f, 0});  // 30 degrees
  struct Row {
    float offset;
    float value;
  };
  // The value is 30 + offset, wrapped, over 40, then held within -1 to 1. Wrapping has to come
  // first: 230 cut off unwrapped would give 1 instead of -1.
  const Row rows[] = {
      {0, 0.75f},    // 30 of 40
      {-30, 0},      // calibrated at 30: neutral
      {-50, -0.5f},  // -20 of 40
      {200, -1},     // 230 is -130: hard left, not hard right
      {-220, 1},     // -190 is 170
  };
  for (const Row& r : rows) {
    tilt.centreAngleOffset = r.offset;
    // A value set on a virtual axis shows only after the layer's next update, so two frames leave
    // room for both steps.
    game.Frames(2);
    EXPECT_NEAR(tilt.Value(), r.value, 1e-4) << "offset " << r.offset;
    EXPECT_NEAR(VirtualInput::GetAxis("Roll"), r.value, 1e-4) << "offset " << r.offset;
  }
  tilt.SetEnabled(false);
  EXPECT_FALSE(VirtualInput::IsVirtualAxisRegistered("Roll"));
}

TEST(TiltInput, TakesItsAxisOnlyWhenNoOtherControlHoldsIt) {
  pw::test::TestGame game;
  core::LogCapture log;
  // The name is taken before the component exists, so the component's own registration is the one
  // refused.
  VirtualInput::RegisterVirtualAxis("Roll");
  core::SceneObject& o = game.NewScene().CreateObject("Tilt");
  auto& tilt = o.AddComponent<TiltInput>();
  game.Frames(3);
  EXPECT_FALSE(tilt.HoldsAxis());
  EXPECT_EQ(log.Count(core::LogLevel::Warning), 1) << "one line, not one a frame";
  tilt.SetEnabled(false);
  EXPECT_TRUE(VirtualInput::IsVirtualAxisRegistered("Roll")) << "not its to let go";
  VirtualInput::UnregisterVirtualAxis("Roll");
  // Enabling tries for the axis again, which now succeeds because the name is free.
  tilt.SetEnabled(true);
  EXPECT_TRUE(tilt.HoldsAxis());
}

TEST(TiltInput, AFullTiltAngleOfZeroOrLessRefusesTheScene) {
  pw::test::ContentFolder content;
  content.BuildList({"Tilt"});
  // Zero is the boundary itself, and the tilt could not be divided by it.
  for (const char* angle : {"0", "-10"}) {
    content.SceneOfObjects("Tilt", std::string(R"({"name": "Steering", "components": [
      {"type": "TiltInput", "fullTiltAngle": )") +
                                       angle + "}]}");
    pw::test::TestGame game(content.Path());
    ASSERT_TRUE(game.engine.LoadBuildList().ok());
    const std::string error = pw::test::ErrorLine(game.engine.LoadSceneNow("Tilt"));
    EXPECT_NE(error.find("Steering: TiltInput.fullTiltAngle: must be above 0 degrees"),
              std::string::npos)
        << error;
  }
  // The same object with an angle above 0 loads, and the axis is read from its name in the scene.
  content.SceneOfObjects("Tilt", R"({"name": "Steering", "components": [
    {"type": "TiltInput", "fullTiltAngle": 25, "tiltAroundAxis": "SidewaysAxis"}]})");
  pw::test::TestGame game(content.Path());
  ASSERT_TRUE(game.engine.LoadBuildList().ok());
  ASSERT_TRUE(game.engine.LoadSceneNow("Tilt").ok());
  auto* tilt = game.Scene().FindFirst<TiltInput>();
  ASSERT_NE(tilt, nullptr);
  EXPECT_EQ(tilt->fullTiltAngle, 25);
  EXPECT_EQ(tilt->tiltAroundAxis, TiltAxis::SidewaysAxis);
}
