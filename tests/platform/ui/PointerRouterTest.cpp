// The pointer router: clicks at a control's place on a scaled screen, what stops or lets
// the pointer through, which of overlapping elements is on top, scripted clicks, and the
// order of down, drag, up and click calls.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "UiProbe.hpp"
#include "UiTest.hpp"
#include "platform/core/Log.hpp"
#include "platform/ui/CanvasGroup.hpp"
#include "platform/ui/Slider.hpp"
#include "platform/ui/TextLabel.hpp"

using namespace pw::platform::ui;
using pw::platform::core::LogCapture;
using pw::platform::core::LogLevel;
using pw::platform::math::Vec2;
using pw::test::UiProbe;
using pw::test::UiTest;

namespace {

/// Counts the clicks of a button.
struct ClickCount {
  // The listener holds this object's address and is never removed, so a counter must stay where it
  // was built and outlive the last click on its button.
  explicit ClickCount(Button& b) {
    b.AddListener([this] { count++; });
  }
  int count = 0;
};

/// A handler that lists the calls it gets, with positions in screen pixels.
struct PointerLog : pw::platform::core::Component, PointerHandler {
  // calls[i] names the call that delivered events[i], as Note appends to both. Clearing just one
  // of them, as a test below does with calls, ends that match.
  std::vector<std::string> calls;
  std::vector<PointerEvent> events;
  void Note(const char* what, const PointerEvent& e) {
    calls.push_back(what);
    // Stores a copy, so positions and deltas can be checked after the router has moved on.
    events.push_back(e);
  }
  void OnPointerDown(const PointerEvent& e) override { Note("down", e); }
  void OnPointerUp(const PointerEvent& e) override { Note("up", e); }
  void OnPointerClick(const PointerEvent& e) override { Note("click", e); }
  void OnBeginDrag(const PointerEvent& e) override { Note("begin-drag", e); }
  void OnDrag(const PointerEvent& e) override { Note("drag", e); }
  void OnEndDrag(const PointerEvent& e) override { Note("end-drag", e); }
};

// Sets up one button that a click should reach and the things that may stand in its way. The
// overlay is created after the menu under the same canvas, so it lies on top of the button when it
// is active. Members initialise in declaration order, which here also fixes the order of siblings
// and so what covers what.
class PointerRouterTest : public UiTest {
 protected:
  // Canvas > Menu (group) > Play (button, 800..1120 x 400..520) > Label (text over it)
  //        > Overlay (group, an image over the whole screen; inactive until shown)
  SceneObject& menu = AddRect(canvas, "Menu", 0, 0, 1920, 1080);
  Button& play = AddButton(menu, "Play", 800, 400, 320, 120);
  TextLabel& label = AddRect(play.Owner(), "Label", 0, 0, 320, 120).AddComponent<TextLabel>();
  SceneObject& overlay = AddBox(canvas, "Overlay", 0, 0, 1920, 1080);
  CanvasGroup& menuGroup = menu.AddComponent<CanvasGroup>();
  CanvasGroup& overlayGroup = overlay.AddComponent<CanvasGroup>();
  ClickCount plays{play};
  // The middle of Play in reference units. The screen is 1280x720 for a 1920x1080 canvas, a factor
  // of 2/3, so this is about pixel (640, 307).
  const Vec2 playCentre = Screen(960, 460);

  // The overlay covers the whole screen, so leaving it active would keep the pointer from Play in
  // every test.
  PointerRouterTest() { overlay.SetActive(false); }
};

// A click needs both the down and the up on the button; where the pointer goes in between does not
// matter. Each case is counted twice, by a listener and by a scene call, and the two must agree.
TEST_F(PointerRouterTest, AButtonClicksWhenPressedAndReleasedOverItOnTheScaledScreen) {
  UiProbe& probe = scene.CreateObject("Probe").AddComponent<UiProbe>();
  play.onClick.push_back(probe.BumpCall());
  const Vec2 outside = Screen(700, 460);
  const struct {
    const char* what;
    std::vector<Vec2> path;  // down, moves, up
    int clicks;
  } cases[] = {
      {"down and up on it", {playCentre, playCentre}, 1},
      {"down on it, up off it", {playCentre, outside}, 0},
      {"down off it, up on it", {outside, playCentre}, 0},
      {"off and back before the up", {playCentre, outside, Screen(1000, 500)}, 1},
      // Inside the button in reference units, outside it in 1280x720 pixels.
      {"at its unscaled place", {{900, 450}, {900, 450}}, 0},
      {"on its lower-left corner", {Screen(800, 400), Screen(800, 400)}, 1},
  };
  for (const auto& c : cases) {
    plays.count = probe.bumps = 0;
    router.Down(0, c.path.front().x, c.path.front().y);
    // Sends just the points between the first and the last. A path of two points gives no moves,
    // one of three gives a single move at index 1.
    for (std::size_t i = 1; i + 1 < c.path.size(); ++i) router.Move(0, c.path[i].x, c.path[i].y);
    router.Up(0, c.path.back().x, c.path.back().y);
    EXPECT_EQ(plays.count, c.clicks) << c.what;
    EXPECT_EQ(probe.bumps, c.clicks) << c.what << ": the scene's onClick calls too";
  }
  // HitObject gives the topmost object under the pointer, not the one that handles it. The label
  // has no handler, so the click goes to the button on its parent.
  EXPECT_EQ(router.HitObject(playCentre.x, playCentre.y), &label.Owner())
      << "the label is on top; its button above it takes the click";
}

TEST_F(PointerRouterTest, GroupsAndGraphicsDecideWhetherThePointerGetsThrough) {
  // A button at the same place on a canvas below tells whether the pointer got past.
  SceneObject& back = AddCanvas("Back", -1);
  // This counter is not reset between the cases, so the check after the loop covers all of them at
  // once.
  ClickCount behind{AddButton(back, "Behind", 800, 400, 320, 120)};

  const struct {
    const char* what;
    std::function<void()> set;
    int playClicks;
  } cases[] = {
      {"nothing in the way", [] {}, 1},
      {"menu not interactable", [&] { menuGroup.interactable = false; }, 0},
      {"button not interactable", [&] { play.interactable = false; }, 0},
      {"button disabled", [&] { play.SetEnabled(false); }, 0},
      {"overlay shown", [&] { overlay.SetActive(true); }, 0},
      {"overlay lets the pointer through",
       [&] {
         // The overlay stays visible and its image still takes the pointer; the group's flag alone
         // lets it through to Play.
         overlay.SetActive(true);
         overlayGroup.blocksPointer = false;
       },
       1},
      {"overlay image takes no pointer",
       [&] {
         overlay.SetActive(true);
         overlay.GetComponent<Image>()->raycastTarget = false;
       },
       1},
      {"overlay image disabled",
       [&] {
         overlay.SetActive(true);
         overlay.GetComponent<Image>()->SetEnabled(false);
       },
       1},
      {"overlay group disabled",
       [&] {
         overlay.SetActive(true);
         overlayGroup.blocksPointer = false;
         // A disabled group counts for nothing, its blocksPointer = false included, so the
         // overlay's image stops the pointer again.
         overlayGroup.SetEnabled(false);
       },
       0},
  };
  for (const auto& c : cases) {
    c.set();
    Tap(playCentre);
    EXPECT_EQ(plays.count, c.playClicks) << c.what;
    // Puts back every switch the cases touch, whichever one this case used. A case that changes
    // something else needs its reset added here, or it leaks into the cases after it.
    plays.count = 0;
    menuGroup.interactable = play.interactable = true;
    play.SetEnabled(true);
    overlay.SetActive(false);
    overlayGroup.blocksPointer = true;
    overlayGroup.SetEnabled(true);
    overlay.GetComponent<Image>()->raycastTarget = true;
    overlay.GetComponent<Image>()->SetEnabled(true);
  }
  EXPECT_EQ(behind.count, 0) << "an element that refuses the click still stops the pointer";
  // With the menu gone and the overlay inactive nothing covers Behind, so this tap reaches it.
  // That shows the zero above came from blocking, not from a button that could not be clicked.
  menu.SetActive(false);
  Tap(playCentre);
  EXPECT_EQ(behind.count, 1);
}

TEST_F(PointerRouterTest, TheTopmostOfOverlappingElementsTakesThePointer) {
  // Under one parent: A, then B over A's right half; A's child reaches into the overlap.
  SceneObject& row = AddRect(canvas, "Row", 0, 0, 1920, 1080);
  Button& a = AddButton(row, "A", 100, 100, 400, 100);
  // Placed relative to A, so it spans x 350..450 while B begins at 300. The point at x 375 is
  // therefore over A, AChild and B together, and B must win although AChild is nested deeper.
  AddButton(a.Owner(), "AChild", 250, 0, 100, 100);
  Button& b = AddButton(row, "B", 300, 100, 400, 100);
  // Two more canvases over the same spot at x 1500: sort order beats scene order.
  SceneObject& high = AddCanvas("High", 5);
  SceneObject& low = AddCanvas("Low", 1);
  SceneObject& lowToo = AddCanvas("LowToo", 1);
  Button& onHigh = AddButton(high, "OnHigh", 1400, 100, 200, 100);
  Button& onLow = AddButton(low, "OnLow", 1400, 100, 200, 100);
  Button& onLowToo = AddButton(lowToo, "OnLowToo", 1400, 100, 200, 100);
  const struct {
    const char* what;
    Vec2 at;
    Button* expected;
  } cases[] = {
      {"A alone", Screen(150, 150), &a},
      {"a later sibling is drawn over an earlier one", Screen(400, 150), &b},
      {"and over the earlier one's children", Screen(375, 150), &b},
      {"B alone", Screen(650, 150), &b},
      {"higher sort order wins", Screen(1500, 150), &onHigh},
  };
  // HandlerAt just looks up who would take the pointer; nothing is pressed, so no clicks are made
  // here.
  for (const auto& c : cases) {
    EXPECT_EQ(router.HandlerAt(c.at.x, c.at.y), c.expected) << c.what;
  }
  // Takes High out and leaves two canvases with sort order 1, where the one created later wins.
  // Deactivating that one below uncovers the last.
  high.GetComponent<Canvas>()->SetEnabled(false);
  EXPECT_EQ(router.HandlerAt(Screen(1500, 150).x, Screen(1500, 150).y), &onLowToo)
      << "a disabled canvas takes nothing; at equal sort orders the later canvas is on top";
  lowToo.SetActive(false);
  EXPECT_EQ(router.HandlerAt(Screen(1500, 150).x, Screen(1500, 150).y), &onLow);

  // The counters are attached here because the checks above do not click.
  ClickCount bs{b};
  ClickCount as{a};
  Tap(Screen(400, 150));
  EXPECT_EQ(bs.count, 1);
  EXPECT_EQ(as.count, 0) << "only the topmost";
}

TEST_F(PointerRouterTest, ClickObjectClicksTheCentreThroughTheSamePath) {
  // The return value is the object whose handler took the click, which need not be the object
  // asked for, or null if the click did not get through.
  EXPECT_EQ(router.ClickObject(play.Owner()), &play.Owner());
  EXPECT_EQ(plays.count, 1);
  EXPECT_EQ(router.ClickObject(label.Owner()), &play.Owner()) << "the label's button takes it";
  EXPECT_EQ(plays.count, 2);
  // The scripted click uses a pointer id of its own and must release it, or the next scripted down
  // would find it still pressed.
  EXPECT_FALSE(router.IsPressed(PointerRouter::SCRIPT_POINTER_ID));

  overlay.SetActive(true);
  // The click lands at the centre of Play, where the overlay now lies on top, so being asked for
  // by object does not get it past what a player's pointer would meet.
  EXPECT_EQ(router.ClickObject(play.Owner()), nullptr) << "a covered button is not clicked";
  EXPECT_EQ(plays.count, 2);
  overlay.SetActive(false);

  // Capturing starts after the covered click, so the two warnings belong to the inactive button
  // and to the object that is not part of a UI. The warning names the button by its full path in
  // the scene.
  LogCapture log;
  play.Owner().SetActive(false);
  EXPECT_EQ(router.ClickObject(play.Owner()), nullptr);
  EXPECT_EQ(router.ClickObject(scene.CreateObject("NotUi")), nullptr);
  EXPECT_EQ(log.Count(LogLevel::Warning), 2);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "Canvas/Menu/Play"));
  EXPECT_EQ(plays.count, 2);
}

TEST_F(PointerRouterTest, CallsComeInOrderToTheHandlerThatTookTheDown) {
  SceneObject& pad = AddBox(canvas, "Pad", 0, 0, 300, 300);  // 0..200 pixels square
  auto& log = pad.AddComponent<PointerLog>();
  router.Down(3, 100, 100);
  router.Move(3, 104, 100);  // under the 8 pixel threshold: no drag yet
  // Now 10 pixels from the press, past the threshold: this one move sends both begin-drag and
  // drag.
  router.Move(3, 110, 100);
  router.Move(3, 400, 150);  // off the pad: drags still come
  // The up is back over the pad, so it still makes a click although a drag took place, and
  // end-drag comes last.
  router.Up(3, 150, 150);
  EXPECT_EQ(log.calls, (std::vector<std::string>{"down", "begin-drag", "drag", "drag", "up",
                                                 "click", "end-drag"}));
  // The index follows the calls above: 1 is begin-drag, 3 the drag to (400, 150) and 4 the up. Its
  // delta of 6 runs from x 104, the move that sent nothing, not from the press at 100.
  EXPECT_EQ(log.events[1].delta, (Vec2{6, 0})) << "since the previous move";
  EXPECT_EQ(log.events[3].delta, (Vec2{290, 50}));
  EXPECT_EQ(log.events[4].delta, (Vec2{-250, 0}));
  // The press position stays at the down however far the pointer has travelled.
  EXPECT_EQ(log.events[4].pressPosition, (Vec2{100, 100}));
  EXPECT_EQ(log.events[4].pointerId, 3);
  EXPECT_FALSE(router.IsPressed(3));

  log.calls.clear();
  router.Up(3, 100, 100);
  router.Move(3, 120, 100);
  EXPECT_TRUE(log.calls.empty()) << "no press, nothing to send";

  LogCapture lines;
  // Two downs come first. The second down of pointer 1 sends an up for its old press, then a new
  // down, and logs the warning. Pointer 2 then gets its up and click, and CancelAll sends pointer
  // 1 its up alone. No pointer moves, so there are no drag calls.
  router.Down(1, 50, 50);
  router.Down(2, 60, 60);
  router.Down(1, 70, 70);  // pointer 1 again without an up
  EXPECT_EQ(lines.Count(LogLevel::Warning), 1);
  router.Up(2, 60, 60);
  router.CancelAll();
  EXPECT_EQ(log.calls,
            (std::vector<std::string>{"down", "down", "up", "down", "up", "click", "up"}))
      << "each pointer on its own; a repeated down and a cancel release without a click";
}

TEST_F(PointerRouterTest, ASliderFollowsThePointerAcrossItsRectangle) {
  // 300..900 reference units wide: 200..600 pixels.
  SceneObject& bar = AddBox(canvas, "Volume", 300, 100, 600, 60);
  auto& slider = bar.AddComponent<Slider>();
  auto& fill = *AddRect(bar, "Fill", 0, 0, 600, 60).GetComponent<RectTransform>();
  auto& knob = *AddRect(bar, "Knob", 0, 0, 40, 40).GetComponent<RectTransform>();
  slider.fillRect = &fill;
  slider.handleRect = &knob;
  // The probe is hooked to onRelease, not to value changes, so bumps and seen count releases,
  // while heard collects every change.
  auto& probe = canvas.AddComponent<UiProbe>();
  probe.slider = &slider;
  slider.onRelease.push_back(probe.BumpCall());
  std::vector<float> heard;
  slider.AddListener([&](float v) { heard.push_back(v); });
  // Half way up the bar, which spans 100..160 in reference units.
  const float y = Screen(0, 130).y;

  // The value is the pointer's share of the bar's width: (300 - 200) / 400 = 0.25, and x 500 gives
  // 0.75.
  router.Down(0, 300, y);
  EXPECT_FLOAT_EQ(slider.Value(), 0.25f) << "a press jumps the value";
  EXPECT_FLOAT_EQ(fill.anchorMax.x, 0.25f) << "the fill ends at the value";
  EXPECT_FLOAT_EQ(knob.anchorMin.x, 0.25f) << "the knob sits on it";
  EXPECT_FLOAT_EQ(knob.anchorMax.x, 0.25f);
  router.Move(0, 500, y);
  EXPECT_FLOAT_EQ(slider.Value(), 0.75f);
  EXPECT_EQ(probe.bumps, 0) << "nothing is released while the press goes on";
  // 200 pixels above the line of the drag as well: the press keeps following the pointer's x away
  // from the bar.
  router.Move(0, 900, y + 200);
  EXPECT_FLOAT_EQ(slider.Value(), 1) << "held at the end when dragged past it";
  router.Move(0, 100, y);
  EXPECT_FLOAT_EQ(slider.Value(), 0);
  // The up comes at the place of the last move, so the value does not change again and heard stays
  // at four entries.
  router.Up(0, 100, y);
  EXPECT_EQ(heard, (std::vector<float>{0.25f, 0.75f, 1, 0}));
  EXPECT_EQ(probe.seen, (std::vector<float>{0})) << "one release, with the value let go at";
  slider.SetValueWithoutNotify(0.5f);
  EXPECT_FLOAT_EQ(knob.anchorMax.x, 0.5f) << "a value set from code moves the knob too";

  slider.minValue = 0;
  slider.maxValue = 10;
  slider.wholeNumbers = true;
  // (333 - 200) / 400 of the range 0..10 is 3.325, rounded to 3.
  router.Down(0, 333, y);
  router.Up(0, 333, y);
  EXPECT_EQ(slider.Value(), 3);

  slider.interactable = false;
  // If the slider followed, this press would give 8.75 and round to 9. The refused down also
  // leaves the move and the up with nothing to act on, so bumps stays at the two earlier releases.
  router.Down(0, 550, y);
  router.Move(0, 580, y);
  router.Up(0, 580, y);
  EXPECT_EQ(slider.Value(), 3) << "a slider that is not interactable does not follow";
  EXPECT_EQ(probe.bumps, 2) << "nor does it report a release";
}

}  // namespace
