// Scripted input in a running game: timed device actions land in the frames whose real
// time reaches them, in order, and reach the virtual input layer in that same frame.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <vector>

#include "InputTestGame.hpp"
#include "platform/core/Component.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/Time.hpp"
#include "platform/input/ScriptedInput.hpp"

using namespace pw::platform::input;
using pw::platform::core::Component;
using pw::platform::core::LogCapture;
using pw::platform::core::LogLevel;
using pw::platform::core::Time;
using pw::platform::math::Vec2;
using pw::platform::math::Vec3;
using pw::test::InputTest;
using Script = pw::platform::input::ScriptedInput;

namespace {

/// What the game saw in each frame's per-frame calls.
struct FrameLog : Component {
  // A snapshot held by value, the touch list included, so later frames cannot change what was
  // recorded.
  struct Seen {
    float roll = 0;
    bool brakesDown = false;
    bool brakesHeld = false;
    bool brakesUp = false;
    std::vector<TouchPoint> touches;
    Vec2 mouse{0, 0};
    Vec3 tilt{0, 0, 0};
    float stick = 0;
  };
  std::map<std::int64_t, Seen> frames;
  void OnUpdate() override {
    const DeviceInput& d = DeviceInput::Current();
    // The values follow the order in which Seen declares its members and must keep it: the three
    // Brakes flags are all bool and would swap without a compile error. The stick is the raw pad
    // value, while roll has been through the dead zone.
    frames[Time::FrameCount()] = {VirtualInput::GetAxis("Roll"),
                                  VirtualInput::GetButtonDown("Brakes"),
                                  VirtualInput::GetButton("Brakes"),
                                  VirtualInput::GetButtonUp("Brakes"),
                                  d.Touches(),
                                  d.MouseDelta(),
                                  d.Acceleration(),
                                  d.GetGamepadAxis(0, GamepadAxis::LeftX)};
  }
};

// Feeds the script into the game's own bindings and logs what each frame saw. The tests queue
// actions, run frames and then look back with At().
class ScriptedInputTest : public InputTest {
 protected:
  ScriptedInputTest() {
    EXPECT_TRUE(system.LoadBindings(PW_TEST_CONTENT_DIR));
    system.AddSource(script);
    seen = &game.Scene().CreateObject("Log").AddComponent<FrameLog>();
  }
  // script belongs to this class and is destroyed before the base fixture's system, so it has to
  // be taken out here. hands is declared before system and outlives it.
  ~ScriptedInputTest() override { system.RemoveSource(script); }

  // at() throws for a frame that was never logged, which fails the test instead of comparing with
  // a default Seen.
  const FrameLog::Seen& At(std::int64_t frame) { return seen->frames.at(frame); }

  Script script;
  FrameLog* seen = nullptr;
};

}  // namespace

// The moments fall exactly on frame ends, 0.3 × 60 = 18 and 0.5 × 60 = 30, and belong to the frame
// that ends there, not to the next.
TEST_F(ScriptedInputTest, KeyActionsLandInTheFrameWhoseRealTimeReachesThem) {
  script.Add(1.0, Script::KeyUp{"D"});  // added out of order on purpose
  script.Add(0.5, Script::KeyDown{"D"});
  script.Add(0.0, Script::KeyDown{"Space"});
  script.Add(0.3, Script::KeyUp{"Space"});
  EXPECT_EQ(script.PendingCount(), 4u);
  game.Frames(70);  // 1/60 s frames: frame N ends at N/60 s of real time

  EXPECT_TRUE(At(1).brakesDown) << "a moment of 0 lands in the first frame";
  EXPECT_FALSE(At(2).brakesDown);
  EXPECT_TRUE(At(17).brakesHeld);
  EXPECT_TRUE(At(18).brakesUp) << "0.3 s is frame 18";
  EXPECT_EQ(At(29).roll, 0.0f);
  EXPECT_EQ(At(30).roll, 1.0f) << "0.5 s is frame 30";
  EXPECT_EQ(At(59).roll, 1.0f);
  EXPECT_EQ(At(60).roll, 0.0f) << "1 s is frame 60";
  EXPECT_TRUE(script.Finished());
}

// Equal moments keep the order in which they were added. Space down and up at 0.1 ends released;
// the other way round it would stay held.
TEST_F(ScriptedInputTest, ActionsDueInOneFrameApplyInOrderSoADownAndUpIsATap) {
  script.Add(0.1, Script::KeyDown{"Space"});
  script.Add(0.1, Script::KeyUp{"Space"});
  // 0.105 × 60 = 6.3 and 0.11 × 60 = 6.6, so this action and the next two fall into frame 7. Roll
  // follows the keys still held after them, and A's tap leaves no trace in it.
  script.Add(0.105, Script::KeyDown{"A"});  // between two frames: the next one
  script.Add(0.11, Script::KeyDown{"D"});
  script.Add(0.11, Script::KeyUp{"A"});
  game.Frames(8);
  EXPECT_TRUE(At(6).brakesDown);
  EXPECT_TRUE(At(6).brakesUp);
  EXPECT_FALSE(At(6).brakesHeld) << "pressed and released within frame 6";
  EXPECT_FALSE(At(7).brakesDown);
  EXPECT_EQ(At(6).roll, 0.0f);
  EXPECT_EQ(At(7).roll, 1.0f) << "A went up again in frame 7, D stays";
  EXPECT_EQ(At(8).roll, 1.0f);
}

// At 60 frames a second the moments 0.05, 0.1 and 0.15 are frames 3, 6 and 9.
TEST_F(ScriptedInputTest, PointerMouseTiltAndGamepadActionsReachTheDevices) {
  script.Add(0.05, Script::PointerDown{3, 100, 200});
  script.Add(0.1, Script::PointerMove{3, 110, 190});
  script.Add(0.15, Script::PointerUp{3});
  script.Add(0.05, Script::MouseMove{10, 10});
  // Scripted mouse moves give positions; the movement is the difference from the last one, (25, 0)
  // - (10, 10) = (15, -10).
  script.Add(0.1, Script::MouseMove{25, 0});
  script.Add(0.1, Script::Tilt{{0.3f, 0, -0.95f}});
  script.Add(0.1, Script::SetGamepadAxis{0, GamepadAxis::LeftX, 0.575f});
  game.Frames(10);

  ASSERT_EQ(At(3).touches.size(), 1u);
  EXPECT_EQ(At(3).touches[0].phase, TouchPhase::Began);
  EXPECT_EQ(At(3).touches[0].position, (Vec2{100, 200}));
  EXPECT_EQ(At(4).touches[0].phase, TouchPhase::Stationary);
  EXPECT_EQ(At(6).touches[0].phase, TouchPhase::Moved);
  EXPECT_EQ(At(6).touches[0].delta, (Vec2{10, -10}));
  // A lifted touch stays in the list for one frame, so the game can see it end, and is gone in the
  // next.
  EXPECT_EQ(At(9).touches[0].phase, TouchPhase::Ended);
  EXPECT_EQ(At(9).touches[0].position, (Vec2{110, 190})) << "it lifts where it was";
  EXPECT_TRUE(At(10).touches.empty());

  EXPECT_EQ(At(3).mouse, (Vec2{10, 10})) << "from where the mouse was, (0, 0)";
  EXPECT_EQ(At(6).mouse, (Vec2{15, -10}));
  EXPECT_EQ(At(7).mouse, (Vec2{0, 0}));

  EXPECT_EQ(At(5).tilt, DeviceInput::FLAT_FACE_UP);
  EXPECT_EQ(At(6).tilt, (Vec3{0.3f, 0, -0.95f}));
  // Tilt keeps its value until another action changes it, while the mouse movement above falls
  // back to zero.
  EXPECT_EQ(At(10).tilt, (Vec3{0.3f, 0, -0.95f}));

  EXPECT_EQ(At(5).stick, 0.0f);
  EXPECT_FLOAT_EQ(At(6).stick, 0.575f) << "setting an axis plugs the pad in";
  EXPECT_NEAR(At(6).roll, 0.5f, 1e-6) << "and the left stick flies as bound";
}

TEST_F(ScriptedInputTest, ALateActionAppliesInTheNextFrameAndABadMomentIsLeftOut) {
  script.Add(0.3, Script::KeyDown{"Space"});
  game.Frames(30);
  ASSERT_TRUE(script.Finished());
  script.Add(0.2, Script::KeyDown{"D"});  // long gone, and before what was applied
  LogCapture log;
  script.Add(-1, Script::KeyDown{"A"});
  script.Add(std::nan(""), Script::KeyDown{"A"});
  // A negative moment is refused, not raised to 0. NaN compares false with every number, so it has
  // no place in a time order.
  EXPECT_EQ(log.Count(LogLevel::Warning), 2);
  EXPECT_EQ(script.PendingCount(), 1u);
  game.Frames(1);
  // A value of 1 also shows that neither A was applied, since A held with D would give 0.
  EXPECT_EQ(At(31).roll, 1.0f);
  EXPECT_TRUE(script.Finished());
}
