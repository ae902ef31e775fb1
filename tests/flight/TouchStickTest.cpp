// The touch stick, played through the real pointer path: fingers written into the device
// state, routed by the UI's pointer step, followed through the touches.
#include <gtest/gtest.h>

#include "flight/AirplaneTouchControl.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/SceneObject.hpp"
#include "platform/input/VirtualInput.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/RectTransform.hpp"
#include "support/DeviceFeed.hpp"
#include "support/TestGame.hpp"
#include "support/UiElements.hpp"

using namespace pw::platform;
using input::VirtualInput;
using pw::flight::AirplaneTouchControl;
using pw::flight::AxisOption;

namespace {

class TouchStickTest : public ::testing::Test {
 protected:
  /// The stick on a touch area over the whole screen, its base and handle (a child of the
  /// base) hidden until a finger goes down.
  AirplaneTouchControl& MakeStick(AxisOption axes = AxisOption::Both) {
    core::Scene& scene = game.NewScene();
    core::SceneObject& canvas = scene.CreateObject("Canvas");
    canvas.AddComponent<ui::Canvas>();
    core::SceneObject& area = scene.CreateObject("TouchArea", &canvas);
    // The area stays inactive until the stick has its axis names and images. The stick registers
    // its axes on becoming active, as the one-axis test sees without running a frame, so late
    // names would miss that.
    area.SetActive(false);
    auto& rect = area.AddComponent<ui::RectTransform>();
    // Anchors at opposite corners with no extra size stretch the rectangle over the whole canvas,
    // whatever the screen size.
    rect.anchorMin = {0, 0};
    rect.anchorMax = {1, 1};
    rect.sizeDelta = {0, 0};
    // Fully transparent, yet it is the element that catches the fingers for the stick.
    area.AddComponent<ui::Image>().color = {1, 1, 1, 0};
    auto& stick = area.AddComponent<AirplaneTouchControl>();
    stick.axesToUse = axes;
    stick.horizontalAxisName = "Roll";
    stick.verticalAxisName = "Pitch";
    core::SceneObject& base = pw::test::AddRectElement(scene, area, "Base", 0, 0, 240, 240);
    core::SceneObject& handle = pw::test::AddRectElement(scene, base, "Handle", 0, 0, 120, 120);
    for (core::SceneObject* o : {&base, &handle}) {
      // With the pivot in the middle, the pivot's screen position is the centre of the image,
      // which is what the offsets are measured from.
      o->GetComponent<ui::RectTransform>()->pivot = {0.5f, 0.5f};
      auto& image = o->AddComponent<ui::Image>();
      // Base and handle lie on top of the area. If they took pointers, a press there would land on
      // them and not on the stick.
      image.raycastTarget = false;
      image.SetEnabled(false);
    }
    stick.baseImage = base.GetComponent<ui::Image>();
    stick.handleImage = handle.GetComponent<ui::Image>();
    area.SetActive(true);
    return stick;
  }
  math::Vec2 HandleOffset(const AirplaneTouchControl& stick) const {
    // Measured on screen from the press centre with y up, the same terms as the handle columns of
    // the table.
    return stick.handleImage->GetComponent<ui::RectTransform>()->PivotScreenPosition() -
           stick.Center();
  }
  /// Window pixels of a point dx right of and dy above the press point.
  void DragTo(int id, float dx, float dy) { fingers.Move(id, PRESS_X + dx, PRESS_Y - dy); }

  static constexpr float PRESS_X = 500;
  static constexpr float PRESS_Y = 600;  // window pixels, from the top
  pw::test::TestGame game{pw::test::Services::Platform};
  // Depends on the game's input and so must follow the game in the declaration order.
  pw::test::DeviceFeed fingers{game.Platform().Input()};
};

}  // namespace

TEST_F(TouchStickTest, DraggingGivesTheTableOfOutputsAndTheHandleFollowsUpToItsTravel) {
  struct Row {
    float dx, dy;  // screen pixels, y up
    float horizontal, vertical;
    float handleX, handleY;
  };
  // Inside the travel of 100 pixels the output is 0.9999 per 100 pixels: 60 right gives 0.59994.
  // Beyond it only the direction counts: (300, 400) has length 500, giving 0.6 and 0.8 with the
  // handle held at (60, 80). Vertical is negated, so dragging up gives the negative pitch that
  // raises the nose.
  const Row rows[] = {
      {0, 0, 0, 0, 0, 0},
      {50, 0, 0.49995f, 0, 50, 0},
      {0, 200, 0, -1, 0, 100},
      {100, 0, 0.9999f, 0, 100, 0},
      {60, 80, 0.59994f, -0.79992f, 60, 80},
      {300, 400, 0.6f, -0.8f, 60, 80},
  };
  AirplaneTouchControl& stick = MakeStick();
  for (const Row& r : rows) {
    SCOPED_TRACE("drag (" + std::to_string(r.dx) + ", " + std::to_string(r.dy) + ")");
    // Every row presses and lifts anew on the same stick, so a centre or output left over from the
    // row before would show up here.
    fingers.Down(0, PRESS_X, PRESS_Y);
    game.Frames(1);
    ASSERT_TRUE(stick.IsDragging());
    EXPECT_TRUE(stick.baseImage->Enabled() && stick.handleImage->Enabled());
    const math::Vec2 base =
        stick.baseImage->GetComponent<ui::RectTransform>()->PivotScreenPosition();
    EXPECT_NEAR(base.x, PRESS_X, 1e-3);
    // Fingers are given from the top of the window and the UI counts from the bottom: 1080 - 600 =
    // 480.
    EXPECT_NEAR(base.y, 1080 - PRESS_Y, 1e-3) << "the base appears under the finger";
    DragTo(0, r.dx, r.dy);
    game.Frames(1);
    EXPECT_NEAR(stick.Horizontal(), r.horizontal, 1e-5);
    EXPECT_NEAR(stick.Vertical(), r.vertical, 1e-5);
    EXPECT_NEAR(HandleOffset(stick).x, r.handleX, 1e-3);
    EXPECT_NEAR(HandleOffset(stick).y, r.handleY, 1e-3);
    game.Frames(1);  // the axes are read from the next input update
    EXPECT_NEAR(VirtualInput::GetAxis("Roll"), r.horizontal, 1e-5);
    EXPECT_NEAR(VirtualInput::GetAxis("Pitch"), r.vertical, 1e-5);
    fingers.Up(0, PRESS_X + r.dx, PRESS_Y - r.dy);
    game.Frames(2);
    EXPECT_FALSE(stick.IsDragging());
    EXPECT_FALSE(stick.baseImage->Enabled() || stick.handleImage->Enabled());
    // Compared exactly: a small remainder on the axis would count as a command and keep the plane
    // from levelling itself.
    EXPECT_EQ(VirtualInput::GetAxis("Roll"), 0.0f);
    EXPECT_EQ(VirtualInput::GetAxis("Pitch"), 0.0f);
  }
}

TEST_F(TouchStickTest, OnlyHorizontalDrivesAndRegistersOneAxis) {
  AirplaneTouchControl& stick = MakeStick(AxisOption::OnlyHorizontal);
  EXPECT_TRUE(VirtualInput::IsVirtualAxisRegistered("Roll"));
  EXPECT_FALSE(VirtualInput::IsVirtualAxisRegistered("Pitch"));
  fingers.Down(0, PRESS_X, PRESS_Y);
  game.Frames(1);
  // A diagonal drag about 71 pixels long, inside the travel. The downward half has to be ignored
  // without weakening the horizontal one.
  DragTo(0, -50, -50);
  game.Frames(2);
  EXPECT_NEAR(stick.Horizontal(), -0.49995f, 1e-5);
  EXPECT_NEAR(VirtualInput::GetAxis("Roll"), -0.49995f, 1e-5);
  EXPECT_EQ(stick.Vertical(), 0.0f);
  EXPECT_FALSE(VirtualInput::IsVirtualAxisRegistered("Pitch"));
}

TEST_F(TouchStickTest, ASecondFingerNeitherTakesOverNorLetsGoOfTheStick) {
  AirplaneTouchControl& stick = MakeStick();
  fingers.Down(0, PRESS_X, PRESS_Y);
  game.Frames(1);
  DragTo(0, 50, 0);
  // The second finger lands in the same frame in which the first one moves, so the stick has to
  // tell them apart by id and not by order of arrival.
  fingers.Down(1, 300, 300);  // a second finger on the area, while the first drags
  game.Frames(1);
  EXPECT_EQ(stick.PointerId(), 0);
  EXPECT_NEAR(stick.Center().x, PRESS_X, 1e-3) << "the centre stays where the first went down";
  fingers.Move(1, 400, 200);
  fingers.Up(1, 400, 200);
  game.Frames(2);
  EXPECT_TRUE(stick.IsDragging()) << "another finger's lift does not end the drag";
  // Still the 50 pixels of the first finger; the second one's wandering has added nothing.
  EXPECT_NEAR(stick.Horizontal(), 0.49995f, 1e-5);
  EXPECT_NEAR(VirtualInput::GetAxis("Roll"), 0.49995f, 1e-5);
  fingers.Up(0, PRESS_X + 50, PRESS_Y);
  game.Frames(2);
  EXPECT_FALSE(stick.IsDragging());
  EXPECT_EQ(VirtualInput::GetAxis("Roll"), 0.0f);
}

TEST_F(TouchStickTest, DisablingMidDragEndsTheDragAndLeavesOtherOwnersAxesAlone) {
  // Registered before the stick exists, so the stick finds the name taken and drives Roll alone.
  VirtualInput::RegisterVirtualAxis("Pitch");  // another control holds it
  // The capture has to be in place before the stick is made, because the warning is logged while
  // it registers its axes.
  core::LogCapture log;
  AirplaneTouchControl& stick = MakeStick();
  EXPECT_TRUE(log.Contains(core::LogLevel::Warning, "\"Pitch\" is held by another control"));
  fingers.Down(0, PRESS_X, PRESS_Y);
  game.Frames(1);
  DragTo(0, 100, 100);
  game.Frames(1);
  ASSERT_TRUE(stick.IsDragging());
  stick.SetEnabled(false);
  // Checked without a frame in between: disabling itself must end the drag, hide the images and
  // give up Roll.
  EXPECT_FALSE(stick.IsDragging());
  EXPECT_FALSE(stick.baseImage->Enabled() || stick.handleImage->Enabled());
  EXPECT_FALSE(VirtualInput::IsVirtualAxisRegistered("Roll"));
  EXPECT_TRUE(VirtualInput::IsVirtualAxisRegistered("Pitch")) << "not the stick's to let go";
  game.Frames(1);
  stick.SetEnabled(true);
  // The finger was never lifted, so there is no new press. Only a fresh press may start a drag, or
  // the stick would steer from a centre that is out of date.
  DragTo(0, 20, 0);  // the old finger moves on: no stale drag picks it up
  game.Frames(2);
  EXPECT_FALSE(stick.IsDragging());
  EXPECT_EQ(VirtualInput::GetAxis("Roll"), 0.0f);
}

TEST_F(TouchStickTest, TheHandleStaysUnderTheFingerWhenTheCanvasIsScaled) {
  // Set before the stick is built. On this canvas an offset of 30 screen pixels written as 30
  // canvas units would show as only 20, so the handle's position has to be converted.
  ui::Canvas::SetScreenSize(1280, 720);  // the canvas scale is 2/3
  AirplaneTouchControl& stick = MakeStick();
  fingers.Down(0, 400, 500);
  game.Frames(1);
  fingers.Move(0, 430, 460);  // 30 right, 40 up: inside the travel
  game.Frames(1);
  const math::Vec2 handle =
      stick.handleImage->GetComponent<ui::RectTransform>()->PivotScreenPosition();
  EXPECT_NEAR(handle.x, 430, 1e-3);
  EXPECT_NEAR(handle.y, 720 - 460, 1e-3);
  // The output still follows screen pixels: 30 of 100 gives 0.29997, and the canvas scale does not
  // enter into it.
  EXPECT_NEAR(stick.Horizontal(), 0.29997f, 1e-5);
  EXPECT_NEAR(stick.Vertical(), -0.39996f, 1e-5);
}

TEST_F(TouchStickTest, ABaseWithoutAHandleStillShowsAndSteers) {
  AirplaneTouchControl& stick = MakeStick();
  // Taken away after the stick is active, so the handle has to be tested for null at each use and
  // not just at the start.
  stick.handleImage = nullptr;
  fingers.Down(0, PRESS_X, PRESS_Y);
  game.Frames(1);
  DragTo(0, 50, 0);
  game.Frames(1);
  EXPECT_TRUE(stick.baseImage->Enabled());
  EXPECT_NEAR(stick.Horizontal(), 0.49995f, 1e-5);
}
