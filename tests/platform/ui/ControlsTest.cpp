// Buttons, toggles, toggle groups and sliders driven from code: who hears a change and
// when, what refuses it, and how slider values are held to their range.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "UiProbe.hpp"
#include "UiTest.hpp"
#include "platform/core/Log.hpp"
#include "platform/ui/CanvasGroup.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Slider.hpp"
#include "platform/ui/Toggle.hpp"
#include "platform/ui/ToggleGroup.hpp"

using namespace pw::platform::ui;
using pw::platform::core::LogCapture;
using pw::platform::core::LogLevel;
using pw::test::UiProbe;
using pw::test::UiTest;

namespace {

// Drives controls through their setters, Click and the router, and compares what was heard with
// what was expected. Two kinds of hearer are watched: listeners that push into local vectors, and
// calls made by probe.BumpCall(), which the probe counts in bumps and, once given a toggle or
// slider, records as that control's value in seen. The group tests build on the same panel, adding
// three toggles and a log of names. Setters with a notification, setters without one and clicks
// are mixed in one sequence, so the order of statements decides each expected list.
class ControlsTest : public UiTest {
 protected:
  SceneObject& panel = AddRect(canvas, "Panel", 0, 0, 1920, 1080);
  // The probe sits on its own object outside the panel, so deactivating the panel leaves it
  // active.
  UiProbe& probe = scene.CreateObject("Probe").AddComponent<UiProbe>();
};

TEST_F(ControlsTest, AButtonRunsSceneCallsThenListenersUnlessItCannotBeUsed) {
  Button& button = AddButton(panel, "Button", 0, 0, 100, 100);
  button.onClick.push_back(probe.BumpCall());
  std::vector<int> bumpsSeenByListener;
  // Records how many scene calls had run when the listener was called: 1 means the scene call came
  // first, 0 would mean the listener did.
  const int id = button.AddListener([&] { bumpsSeenByListener.push_back(probe.bumps); });
  auto& group = panel.AddComponent<CanvasGroup>();

  const struct {
    const char* what;
    std::function<void(bool)> set;  // true: make the button unusable; false: undo
  } refusals[] = {
      {"not interactable", [&](bool on) { button.interactable = !on; }},
      {"disabled", [&](bool on) { button.SetEnabled(!on); }},
      {"object inactive", [&](bool on) { button.Owner().SetActive(!on); }},
      {"parent inactive", [&](bool on) { panel.SetActive(!on); }},
      {"group above not interactable", [&](bool on) { group.interactable = !on; }},
  };
  // Each refusal is undone before the next, so one reason at a time stops the click. One left in
  // place would hide a failure in the later cases and block the click after the loop.
  for (const auto& r : refusals) {
    r.set(true);
    button.Click();
    EXPECT_EQ(probe.bumps, 0) << r.what;
    r.set(false);
  }
  button.Click();
  EXPECT_EQ(probe.bumps, 1);
  EXPECT_EQ(bumpsSeenByListener, (std::vector<int>{1})) << "the scene's calls come first";

  EXPECT_TRUE(button.RemoveListener(id));
  // The id is used up by the first removal; a second try reports false and changes nothing.
  EXPECT_FALSE(button.RemoveListener(id));
  button.Click();
  EXPECT_EQ(bumpsSeenByListener.size(), 1u);
  EXPECT_EQ(probe.bumps, 2);
}

TEST_F(ControlsTest, AToggleTellsListenersAndSceneCallsAfterItsValueChanged) {
  auto& toggle = AddBox(panel, "Sound", 0, 0, 100, 100).AddComponent<Toggle>();
  probe.toggle = &toggle;
  toggle.onValueChanged.push_back(probe.BumpCall());
  std::vector<bool> heard;
  toggle.AddListener([&](bool on) { heard.push_back(on); });

  // Heard in turn: on; nothing for the same value again; nothing for the quiet set to off; on from
  // the click; nothing for the set with false as its second argument; nothing for the refused
  // click; on from the last set, which works although the toggle is not interactable. Both ways
  // down to off are quiet, so the list holds three times true.
  toggle.SetIsOn(true);
  toggle.SetIsOn(true);
  toggle.SetIsOnWithoutNotify(false);
  EXPECT_FALSE(toggle.IsOn());
  toggle.Click();
  toggle.SetIsOn(false, false);
  toggle.interactable = false;
  toggle.Click();
  EXPECT_FALSE(toggle.IsOn()) << "a click on a toggle that is not interactable does nothing";
  toggle.SetIsOn(true);
  EXPECT_EQ(heard, (std::vector<bool>{true, true, true}));
  EXPECT_EQ(probe.seen, (std::vector<float>{1, 1, 1})) << "scene calls read the new value";

  toggle.interactable = true;
  router.ClickObject(toggle.Owner());
  EXPECT_FALSE(toggle.IsOn()) << "a player's click flips it";
}

TEST_F(ControlsTest, AToggleShowsItsPictureOnlyWhileOnHoweverItChanges) {
  SceneObject& box = AddBox(panel, "FullScreen", 0, 0, 100, 100);
  auto& check = *AddBox(box, "Check", 0, 0, 100, 100).GetComponent<Image>();
  check.raycastTarget = false;
  // The toggle is added and given its picture while the box is inactive, so the activation below
  // already finds the graphic in place and can hide it without any change of value.
  box.SetActive(false);
  auto& toggle = box.AddComponent<Toggle>();
  toggle.graphic = &check;
  box.SetActive(true);
  EXPECT_FLOAT_EQ(check.RenderAlpha(), 0) << "off when it starts off";
  router.ClickObject(box);
  EXPECT_FLOAT_EQ(check.RenderAlpha(), 1);
  toggle.SetIsOnWithoutNotify(false);
  EXPECT_FLOAT_EQ(check.RenderAlpha(), 0);
  toggle.SetIsOn(true);
  EXPECT_FLOAT_EQ(check.RenderAlpha(), 1);
}

class ToggleGroupTest : public ControlsTest {
 protected:
  // Declaration order matters: the listeners made in AddToggle write to heard, and each toggle is
  // pointed at group, so both must exist before low, medium and high are initialised.
  std::vector<std::string> heard;
  ToggleGroup& group = panel.AddComponent<ToggleGroup>();
  Toggle& low = AddToggle("Low", true);
  Toggle& medium = AddToggle("Medium", true);
  Toggle& high = AddToggle("High", false);

  Toggle& AddToggle(const std::string& name, bool on) {
    auto& t = AddBox(panel, name, 0, 0, 100, 100).AddComponent<Toggle>();
    t.SetIsOnWithoutNotify(on);  // before joining, as a scene file sets it
    t.group = &group;
    // name is captured by value because the parameter is gone by the time the listener runs.
    t.AddListener([this, name](bool v) { heard.push_back(name + (v ? ":on" : ":off")); });
    return t;
  }
  std::vector<bool> States() const { return {low.IsOn(), medium.IsOn(), high.IsOn()}; }
};

TEST_F(ToggleGroupTest, AtMostOneIsOnAndTheOneThatIsOnStaysOnUnlessAllowed) {
  // Low and Medium both start on, which the group allows until the first frame has run; then it
  // settles on Low.
  game.Frames(1);
  EXPECT_EQ(States(), (std::vector<bool>{true, false, false})) << "the first that is on stays";
  EXPECT_TRUE(heard.empty()) << "quietly, at start";

  // The toggle that has to give way reports before the one that was clicked.
  high.Click();
  EXPECT_EQ(States(), (std::vector<bool>{false, false, true}));
  EXPECT_EQ(heard, (std::vector<std::string>{"Low:off", "High:on"}));
  heard.clear();
  // A click would flip High to off and the set asks for the same; both are refused without a
  // notification.
  high.Click();
  high.SetIsOn(false);
  EXPECT_TRUE(high.IsOn()) << "no switching off";
  EXPECT_TRUE(heard.empty());

  LogCapture log;
  // Switching all off is refused too, but with a warning, unlike the silent refusals above.
  group.SetAllOff();
  EXPECT_TRUE(high.IsOn());
  EXPECT_EQ(log.Count(LogLevel::Warning), 1);

  group.allowSwitchOff = true;
  high.Click();
  EXPECT_EQ(States(), (std::vector<bool>{false, false, false}));

  // Medium leaves the group when its object goes inactive, so turning Low on afterwards does not
  // turn Medium off, and Members lists the other two.
  medium.Owner().SetActive(false);
  medium.SetIsOn(true);
  low.SetIsOn(true);
  EXPECT_TRUE(medium.IsOn()) << "an inactive toggle is out of the group";
  EXPECT_EQ(group.Members(), (std::vector<Toggle*>{&low, &high}));
  EXPECT_EQ(group.FirstOn(), &low);
}

TEST_F(ControlsTest, ASliderHoldsItsValueToTheRangeAndRoundsWholeNumbers) {
  auto& slider = AddBox(panel, "Slider", 0, 0, 100, 20).AddComponent<Slider>();
  const struct {
    float min, max;
    bool whole;
    float set, read;
  } cases[] = {
      {0, 1, false, 0.5f, 0.5f}, {0, 1, false, -1, 0},     {0, 1, false, 2, 1},
      {0, 1, false, NAN, 0},     {0, 10, true, 3.4f, 3},   {0, 10, true, 3.5f, 4},
      {0, 10, true, 10.6f, 10},  {-5, 5, true, -2.6f, -3}, {10, 0, false, 4, 4},
      {10, 0, false, -2, 0},     {10, 0, false, NAN, 10},  {2, 2, false, 7, 2},
  };
  // The slider is shared, so every case sets both ends and the rounding before the value. The ends
  // may come in either order: with 10 and 0, a value of -2 is held at 0. Not-a-number reads as
  // minValue, which is 10 in that reversed range.
  for (const auto& c : cases) {
    slider.minValue = c.min;
    slider.maxValue = c.max;
    slider.wholeNumbers = c.whole;
    slider.SetValueWithoutNotify(c.set);
    EXPECT_EQ(slider.Value(), c.read)
        << c.set << " in " << c.min << ".." << c.max << (c.whole ? " whole" : "");
  }

  slider.minValue = 0;
  slider.maxValue = 100;
  slider.wholeNumbers = false;
  slider.SetValueWithoutNotify(80);
  EXPECT_FLOAT_EQ(slider.NormalizedValue(), 0.8f);
  // No setter for the value follows: the 80 stored above reads as 50 just because maxValue
  // changed, and 50 of 0..50 normalises to 1.
  slider.maxValue = 50;
  EXPECT_EQ(slider.Value(), 50) << "a narrower range holds the value at once";
  EXPECT_FLOAT_EQ(slider.NormalizedValue(), 1);
}

TEST_F(ControlsTest, ASliderNotifiesOncePerChangeOfItsHeldValue) {
  auto& slider = AddBox(panel, "Slider", 0, 0, 100, 20).AddComponent<Slider>();
  probe.slider = &slider;
  slider.onValueChanged.push_back(probe.BumpCall());
  std::vector<float> heard;
  slider.AddListener([&](float v) { heard.push_back(v); });

  // The comparison is made on the held value: 2 becomes 1 and is reported, 3 becomes 1 again and
  // is not. The quiet 0.2 is not heard, but 0.3 then counts as a change.
  slider.SetValue(0.5f);
  slider.SetValue(0.5f);
  slider.SetValue(2);
  slider.SetValue(3);  // still held at 1
  slider.SetValueWithoutNotify(0.2f);
  slider.interactable = false;
  slider.SetValue(0.3f);  // code may still set it
  EXPECT_EQ(heard, (std::vector<float>{0.5f, 1, 0.3f}));
  EXPECT_EQ(probe.seen, heard) << "scene calls read the new value";
}

}  // namespace
