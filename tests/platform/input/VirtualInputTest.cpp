// The virtual input layer: unfed names, virtual axes and buttons of on-screen controls,
// several sources on one name, and values that hold still between updates.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Engine.hpp"
#include "platform/core/Log.hpp"
#include "platform/input/DeviceInput.hpp"
#include "platform/input/InputBindings.hpp"
#include "platform/input/VirtualInput.hpp"

using namespace pw::platform::input;
using pw::platform::core::LogCapture;
using pw::platform::core::LogLevel;

namespace {

// Checks how bound keys and on-screen controls combine under one name, and that what a reader sees
// changes only at an update. Register and Set calls go to the static layer at any time; Frame()
// then opens a device frame, applies key events and runs the update that publishes the result.
// Each test gets its own fixture, and so its own engine, device and bindings. The device and
// bindings are handed to the update directly, with no game loop running.
class VirtualInputTest : public ::testing::Test {
 protected:
  pw::platform::core::Engine engine{PW_TEST_CONTENT_DIR};  // a fresh input layer

  /// The start of a frame: the devices' new frame and its events, then the layer's update.
  void Frame(const std::function<void(DeviceInput&)>& events = {}) {
    // Events belong after BeginFrame, so that they count for the new frame, and before Update,
    // which works out the layer's values from the device.
    device.BeginFrame();
    if (events) events(device);
    VirtualInput::Update(bindings, device);
  }
  /// Roll from A and D, Brakes from Space.
  void BindKeys() {
    // Tests that skip this leave the bindings empty, so a virtual control is then the sole source
    // of its name.
    InputBinding roll;
    roll.name = "Roll";
    roll.negativeKeys = {"A"};
    roll.positiveKeys = {"D"};
    bindings.Add(roll);
    InputBinding brakes;
    brakes.name = "Brakes";
    brakes.isButton = true;
    brakes.positiveKeys = {"Space"};
    bindings.Add(brakes);
  }

  DeviceInput device;
  InputBindings bindings;
};

// One frame's button state, compared as a whole. The edges do not follow from held: a tap inside
// one frame has down and up set while held is false.
struct ButtonSeen {
  bool held;
  bool down;
  bool up;
  bool operator==(const ButtonSeen&) const = default;
};

ButtonSeen Brakes() {
  return {VirtualInput::GetButton("Brakes"), VirtualInput::GetButtonDown("Brakes"),
          VirtualInput::GetButtonUp("Brakes")};
}

}  // namespace

TEST_F(VirtualInputTest, NamesNothingFeedsReadZeroAndNotHeld) {
  BindKeys();
  ASSERT_TRUE(VirtualInput::RegisterVirtualAxis("Throttle"));
  Frame();
  // "Roll" is bound but its keys are idle, "Throttle" is registered but never set, and the other
  // names belong to no source. "roll" differs from the bound name only in case.
  for (const char* name : {"Roll", "Throttle", "Never Heard Of", "roll", ""}) {
    EXPECT_EQ(VirtualInput::GetAxis(name), 0.0f) << name;
    EXPECT_FALSE(VirtualInput::GetButton(name)) << name;
    EXPECT_FALSE(VirtualInput::GetButtonDown(name)) << name;
    EXPECT_FALSE(VirtualInput::GetButtonUp(name)) << name;
  }
  EXPECT_EQ(Brakes(), (ButtonSeen{false, false, false}));
}

TEST_F(VirtualInputTest, AVirtualAxisFeedsFromTheNextUpdateUntilItIsUnregistered) {
  EXPECT_FALSE(VirtualInput::IsVirtualAxisRegistered("Roll"));
  ASSERT_TRUE(VirtualInput::RegisterVirtualAxis("Roll"));
  EXPECT_TRUE(VirtualInput::IsVirtualAxisRegistered("Roll"));
  EXPECT_FALSE(VirtualInput::IsVirtualAxisRegistered("roll")) << "axis names keep their case";

  VirtualInput::SetVirtualAxis("Roll", 0.7f);
  EXPECT_EQ(VirtualInput::GetAxis("Roll"), 0.0f) << "the frame's values hold still";
  Frame();
  EXPECT_FLOAT_EQ(VirtualInput::GetAxis("Roll"), 0.7f);
  VirtualInput::SetVirtualAxis("Roll", -3.0f);
  Frame();
  EXPECT_FLOAT_EQ(VirtualInput::GetAxis("Roll"), -1.0f) << "clamped";

  // The registration goes at once, but the published value stays until the next update, so readers
  // within one frame agree.
  VirtualInput::UnregisterVirtualAxis("Roll");
  EXPECT_FALSE(VirtualInput::IsVirtualAxisRegistered("Roll"));
  EXPECT_FLOAT_EQ(VirtualInput::GetAxis("Roll"), -1.0f) << "until the frame is over";
  Frame();
  EXPECT_EQ(VirtualInput::GetAxis("Roll"), 0.0f);

  ASSERT_TRUE(VirtualInput::RegisterVirtualAxis("Roll")) << "a name can be registered again";
  Frame();
  EXPECT_EQ(VirtualInput::GetAxis("Roll"), 0.0f) << "and starts again from 0";
}

TEST_F(VirtualInputTest, MisusingVirtualAxesAndButtonsLogsOneLineAndChangesNothing) {
  ASSERT_TRUE(VirtualInput::RegisterVirtualAxis("Roll"));
  ASSERT_TRUE(VirtualInput::RegisterVirtualButton("Brakes"));
  // This value is still waiting when the first misuse runs. It has to survive every misuse and the
  // update after it.
  VirtualInput::SetVirtualAxis("Roll", 0.5f);
  const std::vector<std::pair<const char*, std::function<void()>>> misuses = {
      {"registering an axis twice",
       [] { EXPECT_FALSE(VirtualInput::RegisterVirtualAxis("Roll")); }},
      {"registering a button twice",
       [] { EXPECT_FALSE(VirtualInput::RegisterVirtualButton("Brakes")); }},
      {"registering without a name", [] { EXPECT_FALSE(VirtualInput::RegisterVirtualAxis("")); }},
      {"setting an axis not registered", [] { VirtualInput::SetVirtualAxis("Pitch", 1); }},
      {"setting an axis to nothing", [] { VirtualInput::SetVirtualAxis("Roll", std::nanf("")); }},
      {"unregistering an axis not registered", [] { VirtualInput::UnregisterVirtualAxis("Yaw"); }},
      {"setting a button not registered", [] { VirtualInput::SetVirtualButton("Boost", true); }},
      {"unregistering a button not registered",
       [] { VirtualInput::UnregisterVirtualButton("Boost"); }},
  };
  for (const auto& [what, misuse] : misuses) {
    SCOPED_TRACE(what);
    // A new capture for each misuse keeps the expected count at 1 instead of adding up over the
    // loop.
    LogCapture log;
    misuse();
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);
    // Without an update a wrongly accepted value would stay hidden, since reads change only there.
    Frame();
    EXPECT_FLOAT_EQ(VirtualInput::GetAxis("Roll"), 0.5f);
    EXPECT_EQ(VirtualInput::GetAxis("Pitch"), 0.0f);
    EXPECT_FALSE(VirtualInput::GetButton("Boost"));
    EXPECT_TRUE(VirtualInput::IsVirtualAxisRegistered("Roll"));
    EXPECT_TRUE(VirtualInput::IsVirtualButtonRegistered("Brakes"));
  }
}

TEST_F(VirtualInputTest, OfSeveralSourcesOnOneAxisTheLargestMagnitudeWins) {
  BindKeys();
  ASSERT_TRUE(VirtualInput::RegisterVirtualAxis("Roll"));
  struct Case {
    const char* keys;  // held: "", "D", "A" or "AD"
    float stick;       // the on-screen stick
    float roll;
  };
  // A counts as -1 and D as 1. With A held, -1 beats a stick at 0.99; A and D together cancel to
  // 0, so the stick's 0.4 wins.
  const std::vector<Case> cases = {
      {"", 0.4f, 0.4f},   {"", -0.4f, -0.4f}, {"D", -0.4f, 1.0f}, {"A", 0.99f, -1.0f},
      {"AD", 0.4f, 0.4f}, {"", 0.0f, 0.0f},   {"D", -1.0f, 1.0f},  // a tie: the binding first
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("keys \"") + c.keys + "\", stick " + std::to_string(c.stick));
    // Lifts the keys the previous case left held. The stick is not part of the device, so it is
    // set anew for each case.
    device.Reset();
    VirtualInput::SetVirtualAxis("Roll", c.stick);
    Frame([&](DeviceInput& d) {
      for (const char* k = c.keys; *k != '\0'; ++k) d.KeyEvent(std::string(1, *k), true);
    });
    EXPECT_FLOAT_EQ(VirtualInput::GetAxis("Roll"), c.roll);
  }
}

TEST_F(VirtualInputTest, AVirtualButtonGoesDownAndUpOnceEvenForAPressBetweenTwoUpdates) {
  ASSERT_TRUE(VirtualInput::RegisterVirtualButton("Brakes"));
  VirtualInput::SetVirtualButton("Brakes", true);
  EXPECT_EQ(Brakes(), (ButtonSeen{false, false, false})) << "the frame's values hold still";
  Frame();
  EXPECT_EQ(Brakes(), (ButtonSeen{true, true, false}));
  // Setting a held button again is no new press: held stays true and down is not raised a second
  // time.
  VirtualInput::SetVirtualButton("Brakes", true);
  Frame();
  EXPECT_EQ(Brakes(), (ButtonSeen{true, false, false}));
  VirtualInput::SetVirtualButton("Brakes", false);
  Frame();
  EXPECT_EQ(Brakes(), (ButtonSeen{false, false, true}));
  Frame();
  EXPECT_EQ(Brakes(), (ButtonSeen{false, false, false}));

  // Comparing only the button's state at the two updates would miss this press, as it is up at
  // both. The layer has to remember that a press and a release happened in between.
  VirtualInput::SetVirtualButton("Brakes", true);
  VirtualInput::SetVirtualButton("Brakes", false);
  Frame();
  EXPECT_EQ(Brakes(), (ButtonSeen{false, true, true})) << "a tap between two updates";
  Frame();
  EXPECT_EQ(Brakes(), (ButtonSeen{false, false, false}));

  VirtualInput::SetVirtualButton("Brakes", true);
  Frame();
  // Removing a held control still has to give one up edge, or a reader waiting for the release
  // would never see it.
  VirtualInput::UnregisterVirtualButton("Brakes");
  Frame();
  EXPECT_EQ(Brakes(), (ButtonSeen{false, false, true})) << "a control that leaves lets go";
}

TEST_F(VirtualInputTest, AButtonHeldByOneSourceDoesNotGoDownAgainWhenAnotherPressesIt) {
  BindKeys();
  ASSERT_TRUE(VirtualInput::RegisterVirtualButton("Brakes"));
  Frame([](DeviceInput& d) { d.KeyEvent("Space", true); });
  ASSERT_EQ(Brakes(), (ButtonSeen{true, true, false}));

  // The button is held while either source holds it, and the edges come from that combined state.
  // The second press therefore raises no down, and up waits until the last source lets go.
  VirtualInput::SetVirtualButton("Brakes", true);
  Frame();
  EXPECT_EQ(Brakes(), (ButtonSeen{true, false, false}));
  Frame([](DeviceInput& d) { d.KeyEvent("Space", false); });
  EXPECT_EQ(Brakes(), (ButtonSeen{true, false, false})) << "still held on screen";
  VirtualInput::SetVirtualButton("Brakes", false);
  Frame();
  EXPECT_EQ(Brakes(), (ButtonSeen{false, false, true}));

  // The key path has to report both edges too, though the key is already up again when the update
  // runs.
  Frame([](DeviceInput& d) {
    d.KeyEvent("Space", true);
    d.KeyEvent("Space", false);
  });
  EXPECT_EQ(Brakes(), (ButtonSeen{false, true, true})) << "a key tapped within a frame";
  Frame();
  EXPECT_EQ(Brakes(), (ButtonSeen{false, false, false}));
}
