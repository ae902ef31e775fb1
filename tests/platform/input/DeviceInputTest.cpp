// Device state over frames: keys and buttons held, down and up in the right frames, mouse
// movement, the life of a touch, the accelerometer, gamepads, and writes that are refused.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Log.hpp"
#include "platform/input/DeviceInput.hpp"

using namespace pw::platform::input;
using pw::platform::core::LogCapture;
using pw::platform::core::LogLevel;
using pw::platform::math::Vec2;
using pw::platform::math::Vec3;

namespace {

// Feeds a DeviceInput with events by hand and reads back what a game would see in each frame.
// BeginFrame marks the frames: it drops what belongs to a single frame, such as down and up marks,
// movement sums and pointer events, and keeps what lasts, such as held buttons, the mouse position
// and the accelerometer reading. Writes that come after it count for the new frame. Refused writes
// are recognised by one warning in a LogCapture and by state that has not changed.
struct Seen {
  bool held;
  bool down;
  bool up;
  bool operator==(const Seen&) const = default;
};

// Gives failure messages readable words in place of raw bytes.
std::string Show(const Seen& s) {
  return std::string(s.held ? "held " : "") + (s.down ? "down " : "") + (s.up ? "up" : "");
}

/// One kind of button: how to press or release it and how to read it back.
struct ButtonKind {
  const char* name;
  std::function<void(DeviceInput&, bool)> event;
  std::function<Seen(const DeviceInput&)> read;
};

// Keys, mouse buttons and gamepad buttons follow the same rules, so wrapping each in the same pair
// of functions lets one table of cases test all three.
std::vector<ButtonKind> ButtonKinds() {
  return {
      {"key", [](DeviceInput& d, bool down) { d.KeyEvent("Left Shift", down); },
       [](const DeviceInput& d) {
         // Names compare without case.
         return Seen{d.GetKey("left shift"), d.GetKeyDown("LEFT SHIFT"), d.GetKeyUp("Left shift")};
       }},
      {"mouse button", [](DeviceInput& d, bool down) { d.MouseButtonEvent(1, down); },
       [](const DeviceInput& d) {
         return Seen{d.GetMouseButton(1), d.GetMouseButtonDown(1), d.GetMouseButtonUp(1)};
       }},
      {"gamepad button",
       [](DeviceInput& d, bool down) {
         // A pad has to be connected before its buttons count. Connecting one that is already
         // connected leaves its held buttons alone, which the cases starting with a held button
         // depend on.
         d.SetGamepadConnected(2, true);
         d.GamepadButtonEvent(2, GamepadButton::RightShoulder, down);
       },
       [](const DeviceInput& d) {
         auto b = GamepadButton::RightShoulder;
         return Seen{d.GetGamepadButton(2, b), d.GetGamepadButtonDown(2, b),
                     d.GetGamepadButtonUp(2, b)};
       }},
  };
}

}  // namespace

TEST(DeviceInputTest, ButtonsAreHeldDownAndUpInTheFramesTheirEventsCameIn) {
  struct Case {
    const char* what;
    bool heldBefore;
    std::vector<bool> events;  // in this frame, in order: true a press, false a release
    Seen seen;
    // Shows that down and up last one frame, while held carries over.
    Seen nextFrame;  // with no events
  };
  // held tells the state after the last event, while down and up tell whether a press or release
  // happened at all. A quick tap therefore reads down and up but not held, and a release followed
  // by a press reads all three. A repeated press of a held button is not a new down. An empty {}
  // means all three are false.
  const std::vector<Case> cases = {
      {"a press", false, {true}, {true, true, false}, {true, false, false}},
      {"a press and release within the frame", false, {true, false}, {false, true, true}, {}},
      {"a release", true, {false}, {false, false, true}, {}},
      {"a release and a new press", true, {false, true}, {true, true, true}, {true, false, false}},
      {"a repeat while held", true, {true}, {true, false, false}, {true, false, false}},
      {"a release of what was never pressed", false, {false}, {}, {}},
      {"nothing, held", true, {}, {true, false, false}, {true, false, false}},
  };
  for (const ButtonKind& kind : ButtonKinds()) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(kind.name) + ": " + c.what);
      DeviceInput d;
      // Pressed before BeginFrame, so the down mark is gone and only held is left when the case's
      // own events arrive.
      if (c.heldBefore) kind.event(d, true);
      d.BeginFrame();
      for (bool press : c.events) kind.event(d, press);
      EXPECT_EQ(kind.read(d), c.seen) << Show(kind.read(d));
      d.BeginFrame();
      EXPECT_EQ(kind.read(d), c.nextFrame) << Show(kind.read(d));
    }
  }
}

TEST(DeviceInputTest, KeysAreTheirOwnAndHeldOnesSurviveOtherKeysComingAndGoing) {
  DeviceInput d;
  // Pressed before the first BeginFrame and never released, so it must still be held three frames
  // later.
  d.KeyEvent("D", true);
  d.BeginFrame();
  d.KeyEvent("A", true);
  d.KeyEvent("A", false);
  d.BeginFrame();
  d.BeginFrame();
  // Asked for in lower case although the event said "D".
  EXPECT_TRUE(d.GetKey("d"));
  EXPECT_FALSE(d.GetKey("A"));
  EXPECT_FALSE(d.GetKey("Space"));
  EXPECT_FALSE(d.GetKeyUp("A")) << "its release was two frames ago";
}

TEST(DeviceInputTest, MouseMovementAndWheelAddUpOverAFrameAndStartAgainTheNext) {
  DeviceInput d;
  d.BeginFrame();
  d.MouseMove(100, 50, 3, -2);
  d.MouseMove(110, 40, 10, -10);
  d.MouseWheel(0, 1);
  d.MouseWheel(0, 2);
  EXPECT_EQ(d.MousePosition(), (Vec2{110, 40}));
  // Sums the movement arguments, 3 + 10 and -2 - 10. The difference between the two positions
  // would give only (10, -10).
  EXPECT_EQ(d.MouseDelta(), (Vec2{13, -12}));
  EXPECT_EQ(d.WheelDelta(), (Vec2{0, 3}));
  d.BeginFrame();
  EXPECT_EQ(d.MousePosition(), (Vec2{110, 40})) << "the mouse stays where it went";
  EXPECT_EQ(d.MouseDelta(), (Vec2{0, 0}));
  EXPECT_EQ(d.WheelDelta(), (Vec2{0, 0}));
}

TEST(DeviceInputTest, ATouchBeginsStaysMovesEndsAndIsGoneAfterItsEndFrame) {
  DeviceInput d;
  d.BeginFrame();
  // The first argument is the finger's id, which ties the later writes to this touch.
  d.Touch(7, 10, 20, TouchPhase::Began);
  ASSERT_EQ(d.Touches().size(), 1u);
  EXPECT_EQ(d.Touches()[0].phase, TouchPhase::Began);
  EXPECT_EQ(d.Touches()[0].position, (Vec2{10, 20}));

  d.BeginFrame();
  ASSERT_NE(d.FindTouch(7), nullptr);
  // No event came for the finger in this frame, so BeginFrame itself turned Began into Stationary.
  EXPECT_EQ(d.FindTouch(7)->phase, TouchPhase::Stationary);

  d.BeginFrame();
  d.Touch(7, 15, 20, TouchPhase::Moved);
  d.Touch(7, 18, 24, TouchPhase::Moved);
  EXPECT_EQ(d.FindTouch(7)->phase, TouchPhase::Moved);
  // Measured from where the finger was when the frame began: (18, 24) less (10, 20).
  EXPECT_EQ(d.FindTouch(7)->delta, (Vec2{8, 4})) << "movement adds up over the frame";

  d.BeginFrame();
  d.Touch(7, 18, 24, TouchPhase::Ended);
  EXPECT_EQ(d.FindTouch(7)->phase, TouchPhase::Ended);
  // It ended where it already was, so the movement of the frame before must not linger.
  EXPECT_EQ(d.FindTouch(7)->delta, (Vec2{0, 0}));

  d.BeginFrame();
  // An ended touch stays readable for the frame it ended in and is removed by the next BeginFrame.
  EXPECT_EQ(d.FindTouch(7), nullptr);
  EXPECT_TRUE(d.Touches().empty());
}

TEST(DeviceInputTest, ATapWithinOneFrameBeginsInThatFrameAndEndsInTheNext) {
  DeviceInput d;
  d.BeginFrame();
  d.Touch(1, 5, 5, TouchPhase::Began);
  d.Touch(2, 50, 50, TouchPhase::Began);
  d.Touch(1, 9, 8, TouchPhase::Moved);
  // Arrives in the same frame as the touch's beginning. Showing it at once would hide the Began
  // phase from code that looks once a frame, so the end waits for the next frame.
  d.Touch(1, 9, 8, TouchPhase::Canceled);
  ASSERT_NE(d.FindTouch(1), nullptr);
  EXPECT_EQ(d.FindTouch(1)->phase, TouchPhase::Began);
  // Only the phase is held back; the position already follows the move.
  EXPECT_EQ(d.FindTouch(1)->position, (Vec2{9, 8}));

  d.BeginFrame();
  ASSERT_NE(d.FindTouch(1), nullptr);
  // The delayed end keeps its kind, Canceled and not Ended.
  EXPECT_EQ(d.FindTouch(1)->phase, TouchPhase::Canceled);
  EXPECT_EQ(d.FindTouch(2)->phase, TouchPhase::Stationary);
  d.BeginFrame();
  EXPECT_EQ(d.FindTouch(1), nullptr);
  // Removing touch 1 leaves touch 2 untouched and moves it to the front of the list, so index and
  // id are not the same thing.
  ASSERT_EQ(d.Touches().size(), 1u);
  EXPECT_EQ(d.Touches()[0].id, 2);
}

// What the UI routes after the input step: every finger and pointer write of the frame,
// in order, also a second touch-down the touches refuse (down, up, down within one frame).
TEST(DeviceInputTest, TheFramesPointerEventsKeepTheOrderTheyCameInForOneFrame) {
  DeviceInput d;
  LogCapture log;
  d.BeginFrame();
  d.Touch(0, 10, 20, TouchPhase::Began);
  d.Pointer(MOUSE_POINTER_ID, PointerPhase::Down, 5, 6);
  d.Touch(0, 12, 22, TouchPhase::Moved);
  d.Touch(0, 12, 22, TouchPhase::Ended);
  // Finger 0 began and ended in this frame, so its touch is still listed while the end waits. The
  // touches refuse this second beginning with a warning, yet the pointer events still record it.
  d.Touch(0, 30, 40, TouchPhase::Began);
  // Adds one event for all pointers at (0, 0), not one for each pointer that is down.
  d.CancelPointers();
  // Hides the button record of the same name for the rest of this test.
  struct Seen {
    int id;
    PointerPhase phase;
    Vec2 at;
  };
  const std::vector<Seen> expected = {
      {0, PointerPhase::Down, {10, 20}}, {MOUSE_POINTER_ID, PointerPhase::Down, {5, 6}},
      {0, PointerPhase::Move, {12, 22}}, {0, PointerPhase::Up, {12, 22}},
      {0, PointerPhase::Down, {30, 40}}, {ALL_POINTERS, PointerPhase::Cancel, {0, 0}}};
  // Stops the test on a wrong size, since the loop below indexes both lists together.
  ASSERT_EQ(d.PointerEvents().size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(d.PointerEvents()[i].id, expected[i].id);
    EXPECT_EQ(d.PointerEvents()[i].phase, expected[i].phase);
    EXPECT_EQ(d.PointerEvents()[i].position, expected[i].at);
  }
  EXPECT_EQ(log.Count(LogLevel::Warning), 1) << "the touches refused the second down";
  EXPECT_EQ(d.Touches().size(), 1u);
  d.BeginFrame();
  EXPECT_TRUE(d.PointerEvents().empty());
}

TEST(DeviceInputTest, TheAccelerometerReadsFlatFaceUpUntilToldOtherwise) {
  DeviceInput d;
  // Read before anything was written: gravity points along -z, as if the device lay on its back.
  EXPECT_EQ(d.Acceleration(), (Vec3{0, 0, -1}));
  d.SetAcceleration({0.5f, -0.5f, -0.7f});
  d.BeginFrame();
  EXPECT_EQ(d.Acceleration(), (Vec3{0.5f, -0.5f, -0.7f})) << "a reading lasts until the next";
  d.Reset();
  EXPECT_EQ(d.Acceleration(), DeviceInput::FLAT_FACE_UP);
}

TEST(DeviceInputTest, GamepadsReadNothingUntilConnectedClampTheirAxesAndLetGoOnDisconnect) {
  DeviceInput d;
  EXPECT_FALSE(d.IsGamepadConnected(0));
  d.SetGamepadConnected(0, true);
  // Stick axes are limited to -1..1 and triggers to 0..1, so -1.5 becomes -1 here and the
  // trigger's -0.3 below becomes 0.
  d.SetGamepadAxis(0, GamepadAxis::LeftX, -1.5f);
  d.SetGamepadAxis(0, GamepadAxis::LeftY, 0.25f);
  d.SetGamepadAxis(0, GamepadAxis::RightTrigger, -0.3f);
  d.GamepadButtonEvent(0, GamepadButton::A, true);
  EXPECT_FLOAT_EQ(d.GetGamepadAxis(0, GamepadAxis::LeftX), -1.0f);
  EXPECT_FLOAT_EQ(d.GetGamepadAxis(0, GamepadAxis::LeftY), 0.25f);
  EXPECT_FLOAT_EQ(d.GetGamepadAxis(0, GamepadAxis::RightTrigger), 0.0f) << "triggers are 0..1";
  EXPECT_FALSE(d.IsGamepadConnected(1));

  d.BeginFrame();
  // Unplugged and plugged in again within one frame. The axis falls back to 0 and A is no longer
  // held, but the release is still reported for this frame, so a game waiting for the button to go
  // up is not left hanging.
  d.SetGamepadConnected(0, false);
  d.SetGamepadConnected(0, true);
  EXPECT_FLOAT_EQ(d.GetGamepadAxis(0, GamepadAxis::LeftX), 0.0f);
  EXPECT_FALSE(d.GetGamepadButton(0, GamepadButton::A));
  EXPECT_TRUE(d.GetGamepadButtonUp(0, GamepadButton::A)) << "unplugged while held: released";
}

TEST(DeviceInputTest, AWriteOutOfRangeLogsOneLineAndChangesNothing) {
  const float NOT_A_NUMBER = std::nanf("");
  // Each entry is one write that has to be refused. Some depend on the set-up in the loop below:
  // touch 3 is already down, touch 4 has been tapped and its end is waiting, and touch 9 never
  // began.
  const std::vector<std::pair<const char*, std::function<void(DeviceInput&)>>> cases = {
      {"a key without a name", [](DeviceInput& d) { d.KeyEvent("", true); }},
      {"mouse button 5", [](DeviceInput& d) { d.MouseButtonEvent(5, true); }},
      {"mouse button -1", [](DeviceInput& d) { d.MouseButtonEvent(-1, true); }},
      {"a mouse move to nowhere", [&](DeviceInput& d) { d.MouseMove(NOT_A_NUMBER, 0, 1, 1); }},
      {"a wheel turn of nothing", [&](DeviceInput& d) { d.MouseWheel(0, NOT_A_NUMBER); }},
      {"a touch that moves before it begins",
       [](DeviceInput& d) { d.Touch(9, 1, 1, TouchPhase::Moved); }},
      {"a touch that ends before it begins",
       [](DeviceInput& d) { d.Touch(9, 1, 1, TouchPhase::Ended); }},
      {"a touch that begins twice", [](DeviceInput& d) { d.Touch(3, 1, 1, TouchPhase::Began); }},
      {"a touch that moves after a tap ended it",
       [](DeviceInput& d) { d.Touch(4, 1, 1, TouchPhase::Moved); }},
      {"an acceleration of nothing",
       [&](DeviceInput& d) {
         d.SetAcceleration({0, NOT_A_NUMBER, 0});
       }},
      {"gamepad 4", [](DeviceInput& d) { d.SetGamepadConnected(4, true); }},
      {"gamepad -1 axis", [](DeviceInput& d) { d.SetGamepadAxis(-1, GamepadAxis::LeftX, 1); }},
      {"gamepad axis of nothing",
       [&](DeviceInput& d) { d.SetGamepadAxis(0, GamepadAxis::LeftX, NOT_A_NUMBER); }},
      {"gamepad 9 button", [](DeviceInput& d) { d.GamepadButtonEvent(9, GamepadButton::A, true); }},
      {"a pointer at nowhere",
       [&](DeviceInput& d) { d.Pointer(MOUSE_POINTER_ID, PointerPhase::Down, NOT_A_NUMBER, 0); }},
      {"a press of every pointer at once",
       [](DeviceInput& d) { d.Pointer(ALL_POINTERS, PointerPhase::Down, 1, 1); }},
  };
  for (const auto& [what, write] : cases) {
    SCOPED_TRACE(what);
    // A fresh device for each case, given known values so that a write which slips through shows
    // up as a difference.
    DeviceInput d;
    d.SetGamepadConnected(0, true);
    d.SetGamepadAxis(0, GamepadAxis::LeftX, 0.5f);
    d.Touch(3, 30, 30, TouchPhase::Began);
    d.Touch(4, 40, 40, TouchPhase::Began);
    // Comes in the same frame as its beginning, so the touch stays listed and a later move has to
    // be refused.
    d.Touch(4, 40, 40, TouchPhase::Ended);
    // Made after the set-up, so that only lines from the tested write are counted.
    LogCapture log;
    write(d);
    // Together with the next check this asks for exactly one line, and that it is a warning.
    EXPECT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);
    for (int b = 0; b < DeviceInput::MOUSE_BUTTON_COUNT; ++b) EXPECT_FALSE(d.GetMouseButton(b));
    EXPECT_EQ(d.MousePosition(), (Vec2{0, 0}));
    EXPECT_EQ(d.MouseDelta(), (Vec2{0, 0}));
    EXPECT_EQ(d.WheelDelta(), (Vec2{0, 0}));
    // Both set-up touches are still there and touch 9 was not added.
    ASSERT_EQ(d.Touches().size(), 2u);
    EXPECT_EQ(d.FindTouch(3)->position, (Vec2{30, 30}));
    EXPECT_EQ(d.FindTouch(4)->position, (Vec2{40, 40}));
    EXPECT_EQ(d.Acceleration(), DeviceInput::FLAT_FACE_UP);
    // The refused NaN must leave the last good value in place, not reset the axis to 0.
    EXPECT_FLOAT_EQ(d.GetGamepadAxis(0, GamepadAxis::LeftX), 0.5f);
    // Starts at 1 because the set-up connects pad 0.
    for (int pad = 1; pad < DeviceInput::GAMEPAD_COUNT; ++pad)
      EXPECT_FALSE(d.IsGamepadConnected(pad));
    // The set-up's own touches leave events with ids 3 and 4, so the list is not empty and the
    // check looks at the ids instead.
    for (const PointerEvent& e : d.PointerEvents()) EXPECT_GE(e.id, 0) << "only the fingers'";
  }
}

TEST(DeviceInputTest, ReadingOutOfRangeLogsOneLineAndReadsNothing) {
  DeviceInput d;
  LogCapture log;
  EXPECT_FALSE(d.GetMouseButton(7));
  EXPECT_FALSE(d.IsGamepadConnected(-2));
  EXPECT_FLOAT_EQ(d.GetGamepadAxis(8, GamepadAxis::LeftY), 0.0f);
  // One warning for each of the three reads above, which answer false or 0 instead of failing.
  EXPECT_EQ(log.Count(LogLevel::Warning), 3);
}
