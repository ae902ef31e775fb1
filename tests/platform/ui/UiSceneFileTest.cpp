// UI in scene files: every UI component's fields read from a scene, a button whose
// onClick calls an operation of another component, clicked as a player would, and the
// one-line refusal of bad UI field values.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "UiProbe.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/CanvasGroup.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/PointerRouter.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Slider.hpp"
#include "platform/ui/TextLabel.hpp"
#include "platform/ui/Toggle.hpp"
#include "platform/ui/ToggleGroup.hpp"
#include "support/ContentFolder.hpp"
#include "support/ErrorLine.hpp"
#include "support/TestGame.hpp"

using namespace pw::platform::ui;
using pw::platform::core::Scene;
using pw::platform::core::SceneObject;
using pw::test::ContentFolder;
using pw::test::TestGame;
using pw::test::UiProbe;

namespace {

// The tests write a scene as JSON text, load it through the engine's build list and compare the
// resulting components, or the error line, with what the text asked for. The probe component is
// the far end of the scene calls: clicks and value changes go from a control through its call list
// to the probe, which records what it was handed. The probe type has to be registered before a
// scene that names it is loaded, so the constructor does this and the destructor undoes it.
class UiSceneFileTest : public ::testing::Test {
 protected:
  UiSceneFileTest() {
    pw::platform::core::TypeRegistry::Instance().Add<UiProbe>();
    // The screen size is static state of Canvas, so each test sets it again. Against the 1920x1080
    // reference it gives a scale of 2/3 on both axes.
    Canvas::SetScreenSize(1280, 720);
    // This only lists the scene name; the scene's own text is written later by LoadMenu.
    folder.BuildList({"Menu"});
  }
  ~UiSceneFileTest() override { pw::platform::core::TypeRegistry::Instance().Remove<UiProbe>(); }
  /// Loads scenes/Menu.json with this text; returns the error line, or "" on success.
  std::string LoadMenu(const std::string& text) {
    // Each call writes the text under the same scene name and loads the build list again, so one
    // test can go through many texts.
    folder.Scene("Menu", text);
    // A failure of the build list comes back through the same string, so a broken setup shows up
    // in the caller's comparison instead of being taken for a scene error.
    if (auto builds = game.engine.LoadBuildList(); !builds.ok()) return builds.Error();
    return pw::test::ErrorLine(game.engine.LoadSceneNow("Menu"));
  }
  // Looks in the scene the game holds at the time of the call, so LoadMenu must have succeeded
  // first. The path joins object names from the root with slashes, and the object there must carry
  // a T.
  template <class T>
  T& Get(const char* path) {
    SceneObject* o = game.Scene().FindByPath(path);
    EXPECT_NE(o, nullptr) << path;
    T* c = o != nullptr ? o->GetComponent<T>() : nullptr;
    EXPECT_NE(c, nullptr) << path;
    return *c;
  }

  // Declared before the game because members are built in this order and the game's constructor
  // takes this folder's path.
  ContentFolder folder;
  TestGame game{folder.Path()};
  PointerRouter router;
};

// Targets and groups are given as object paths, and a call as component type, dot, operation. The
// toggle is on from the start and has a Bump call of its own, which lets the test notice if
// loading a value raised its change event.
constexpr const char* MENU = R"({"objects": [
  {"name": "Game", "components": [{"type": "UiProbe"}]},
  {"name": "Canvas", "components": [
     {"type": "Canvas", "referenceWidth": 1920, "referenceHeight": 1080, "sortOrder": 3},
     {"type": "RectTransform"},
     {"type": "CanvasGroup", "alpha": 1.5, "interactable": true, "blocksPointer": true,
      "ignoreParentGroups": false}],
   "children": [
     {"name": "Play", "scale": [1.5, 1.5, 1], "components": [
        {"type": "RectTransform", "anchorMin": [0.5, 0], "anchorMax": [0.5, 0],
         "pivot": [0.5, 0], "anchoredPosition": [0, 100], "sizeDelta": [300, 100]},
        {"type": "Image", "sprite": "rounded", "color": [0.1, 0.5, 0.9, 1], "fillMethod": "Radial360",
         "fillAmount": 0.5, "fillOrigin": 2, "fillClockwise": false, "preserveAspect": true},
        {"type": "Button", "interactable": true,
         "onClick": [{"target": "Game", "call": "UiProbe.Bump"}]}],
      "children": [
        {"name": "Label", "components": [
           {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
           {"type": "TextLabel", "text": "खेलें", "fontSize": 48, "alignment": "MiddleCenter",
            "language": "Deva", "raycastTarget": false}]}]},
     {"name": "Quality", "components": [
        {"type": "RectTransform"}, {"type": "ToggleGroup", "allowSwitchOff": true}],
      "children": [
        {"name": "High", "components": [
           {"type": "RectTransform"},
           {"type": "Toggle", "isOn": true, "interactable": false, "group": "Canvas/Quality",
            "onValueChanged": [{"target": "Game", "call": "UiProbe.Bump"}]}]}]},
     {"name": "Volume", "components": [
        {"type": "RectTransform"},
        {"type": "Slider", "minValue": 0, "maxValue": 10, "wholeNumbers": true, "value": 7,
         "interactable": false, "onValueChanged": []}]}]}
]})";

TEST_F(UiSceneFileTest, ReadsUiFieldsAndAButtonCallsAnotherComponentWhenClicked) {
  ASSERT_EQ(LoadMenu(MENU), "");
  auto& canvas = Get<Canvas>("Canvas");
  EXPECT_EQ(canvas.sortOrder, 3);
  EXPECT_EQ(Get<CanvasGroup>("Canvas").Alpha(), 1) << "a scene alpha above 1 reads as 1";
  auto& image = Get<Image>("Canvas/Play");
  EXPECT_EQ(image.sprite, "rounded");
  EXPECT_EQ(image.fillMethod, FillMethod::Radial360);
  // One half is exact in binary, so plain equality works here; the colour's 0.9 below gets a
  // tolerant comparison.
  EXPECT_EQ(image.FillAmount(), 0.5f);
  EXPECT_EQ(image.fillOrigin, 2);
  EXPECT_FALSE(image.fillClockwise);
  EXPECT_TRUE(image.preserveAspect);
  EXPECT_FLOAT_EQ(image.color.z, 0.9f);
  auto& label = Get<TextLabel>("Canvas/Play/Label");
  EXPECT_EQ(label.Text(), "खेलें");
  EXPECT_EQ(label.fontSize, 48);
  EXPECT_EQ(label.alignment, TextAlignment::MiddleCenter);
  EXPECT_EQ(label.language, "Deva");
  EXPECT_FALSE(label.raycastTarget);
  auto& toggle = Get<Toggle>("Canvas/Quality/High");
  EXPECT_TRUE(toggle.IsOn());
  EXPECT_FALSE(toggle.interactable);
  // Compared by address: the path in the scene must have led to that very group component.
  EXPECT_EQ(toggle.group.Get(), &Get<ToggleGroup>("Canvas/Quality"));
  EXPECT_TRUE(toggle.group->allowSwitchOff);
  auto& slider = Get<Slider>("Canvas/Volume");
  // 7 is whole and lies within 0..10, so neither the rounding nor the range has a reason to change
  // it.
  EXPECT_EQ(slider.Value(), 7);
  EXPECT_TRUE(slider.wholeNumbers);

  // Play: 300x100 at the bottom centre, raised 100, then scaled 1.5 about its
  // bottom-centre pivot: 1.5 * (810..1110 x 100..200) about (960, 100) on the reference.
  auto& rect = Get<RectTransform>("Canvas/Play");
  // In pixels this is x 490, width 300, y about 66.7 and height 100. The bottom edge stays at 100
  // units because the pivot lies on it, while the width grows evenly to both sides: 960 - 225 =
  // 735.
  const Rect onScreen = rect.ScreenRect();
  const float s = 720.0f / 1080.0f;
  EXPECT_NEAR(onScreen.min.x, 735 * s, 1e-3f);
  EXPECT_NEAR(onScreen.size.x, 450 * s, 1e-3f);
  EXPECT_NEAR(onScreen.min.y, 100 * s, 1e-3f);
  EXPECT_NEAR(onScreen.size.y, 150 * s, 1e-3f);

  auto& probe = Get<UiProbe>("Game");
  // Near the scaled button's right edge: outside the unscaled one.
  const float x = 1180 * s;
  // At (1180, 240) in reference units the point is inside the scaled button, which ends at 1185
  // and 250, but beyond the unscaled limits of 1110 and 200. The label stretched over the button
  // is no raycast target, so the press is left to the button.
  const float y = 240 * s;
  router.Down(0, x, y);
  router.Up(0, x, y);
  // Exactly one also means that loading the switched-on toggle did not call Bump.
  EXPECT_EQ(probe.bumps, 1);
  // Clicks the object directly, without a screen position, and returns the object that took the
  // click.
  EXPECT_EQ(router.ClickObject(*game.Scene().FindByPath("Canvas/Play")),
            game.Scene().FindByPath("Canvas/Play"));
  EXPECT_EQ(probe.bumps, 2);
}

// The probe keeps adding to one list, so each later expectation repeats the earlier values and
// checks the order across all the controls.
TEST_F(UiSceneFileTest, CallsHandTheirOperationTheEventsValueOrTheScenesFixedArg) {
  ASSERT_EQ(LoadMenu(R"({"objects": [
    {"name": "Game", "components": [{"type": "UiProbe"}]},
    {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
      {"name": "Sound", "components": [{"type": "RectTransform"}, {"type": "Toggle",
         "onValueChanged": [{"target": "Game", "call": "UiProbe.TakeBool"},
                            {"target": "Game", "call": "UiProbe.TakeBool", "arg": false},
                            {"target": "Game", "call": "UiProbe.Bump"}]}]},
      {"name": "Volume", "components": [{"type": "RectTransform"}, {"type": "Slider",
         "onValueChanged": [{"target": "Game", "call": "UiProbe.TakeFloat"}]}]},
      {"name": "Japanese", "components": [{"type": "RectTransform"}, {"type": "Button",
         "onClick": [{"target": "Game", "call": "UiProbe.TakeText", "arg": "Jp"},
                     {"target": "Game", "call": "UiProbe.TakeInt", "arg": 3},
                     {"target": "Game", "call": "UiProbe.TakeFloat", "arg": 2}]}]},
      {"name": "Broken", "components": [{"type": "RectTransform"}, {"type": "Button",
         "onClick": [{"target": "Game", "call": "UiProbe.TakeBool"},
                     {"target": "Game", "call": "UiProbe.Bump"}]}]}]}]})"),
            "");
  using pw::platform::core::CallValue;
  auto& probe = Get<UiProbe>("Game");
  // The toggle starts off, so the click turns it on and the event carries true. The second call
  // has a fixed argument, which replaces the event's value with false.
  Get<Toggle>("Canvas/Sound").Click();
  EXPECT_EQ(probe.values, (std::vector<CallValue>{true, false})) << "the event's, then the fixed";
  EXPECT_EQ(probe.bumps, 1) << "an operation without a value still runs";
  Get<Slider>("Canvas/Volume").SetValue(0.25f);
  Get<Button>("Canvas/Japanese").Click();
  // The scene writes 2 without a fraction for TakeFloat, and it is still accepted and arrives as
  // 2.0f.
  EXPECT_EQ(probe.values, (std::vector<CallValue>{true, false, 0.25f, std::string("Jp"), 3, 2.0f}));

  // Capturing starts only now, so the single line counted below can come only from the broken
  // button.
  pw::platform::core::LogCapture log;
  Get<Button>("Canvas/Broken").Click();
  EXPECT_EQ(probe.values.size(), 6u) << "a click has no bool to hand over";
  EXPECT_EQ(probe.bumps, 2) << "the calls after it still run";
  ASSERT_EQ(log.Lines().size(), 1u);
  EXPECT_EQ(log.Lines()[0].message,
            "UiProbe.TakeBool on \"Game\" takes a bool, but the call gave nothing: give it an "
            "\"arg\"");
}

// Each case puts one bad component into an otherwise valid scene and compares the whole error
// line, so a changed word or list of names in a message fails here.
TEST_F(UiSceneFileTest, BadUiValuesAreRefusedWithTheNamesThatWouldDo) {
  const std::string file = folder.ScenePath("Menu");
  // The onClick cases aim at Canvas, which carries no UiProbe, yet the expected lines speak of the
  // argument: it is checked against the operation before the target's components matter. The last
  // case uses 1e39 because a float ends near 3.4e38.
  const struct {
    std::string component;
    std::string line;
  } cases[] = {
      {R"({"type": "TextLabel", "alignment": "Middle"})",
       "TextLabel.alignment: expected one of UpperLeft, UpperCenter, UpperRight, MiddleLeft, "
       "MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight, got \"Middle\""},
      {R"({"type": "Image", "fillMethod": 1})",
       "Image.fillMethod: expected a name, got a whole number"},
      {R"({"type": "Toggle", "group": "Canvas"})", "Toggle.group: no ToggleGroup on \"Canvas\""},
      {R"({"type": "RectTransform", "pivot": [0.5]})",
       "RectTransform.pivot: expected a list of 2 numbers, got 1 items"},
      {R"({"type": "Button", "onClick": [{"target": "Canvas", "call": "UiProbe.TakeInt", "arg": 1.5}]})",
       "Button.onClick: item 0: UiProbe.TakeInt \"arg\": the operation takes a whole number, got a "
       "number"},
      {R"({"type": "Button", "onClick": [{"target": "Canvas", "call": "UiProbe.TakeText", "arg": true}]})",
       "Button.onClick: item 0: UiProbe.TakeText \"arg\": the operation takes a text, got a "
       "boolean"},
      {R"({"type": "Button", "onClick": [{"target": "Canvas", "call": "UiProbe.Bump", "arg": 1}]})",
       "Button.onClick: item 0: UiProbe.Bump \"arg\": the operation takes no value"},
      {R"({"type": "Button", "onClick": [{"target": "Canvas", "call": "UiProbe.TakeFloat", "arg": 1e39}]})",
       "Button.onClick: item 0: UiProbe.TakeFloat \"arg\": the number is out of range"},
  };
  for (const auto& c : cases) {
    // The closing text ends, in order, the components of Bad, Bad itself, the canvas's children,
    // the canvas, the object list and the scene.
    const std::string text =
        R"({"objects": [{"name": "Canvas", "components": [{"type": "Canvas"}], "children": [)"
        R"({"name": "Bad", "components": [)" +
        c.component + "]}]}]}";
    // A full line reads file, object path, component and field, then the reason; the table holds
    // only the part from the component on.
    EXPECT_EQ(LoadMenu(text), file + ": Canvas/Bad: " + c.line) << c.component;
  }
}

}  // namespace
