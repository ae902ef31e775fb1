// The game's bindings from content/input/bindings.json, played through the input system of
// a running game: keys, mouse, gamepad, the brakes going down in exactly one frame; and
// broken bindings files, each refused in one line per problem while the game goes on.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "InputTestGame.hpp"
#include "platform/core/Component.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/Time.hpp"
#include "support/TempFolder.hpp"

using namespace pw::platform::input;
using pw::platform::core::Component;
using pw::platform::core::LogCapture;
using pw::platform::core::LogLevel;
using pw::platform::core::Time;
using pw::test::InputTest;
using pw::test::TempFolder;

namespace {

// Fixture for the bindings the game ships with. InputTest has already attached the system to the
// engine, and the constructor then loads the bindings from PW_TEST_CONTENT_DIR. Tests that write a
// bindings file of their own build on InputTest directly.
class GameBindingsTest : public InputTest {
 protected:
  GameBindingsTest() {
    LogCapture log;
    EXPECT_TRUE(system.LoadBindings(PW_TEST_CONTENT_DIR));
    // The streamed message is evaluated only when the check fails, so [0] is reached only when
    // there is a line to show. The checks are EXPECT because ASSERT returns from its function,
    // which a constructor does not allow.
    EXPECT_TRUE(log.Lines().empty()) << log.Lines()[0].message;
  }
  static float Axis(const char* name) { return VirtualInput::GetAxis(name); }
};

/// Notes, for every physics step and every per-frame call, whether Brakes went down.
struct BrakesWatcher : Component {
  // A frame can run several physics steps, so its number may appear here more than once.
  std::vector<std::pair<std::int64_t, bool>> steps;    // (frame, went down)
  std::vector<std::pair<std::int64_t, bool>> updates;  // (frame, went down)
  void OnFixedUpdate() override {
    steps.emplace_back(Time::FrameCount(), VirtualInput::GetButtonDown("Brakes"));
  }
  void OnUpdate() override {
    updates.emplace_back(Time::FrameCount(), VirtualInput::GetButtonDown("Brakes"));
  }
};

}  // namespace

// Each case presses its keys in one frame, holds them through a second without events and releases
// them in a third. The cases share one running game, so the releases are what let the next case
// start from zero.
TEST_F(GameBindingsTest, KeysFlyRollPitchAndYawTheGamesWay) {
  struct Case {
    std::vector<const char*> keys;
    float roll;
    float pitch;
    float yaw;
  };
  // Keys on one side count once and opposite sides cancel: A with Left is -1, not -2, and A with D
  // is -1 + 1 = 0. The last row holds keys that feed none of the three axes.
  const std::vector<Case> cases = {
      {{}, 0, 0, 0},
      {{"D"}, 1, 0, 0},  // roll right
      {{"Right"}, 1, 0, 0},
      {{"A"}, -1, 0, 0},
      {{"Left"}, -1, 0, 0},
      {{"A", "D"}, 0, 0, 0},
      {{"Left", "D"}, 0, 0, 0},
      {{"A", "Left"}, -1, 0, 0},
      {{"W"}, 0, 1, 0},  // nose down
      {{"Up"}, 0, 1, 0},
      {{"S"}, 0, -1, 0},  // nose up
      {{"Down"}, 0, -1, 0},
      {{"W", "S"}, 0, 0, 0},
      {{"E"}, 0, 0, 1},  // yaw right
      {{"Q"}, 0, 0, -1},
      {{"D", "S", "Q"}, 1, -1, -1},
      {{"Space", "X", "Left Shift"}, 0, 0, 0},
  };
  for (const Case& c : cases) {
    std::string held;
    for (const char* k : c.keys) held += std::string(k) + " ";
    SCOPED_TRACE("held: " + held);
    Frame([&](DeviceInput& d) {
      for (const char* k : c.keys) d.KeyEvent(k, true);
    });
    // Exact comparison works because keys give whole values, -1, 0 or 1, with no rounding to allow
    // for.
    EXPECT_EQ(Axis("Roll"), c.roll);
    EXPECT_EQ(Axis("Pitch"), c.pitch);
    EXPECT_EQ(Axis("Yaw"), c.yaw);
    // No key event arrives in this frame; the device state has to keep the keys held by itself.
    Frame();
    EXPECT_EQ(Axis("Roll"), c.roll) << "digital: the same value while held, no easing";
    Frame([&](DeviceInput& d) {
      for (const char* k : c.keys) d.KeyEvent(k, false);
    });
    EXPECT_EQ(Axis("Roll"), 0.0f) << "and 0 as soon as released";
    EXPECT_EQ(Axis("Pitch"), 0.0f);
    EXPECT_EQ(Axis("Yaw"), 0.0f);
  }
}

// MouseMove takes a position and then a movement, and only the movement counts here. The expected
// values imply a scale of 0.05: -20 × 0.05 = -1, and in the next frame (30 + 50) × 0.05 = 4.
TEST_F(GameBindingsTest, MouseYIsTheFramesVerticalMovementTimesItsSensitivityUnclamped) {
  Frame([](DeviceInput& d) { d.MouseMove(400, 280, 0, -20); });
  EXPECT_FLOAT_EQ(Axis("Mouse Y"), -1.0f) << "20 pixels up pull the nose up fully";
  // Two events in one frame add up; keeping just the last would give 50 × 0.05 = 2.5.
  Frame([](DeviceInput& d) {
    d.MouseMove(400, 330, 30, 30);
    d.MouseMove(400, 380, 0, 50);
  });
  EXPECT_FLOAT_EQ(Axis("Mouse Y"), 4.0f) << "80 pixels down, not clamped";
  EXPECT_EQ(Axis("Roll"), 0.0f) << "sideways movement feeds nothing";
  Frame();
  EXPECT_EQ(Axis("Mouse Y"), 0.0f) << "a still mouse";
}

// The watcher records what game code sees while the frames run. Its records are checked at the
// end, once the number of the pressed frame is known.
TEST_F(GameBindingsTest, SpaceMakesBrakesGoDownInExactlyOneFrameAndItsPhysicsSteps) {
  Time::SetFixedDeltaTime(0.01f);  // about three physics steps a frame at 30 frames a second
  auto& watcher = game.Scene().CreateObject("Watcher").AddComponent<BrakesWatcher>();
  // Used in place of Frame(), whose 1/60 s frames hold only one or two steps of 0.01 s. A frame of
  // 1/30 s holds three, and the remainder now and then adds a fourth.
  auto frame = [&](std::function<void(DeviceInput&)> events = {}) {
    hands.next = std::move(events);
    game.Frames(1, 1.0 / 30.0);
  };
  // One frame without the key, so the records also cover the time before the press.
  frame();
  frame([](DeviceInput& d) { d.KeyEvent("Space", true); });
  // Read after the frame has run, so the counter must still hold that frame's number for the
  // comparison with the watcher's entries.
  const std::int64_t pressed = Time::FrameCount();
  EXPECT_TRUE(VirtualInput::GetButton("Brakes"));
  // A key-down for a key already down must not start a new press, or the watcher would note Brakes
  // going down again in these frames.
  for (int i = 0; i < 5; ++i) frame([](DeviceInput& d) { d.KeyEvent("Space", true); });  // repeats
  frame([](DeviceInput& d) { d.KeyEvent("Space", false); });
  EXPECT_TRUE(VirtualInput::GetButtonUp("Brakes"));
  EXPECT_FALSE(VirtualInput::GetButton("Brakes"));
  frame();
  EXPECT_FALSE(VirtualInput::GetButtonUp("Brakes"));

  int stepsInPressedFrame = 0;
  // The equality checks both directions: down in the steps of the pressed frame, and not down in
  // the steps of the others.
  for (const auto& [f, down] : watcher.steps) {
    EXPECT_EQ(down, f == pressed) << "physics step in frame " << f;
    stepsInPressedFrame += f == pressed ? 1 : 0;
  }
  // Without this the loop above would also pass if the pressed frame had run no physics step, or
  // just one.
  EXPECT_GE(stepsInPressedFrame, 2);
  for (const auto& [f, down] : watcher.updates) {
    EXPECT_EQ(down, f == pressed) << "per-frame call in frame " << f;
  }
}

// The fixture has already added the system once. Hands::Poll empties next as it hands the events
// over, so a second update in the same frame would find no events and turn the fresh press into a
// key merely held.
TEST_F(GameBindingsTest, AnInputSystemAddedTwiceStillUpdatesOncePerFrame) {
  game.engine.AddSystem(system);
  // Capture begins after AddSystem, so the one warning expected below has to come from running the
  // frame, not from the second add.
  LogCapture log;
  Frame([](DeviceInput& d) { d.KeyEvent("Space", true); });
  EXPECT_TRUE(VirtualInput::GetButtonDown("Brakes")) << "a second update would end it early";
  EXPECT_TRUE(Device().GetKeyDown("Space"));
  EXPECT_EQ(log.Count(LogLevel::Warning), 1);
}

// Pad state carries over from frame to frame, and the last stick case leaves the stick at -1. The
// unplugging at the end therefore has both a Roll and a Yaw of -1 to clear.
TEST_F(GameBindingsTest, TheLeftStickFliesWithADeadZoneAndTheShouldersYaw) {
  struct Case {
    float stick;
    float axis;
  };
  // Dead zone 0.15, rescaled: 0.575 is half-way between the dead zone and full deflection.
  const std::vector<Case> cases = {
      {0.0f, 0.0f},   {0.1f, 0.0f},     {0.15f, 0.0f}, {-0.15f, 0.0f},
      {0.575f, 0.5f}, {-0.575f, -0.5f}, {1.0f, 1.0f},  {-1.0f, -1.0f},
  };
  // The rescale is (|stick| - 0.15) / (1 - 0.15) with the sign kept: 0.575 gives 0.425 / 0.85 =
  // 0.5, and 0.15 itself still gives 0.
  for (const Case& c : cases) {
    SCOPED_TRACE("stick at " + std::to_string(c.stick));
    Frame([&](DeviceInput& d) {
      // Pad 1 here and pad 0 in the trigger test: the same bindings must answer to both.
      d.SetGamepadConnected(1, true);
      d.SetGamepadAxis(1, GamepadAxis::LeftX, c.stick);
      d.SetGamepadAxis(1, GamepadAxis::LeftY, c.stick);
    });
    EXPECT_NEAR(Axis("Roll"), c.axis, 1e-6);
    EXPECT_NEAR(Axis("Pitch"), c.axis, 1e-6) << "forward is positive: nose down";
  }

  Frame([](DeviceInput& d) { d.GamepadButtonEvent(1, GamepadButton::RightShoulder, true); });
  EXPECT_EQ(Axis("Yaw"), 1.0f);
  // The right shoulder has had no release, so both are down and cancel, 1 - 1 = 0. Releasing the
  // right one next leaves the left alone at -1.
  Frame([](DeviceInput& d) { d.GamepadButtonEvent(1, GamepadButton::LeftShoulder, true); });
  EXPECT_EQ(Axis("Yaw"), 0.0f) << "both shoulders";
  Frame([](DeviceInput& d) { d.GamepadButtonEvent(1, GamepadButton::RightShoulder, false); });
  EXPECT_EQ(Axis("Yaw"), -1.0f);

  Frame([](DeviceInput& d) { d.SetGamepadConnected(1, false); });
  EXPECT_EQ(Axis("Roll"), 0.0f) << "an unplugged pad lets go";
  EXPECT_EQ(Axis("Yaw"), 0.0f);
}

// One button with two sources is held while either is, and goes down only if it was up before. The
// order of events matters: trigger first, then Space, then the trigger let go while Space stays.
TEST_F(GameBindingsTest, TheRightTriggerHoldsTheBrakesAboveHalfWay) {
  Frame([](DeviceInput& d) {
    d.SetGamepadConnected(0, true);
    d.SetGamepadAxis(0, GamepadAxis::RightTrigger, 0.5f);
  });
  // A value exactly on the threshold does not count as held; the trigger has to pass 0.5.
  EXPECT_FALSE(VirtualInput::GetButton("Brakes"));
  Frame([](DeviceInput& d) { d.SetGamepadAxis(0, GamepadAxis::RightTrigger, 0.6f); });
  EXPECT_TRUE(VirtualInput::GetButtonDown("Brakes"));
  Frame([](DeviceInput& d) { d.KeyEvent("Space", true); });
  EXPECT_TRUE(VirtualInput::GetButton("Brakes"));
  EXPECT_FALSE(VirtualInput::GetButtonDown("Brakes")) << "already held by the trigger";
  Frame([](DeviceInput& d) { d.SetGamepadAxis(0, GamepadAxis::RightTrigger, 0.0f); });
  EXPECT_TRUE(VirtualInput::GetButton("Brakes")) << "Space still holds them";
}

// The stick at -0.4 gives -(0.4 - 0.15) / 0.85, about -0.29, and D gives 1. The result is 1, not
// the sum of about 0.71.
TEST_F(GameBindingsTest, KeyboardAndStickTogetherGiveTheLargerOfTheTwo) {
  Frame([](DeviceInput& d) {
    d.SetGamepadConnected(0, true);
    d.SetGamepadAxis(0, GamepadAxis::LeftX, -0.4f);
  });
  float stickOnly = Axis("Roll");
  EXPECT_LT(stickOnly, 0.0f);
  Frame([](DeviceInput& d) { d.KeyEvent("D", true); });
  EXPECT_EQ(Axis("Roll"), 1.0f);
  // With D up the keys give 0, which must not win over the stick's negative value: the larger is
  // chosen by size, not by sign.
  Frame([](DeviceInput& d) { d.KeyEvent("D", false); });
  EXPECT_FLOAT_EQ(Axis("Roll"), stickOnly);
}

// LoadBindings returns false for a missing file as it does for a faulty one, but logs a Warning
// here, where faulty entries log Errors.
TEST_F(InputTest, WithoutABindingsFileThereAreNoBindingsAndOneWarning) {
  TempFolder content;
  LogCapture log;
  EXPECT_FALSE(system.LoadBindings(content.Path()));
  ASSERT_EQ(log.Lines().size(), 1u);
  EXPECT_EQ(log.Lines()[0].level, LogLevel::Warning);
  EXPECT_NE(log.Lines()[0].message.find((content.Path() / "input/bindings.json").string()),
            std::string::npos)
      << log.Lines()[0].message;
  EXPECT_TRUE(system.Bindings().Empty());
  // The key reaches the device layer, which needs no bindings; the axis has nothing feeding it and
  // reads 0.
  Frame([](DeviceInput& d) { d.KeyEvent("D", true); });
  EXPECT_TRUE(Device().GetKey("D")) << "the devices still work";
  EXPECT_EQ(VirtualInput::GetAxis("Roll"), 0.0f);
}

// One frame of events drives all the bindings in the file, so each check can be worked out from
// the entry of that name. The key X feeds two axes at once.
TEST_F(InputTest, SettingsScaleInvertAndClampAnAxis) {
  TempFolder content;
  // An ofstream does not create missing folders; without input/ the write would fail silently and
  // leave no file to load.
  std::filesystem::create_directories(content.Path() / "input");
  // The stream is a temporary, destroyed at the end of this statement, which flushes and closes
  // the file before LoadBindings reads it.
  std::ofstream(content.Path() / "input/bindings.json") << R"({"bindings": [
    {"axis": "Half", "keys": {"positive": ["X"]}, "scale": 0.5, "invert": true},
    {"axis": "Big", "keys": {"positive": ["X"]}, "scale": 3},
    {"axis": "Mouse X", "mouse": "x", "scale": 0.1, "invert": true},
    {"axis": "Wheel", "mouse": "wheel"},
    {"axis": "Look", "gamepadAxis": "Right Y", "invert": true},
    {"button": "Fire", "mouse": [0, 2]},
    {"button": "Dive", "gamepadAxis": "Right Y", "invert": true, "threshold": 0.8},
    {"button": "Pause", "gamepadButtons": ["Start", "Back"]}
  ]})";
  ASSERT_TRUE(system.LoadBindings(content.Path()));
  Frame([](DeviceInput& d) {
    d.KeyEvent("X", true);
    d.MouseMove(30, 0, 30, 0);
    d.MouseWheel(0, -2);
    d.MouseButtonEvent(2, true);
    d.SetGamepadConnected(3, true);
    d.SetGamepadAxis(3, GamepadAxis::RightY, -0.9f);
    d.GamepadButtonEvent(3, GamepadButton::Back, true);
  });
  // 1 × 0.5, inverted, is -0.5. Big comes to 1 × 3 = 3 and is held to 1, so the clamp acts after
  // the scale.
  EXPECT_FLOAT_EQ(VirtualInput::GetAxis("Half"), -0.5f);
  EXPECT_FLOAT_EQ(VirtualInput::GetAxis("Big"), 1.0f);
  // Mouse sources are not clamped: 30 × 0.1 = 3, inverted to -3. The wheel entry gives no scale
  // and passes -2 through unchanged.
  EXPECT_FLOAT_EQ(VirtualInput::GetAxis("Mouse X"), -3.0f);
  EXPECT_FLOAT_EQ(VirtualInput::GetAxis("Wheel"), -2.0f);
  // The entry gives no dead zone and none applies: -0.9 inverted is 0.9, where a zone of 0.15
  // would have made it about 0.88.
  EXPECT_FLOAT_EQ(VirtualInput::GetAxis("Look"), 0.9f);
  // One input of a list is enough: only mouse button 2 of 0 and 2 is down, and for Pause only Back
  // of Start and Back.
  EXPECT_TRUE(VirtualInput::GetButtonDown("Fire"));
  // Inversion comes before the threshold: -0.9 becomes 0.9, which passes 0.8.
  EXPECT_TRUE(VirtualInput::GetButton("Dive"));
  EXPECT_TRUE(VirtualInput::GetButtonDown("Pause"));
}

TEST_F(InputTest, ABrokenBindingsFileIsReportedOneLineEachAndTheGameGoesOnWithTheRest) {
  struct Case {
    std::string text;
    std::vector<std::string> lines;  // after "FILE: "
    // 1 when the good Roll entry survives, 0 when the list itself is missing or malformed. The
    // loop below relies on there being no other value.
    std::size_t kept;                // entries that still apply
  };
  const std::string roll = R"({"axis": "Roll", "keys": {"positive": ["D"]}})";
  // Puts the entry after a valid one: withEntry("42") gives a list of the Roll entry and 42. The
  // faulty entry is therefore at index 1, as the messages say, and the one at index 0 shows that
  // the rest still loads.
  auto withEntry = [&](const std::string& entry) {
    return R"({"bindings": [)" + roll + ", " + entry + "]}";
  };
  // Messages are compared whole, so new wording in the loader needs the same change here. A raw
  // string ends at a closing parenthesis followed by a double quote, so that pair cannot occur
  // inside a text. The scale 1e300 is valid JSON but beyond a float's range, and is refused like a
  // word. In the last case the indexes count places in the file, 0 and 2, not surviving entries.
  const std::vector<Case> cases = {
      {"[]", {R"(expected an object with a "bindings" list)"}, 0},
      {R"({"bindigs": []})", {R"(unknown key "bindigs")", R"(needs a "bindings" list)"}, 0},
      {R"({"bindings": {"Roll": "D"}})", {R"(needs a "bindings" list)"}, 0},
      {R"({"version": 2, "bindings": [)" + roll + "]}", {R"(unknown key "version")"}, 1},
      {withEntry("42"),
       {R"(bindings[1]: expected an object, as {"axis": "Roll", "keys": {"positive": ["D"]}})"},
       1},
      {withEntry(R"({"axis": "Roll", "keys": {"positive": ["D"]}, "sensitivity": 2})"),
       {R"(bindings[1]: unknown key "sensitivity")"},
       1},
      {withEntry(R"({"axis": "Roll", "button": "Brakes", "keys": ["Space"]})"),
       {R"(bindings[1]: has both "axis" and "button"; an entry feeds one of them)"},
       1},
      {withEntry(R"({"keys": ["Space"]})"),
       {R"(bindings[1]: needs an "axis" or a "button" to feed)"},
       1},
      {withEntry(R"({"axis": "", "keys": {"positive": ["D"]}})"),
       {R"(bindings[1].axis: expected a name, as "Roll")"},
       1},
      {withEntry(R"({"button": 3, "keys": ["Space"]})"),
       {R"(bindings[1].button: expected a name, as "Brakes")"},
       1},
      {withEntry(R"({"axis": "Roll"})"),
       {R"(bindings[1]: needs a source: "keys", "mouse", "gamepadAxis" or "gamepadButtons")"},
       1},
      {withEntry(R"({"axis": "Roll", "keys": {"positive": ["D"]}, "mouse": "x"})"),
       {R"(bindings[1]: has two sources, "keys" and "mouse"; give each source an entry of its own)"},
       1},
      {withEntry(R"({"axis": "Roll", "keys": {"negative": ["A"], "positive": ["D", "Rigth"]}})"),
       {R"(bindings[1].keys.positive[1]: "Rigth" is not a key name; keys are named as SDL names them, as "A", "Left", "Space", "Left Shift")"},
       1},
      {withEntry(R"({"axis": "Roll", "keys": {"negative": [65]}})"),
       {R"(bindings[1].keys.negative[0]: expected a key name, as "Space")"},
       1},
      {withEntry(R"({"axis": "Roll", "keys": {"negative": "A"}})"),
       {R"(bindings[1].keys.negative: expected a list of names)"},
       1},
      {withEntry(R"({"axis": "Roll", "keys": ["A", "D"]})"),
       {R"(bindings[1].keys: an axis takes {"negative": [...], "positive": [...]})"},
       1},
      {withEntry(R"({"button": "Brakes", "keys": {"positive": ["Space"]}})"),
       {R"(bindings[1].keys: a button takes a list, as ["Space"])"},
       1},
      {withEntry(R"({"button": "Brakes", "keys": []})"),
       {R"(bindings[1].keys: needs at least one name)"},
       1},
      {withEntry(R"({"axis": "Roll", "keys": {"positve": ["D"]}})"),
       {R"(bindings[1].keys: unknown key "positve" (an axis has "negative" and "positive"))"},
       1},
      {withEntry(R"({"axis": "Roll", "keys": {}})"),
       {R"(bindings[1].keys: needs at least one name in "negative" or "positive")"},
       1},
      {withEntry(R"({"axis": "Roll", "gamepadAxis": "Left Z"})"),
       {R"(bindings[1].gamepadAxis: "Left Z" is not a gamepad axis (Left X, Left Y, Right X, Right Y, Left Trigger, Right Trigger))"},
       1},
      {withEntry(R"({"axis": "Yaw", "gamepadButtons": {"positive": ["R1"]}})"),
       {R"(bindings[1].gamepadButtons.positive[0]: "R1" is not a gamepad button (A, B, X, Y, Back, Guide, Start, Left Stick, Right Stick, Left Shoulder, Right Shoulder, DPad Up, DPad Down, DPad Left, DPad Right))"},
       1},
      {withEntry(R"({"axis": "Mouse Y", "mouse": "up"})"),
       {R"(bindings[1].mouse: an axis reads "x", "y" or "wheel")"},
       1},
      {withEntry(R"({"button": "Fire", "mouse": [0, 5]})"),
       {R"(bindings[1].mouse[1]: expected a mouse button 0..4 (0 left, 1 right, 2 middle))"},
       1},
      {withEntry(R"({"button": "Fire", "mouse": 0})"),
       {R"(bindings[1].mouse: a button takes a list of mouse buttons, as [0])"},
       1},
      {withEntry(R"({"axis": "Roll", "gamepadAxis": "Left X", "deadZone": 1})"),
       {R"(bindings[1].deadZone: expected a number from 0 up to but not including 1)"},
       1},
      {withEntry(R"({"axis": "Roll", "gamepadAxis": "Left X", "deadZone": -0.1})"),
       {R"(bindings[1].deadZone: expected a number from 0 up to but not including 1)"},
       1},
      {withEntry(R"({"axis": "Roll", "keys": {"positive": ["D"]}, "deadZone": 0.1})"),
       {R"(bindings[1].deadZone: only a gamepadAxis source has a dead zone)"},
       1},
      {withEntry(R"({"axis": "Mouse Y", "mouse": "y", "scale": "fast"})"),
       {R"(bindings[1].scale: expected a number)"},
       1},
      {withEntry(R"({"axis": "Mouse Y", "mouse": "y", "scale": 1e300})"),
       {R"(bindings[1].scale: expected a number)"},
       1},
      {withEntry(R"({"button": "Brakes", "keys": ["Space"], "scale": 2})"),
       {R"(bindings[1].scale: only an axis has a scale)"},
       1},
      {withEntry(R"({"axis": "Roll", "gamepadAxis": "Left X", "threshold": 0.5})"),
       {R"(bindings[1].threshold: only a gamepadAxis button has a threshold)"},
       1},
      {withEntry(R"({"button": "Brakes", "gamepadAxis": "Right Trigger", "threshold": 1.5})"),
       {R"(bindings[1].threshold: expected a number from 0 up to but not including 1)"},
       1},
      {withEntry(R"({"axis": "Roll", "keys": {"positive": ["D"]}, "invert": "yes"})"),
       {R"(bindings[1].invert: expected true or false)"},
       1},
      {withEntry(R"({"button": "Brakes", "keys": ["Space"], "invert": true})"),
       {R"(bindings[1].invert: only an axis or a gamepadAxis button can be inverted)"},
       1},
      {R"({"bindings": [42, )" + roll + R"(, {"axis": "Pitch"}]})",
       {R"(bindings[0]: expected an object, as {"axis": "Roll", "keys": {"positive": ["D"]}})",
        R"(bindings[2]: needs a source: "keys", "mouse", "gamepadAxis" or "gamepadButtons")"},
       1},
  };
  TempFolder content;
  std::filesystem::create_directories(content.Path() / "input");
  const std::string file = (content.Path() / "input/bindings.json").string();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // Opening truncates, so each case replaces the previous file.
    std::ofstream(file) << c.text;
    LogCapture log;
    // False means there was something to report, not that nothing was loaded: a kept entry applies
    // all the same.
    EXPECT_FALSE(system.LoadBindings(content.Path()));
    // An ASSERT, because the loop below indexes the log by the expected count.
    ASSERT_EQ(log.Lines().size(), c.lines.size());
    for (std::size_t i = 0; i < c.lines.size(); ++i) {
      EXPECT_EQ(log.Lines()[i].level, LogLevel::Error);
      EXPECT_EQ(log.Lines()[i].message, file + ": " + c.lines[i]);
    }
    // This also shows that a load replaces the bindings; adding to them would make the count grow
    // from case to case.
    EXPECT_EQ(system.Bindings().All().size(), c.kept);
    // D moves Roll only where the good entry was kept. The release two lines on matters as well,
    // since held keys carry over into the next case.
    Frame([](DeviceInput& d) { d.KeyEvent("D", true); });
    EXPECT_EQ(VirtualInput::GetAxis("Roll"), c.kept == 1 ? 1.0f : 0.0f);
    Frame([](DeviceInput& d) { d.KeyEvent("D", false); });
    EXPECT_EQ(log.Lines().size(), c.lines.size()) << "and nothing more while it runs";
  }
}

// Text that does not parse yields no entries at all, unlike a list in which only some entries are
// faulty.
TEST_F(InputTest, ABindingsFileThatIsNotJsonIsReportedWithItsLineAndColumn) {
  TempFolder content;
  std::filesystem::create_directories(content.Path() / "input");
  const std::string file = (content.Path() / "input/bindings.json").string();
  // The stray second comma stands on the second line of the text, hence the 2 in the expected
  // message.
  std::ofstream(file) << "{\"bindings\": [\n  {\"axis\": \"Roll\",, }\n]}";
  LogCapture log;
  EXPECT_FALSE(system.LoadBindings(content.Path()));
  ASSERT_EQ(log.Lines().size(), 1u);
  // Searching backwards from position 0 tests for a prefix. The prefix stops after the line
  // number, so the column's value is left open.
  EXPECT_EQ(log.Lines()[0].message.rfind(file + ":2:", 0), 0u) << log.Lines()[0].message;
  EXPECT_NE(log.Lines()[0].message.find("bad JSON"), std::string::npos);
  EXPECT_TRUE(system.Bindings().Empty());
  Frame();
}
