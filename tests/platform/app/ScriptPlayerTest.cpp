// Playing a script in a running game: the frame each step lands in, file order within a
// frame, clicks and fingers through the pointer path, quitting, and the axes it holds.
#include <gtest/gtest.h>

#include "platform/app/ScriptPlayer.hpp"
#include "platform/core/Log.hpp"
#include "platform/input/DeviceInput.hpp"
#include "platform/input/VirtualInput.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/PointerRouter.hpp"
#include "platform/ui/RectTransform.hpp"
#include "support/TestGame.hpp"

using namespace pw::platform;
using app::ScriptPlayer;
using core::LogCapture;
using core::LogLevel;
using input::DeviceInput;
using input::VirtualInput;

namespace {

// Every test parses its text under the name "play.txt", so the warnings it expects begin with that
// name and a line number. A parse error is reported with ADD_FAILURE, which fails the test without
// stopping it, and the empty script returned then still lets the player be built.
app::ScriptFile Script(const std::string& text) {
  auto r = app::ParseScript(text, "play.txt");
  if (!r.ok()) {
    ADD_FAILURE() << r.Error();
    return {};
  }
  return std::move(*r);
}

/// A 1920x1080 screen with a button whose lower-left corner is at (860, 900) pixels from
/// the bottom, 200 by 100: from the top of the window, y 80 to 180.
class ScriptPlayerTest : public ::testing::Test {
 protected:
  ScriptPlayerTest() {
    // Pointer steps count y from the top and the canvas from the bottom, so this height takes part
    // in every hit: y 130 in a script is 1080 - 130 = 950 from the bottom, inside Top's 900 to
    // 1000.
    ui::Canvas::SetScreenSize(1920, 1080);
    core::Scene& scene = game.engine.SetScene(std::make_unique<core::Scene>("Test", -1));
    core::SceneObject& canvas = scene.CreateObject("Canvas");
    canvas.AddComponent<ui::Canvas>();
    canvas.AddComponent<ui::RectTransform>();
    button = &AddBox(scene, canvas, "Top").AddComponent<ui::Button>();
    button->AddListener([this] { clicks++; });
    AddBox(scene, canvas, "Label");  // an image that takes the pointer but no clicks
    scene.CreateObject("Plain");     // not a UI element
  }

  // With both anchors and the pivot at (0, 0), anchoredPosition is the box's lower-left corner
  // measured from the parent's, and sizeDelta is its plain size. Only the name "Top" gets the
  // upper place; any other box covers x 0 to 200 and y 0 to 100 from the bottom.
  static core::SceneObject& AddBox(core::Scene& scene, core::SceneObject& parent,
                                   const std::string& name) {
    core::SceneObject& o = scene.CreateObject(name, &parent);
    auto& rect = o.AddComponent<ui::RectTransform>();
    rect.anchorMin = rect.anchorMax = rect.pivot = {0, 0};
    rect.anchoredPosition = name == "Top" ? math::Vec2{860, 900} : math::Vec2{0, 0};
    rect.sizeDelta = {200, 100};
    o.AddComponent<ui::Image>();
    return o;
  }

  // Declared before the game, so it is built first and destroyed last, and messages logged while
  // the game is set up or taken down fall within its life.
  LogCapture log;
  pw::test::TestGame game{pw::test::Services::Platform};
  ui::Button* button = nullptr;
  int clicks = 0;
};

}  // namespace

TEST_F(ScriptPlayerTest, StepsLandInTheFrameTheyAreDueInFileOrder) {
  ScriptPlayer player(game.engine, game.Platform().Input(), game.Platform().Pointers(),
                      Script("0.5 click Top\n"
                             "0.5 key down A\n"
                             "0.5 key up A\n"
                             "0.5 axis Script Axis 0.25\n"
                             "0.5 pointer down 960 130\n"
                             "0.5 tilt 0 -1 0\n"
                             "1 pointer up 960 130\n"
                             "1 pointer down 960 1000 1\n"
                             "1 pointer up 960 1000 1\n"));
  const DeviceInput& device = DeviceInput::Current();

  // Frames are a sixtieth of a second, so 29 of them end just short of 0.5 s and all nine steps
  // must still be waiting.
  game.Frames(29);
  EXPECT_EQ(clicks, 0);
  EXPECT_FALSE(device.GetKeyDown("A"));
  EXPECT_FLOAT_EQ(VirtualInput::GetAxis("Script Axis"), 0);
  EXPECT_TRUE(device.Touches().empty());
  EXPECT_EQ(player.PendingCount(), 9u);

  game.Frames(1);  // frame 30, 0.5 s: everything at 0.5 s, before the frame's other calls
  // This click is the script's click step. The finger that went down on Top in the same frame has
  // not lifted, so it adds none yet.
  EXPECT_EQ(clicks, 1);
  EXPECT_TRUE(device.GetKeyDown("A") && device.GetKeyUp("A") && !device.GetKey("A"))
      << "down then up in one frame: a press released within it";
  EXPECT_FLOAT_EQ(VirtualInput::GetAxis("Script Axis"), 0.25f) << "read in the same frame";
  // The down step at 0.5 s gives no pointer id, which makes it pointer 0; the device and the
  // router must both know it by that id.
  ASSERT_EQ(device.Touches().size(), 1u);
  EXPECT_EQ(device.Touches()[0].id, 0);
  EXPECT_EQ(device.Touches()[0].position, math::Vec2(960, 130)) << "the device counts from the top";
  EXPECT_EQ(device.Acceleration(), math::Vec3(0, -1, 0));
  EXPECT_TRUE(ui::PointerRouter::Main().IsPressed(0));
  EXPECT_TRUE(button->IsPressed()) << "the router counts from the bottom: y 130 is on Top";

  game.Frames(30);  // 1 s
  // Pointer 0 went down on Top at 0.5 s and lifts there now, which makes the second click. Pointer
  // 1 taps y 1000 from the top, 80 from the bottom, at x 960, far to the right of Label's box, so
  // it hits nothing.
  EXPECT_EQ(clicks, 2) << "the finger's tap on Top; the one at the bottom missed";
  EXPECT_FALSE(ui::PointerRouter::Main().IsPressed(0));
  EXPECT_FLOAT_EQ(VirtualInput::GetAxis("Script Axis"), 0.25f) << "held until changed";
  EXPECT_EQ(player.PendingCount(), 0u);
  EXPECT_EQ(log.Count(LogLevel::Warning), 0);
}

TEST_F(ScriptPlayerTest, ClicksThatFindNothingOrReachNoControlWarnOnceAndPlayGoesOn) {
  ScriptPlayer player(game.engine, game.Platform().Input(), game.Platform().Pointers(),
                      Script("0 click Nowhere\n"
                             "0 click Label\n"
                             "0 click Plain\n"
                             "0 click Top\n"));
  // All four steps are due at time 0 and play in this one frame.
  game.Frames(1);
  EXPECT_EQ(clicks, 1);
  // Three of the four steps fail, each at a different point: the name is not found, the click
  // lands on an image with no control to take it, or the object has no rectangle to click in. The
  // last step still reaches Top, so a failed click does not end the script.
  ASSERT_EQ(log.Count(LogLevel::Warning), 3);
  EXPECT_TRUE(log.Contains(LogLevel::Warning,
                           "play.txt:1: click: no active object 'Nowhere' in scene 'Test'"));
  EXPECT_TRUE(log.Contains(LogLevel::Warning,
                           "play.txt:2: click: the click on 'Canvas/Label' "
                           "reached no control"));
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "play.txt:3: click: 'Plain' has no RectTransform"));
}

// A click looks for its object in its place among the frame's taps: after a tap on Top
// that shows "Second", before one that hides it again.
TEST_F(ScriptPlayerTest, AClickInAFrameOfTapsSeesWhatTheTapsBeforeItDid) {
  core::SceneObject& canvas = *game.Scene().Find("Canvas");
  // Second gets the box at the origin that Label has too, well away from Top, so a click meant for
  // one button cannot land on the other.
  core::SceneObject& second = AddBox(game.Scene(), canvas, "Second");
  int secondClicks = 0;
  second.AddComponent<ui::Button>().AddListener([&] { secondClicks++; });
  second.SetActive(false);
  // This listener is added to the one that counts clicks, and it flips Second at each click on
  // Top: the finger's tap shows it and the later click step hides it.
  button->AddListener([&] { second.SetActive(!second.ActiveInHierarchy()); });
  ScriptPlayer player(game.engine, game.Platform().Input(), game.Platform().Pointers(),
                      Script("0 click Second          # not shown yet\n"
                             "0 pointer down 960 130  # a tap on Top shows it\n"
                             "0 pointer up 960 130\n"
                             "0 click Second\n"
                             "0 click Top             # hides it\n"
                             "0 click Second\n"));
  game.Frames(1);
  EXPECT_EQ(clicks, 2);
  EXPECT_EQ(secondClicks, 1);
  EXPECT_FALSE(second.ActiveInHierarchy());
  ASSERT_EQ(log.Count(LogLevel::Warning), 2);
  // The expected text stops before the scene's name, as Contains is given only a part of the
  // message.
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "play.txt:1: click: no active object 'Second'"));
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "play.txt:6: click: no active object 'Second'"));
}

TEST_F(ScriptPlayerTest, QuitAsksTheEngineAndNothingAfterItPlays) {
  ScriptPlayer player(game.engine, game.Platform().Input(), game.Platform().Pointers(),
                      Script("0.5 quit\n0.5 axis Late 1\n2 key down A\n"));
  game.Frames(29);
  EXPECT_FALSE(game.engine.QuitRequested());
  game.Frames(1);
  EXPECT_TRUE(game.engine.QuitRequested());
  // The axis step has the same time as quit and stands after it in the file, so an unregistered
  // axis shows that playing stops at the quit itself and not at the end of its frame.
  EXPECT_FALSE(VirtualInput::IsVirtualAxisRegistered("Late"));
  // The quit counts as played; the axis and key steps after it stay pending.
  EXPECT_EQ(player.PendingCount(), 2u);
}

TEST_F(ScriptPlayerTest, WhenItGoesItLetsGoOfTheAxesItRegisteredAndNoOthers) {
  // Registered before the player exists, so the player only sets its value and must leave it in
  // place when it goes.
  pw::test::TestGame::Axis("Pitch", 0);  // an on-screen control's
  {
    // The inner block ends the player's life while the game lives on, so the checks after it see
    // what its destructor left behind.
    ScriptPlayer player(game.engine, game.Platform().Input(), game.Platform().Pointers(),
                        Script("0 axis Pitch 0.5\n0 axis Mine -1\n"));
    game.Frames(1);
    EXPECT_FLOAT_EQ(VirtualInput::GetAxis("Pitch"), 0.5f);
    EXPECT_FLOAT_EQ(VirtualInput::GetAxis("Mine"), -1);
  }
  EXPECT_TRUE(VirtualInput::IsVirtualAxisRegistered("Pitch"));
  EXPECT_FALSE(VirtualInput::IsVirtualAxisRegistered("Mine"));
  game.Frames(1);
  // Reading an axis that is no longer registered gives 0 and, as the next check shows, logs no
  // warning.
  EXPECT_FLOAT_EQ(VirtualInput::GetAxis("Mine"), 0) << "nothing feeds it any more";
  EXPECT_EQ(log.Count(LogLevel::Warning), 0);
}
