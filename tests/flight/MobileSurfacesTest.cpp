// Which of the phone's control surfaces show: the activator following the tilt choice
// while a level runs, content that belongs to one input configuration, and keys pressing
// buttons through the buttons' own rules.
#include <gtest/gtest.h>

#include "events/UIEventsPublisher.hpp"
#include "flight/ControlsPrefs.hpp"
#include "flight/KeyButton.hpp"
#include "flight/MobileInputDependentContent.hpp"
#include "flight/MobileInputUIActivator.hpp"
#include "platform/core/SceneObject.hpp"
#include "platform/input/DeviceInput.hpp"
#include "platform/input/InputConfiguration.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/CanvasGroup.hpp"
#include "support/ContentFolder.hpp"
#include "support/DeviceFeed.hpp"
#include "support/TestGame.hpp"

using namespace pw::platform;
using pw::flight::ControlsPrefs;
using pw::flight::KeyButton;
using pw::flight::MobileInputUIActivator;

TEST(MobileInputUIActivator, FollowsTheTiltChoiceWhileTheLevelRunsAlsoAfterADisable) {
  pw::test::TestGame game;
  // The choice is made before the activator exists, so the first expectations show that it reads
  // the stored value on starting and does not need a change to react to.
  ControlsPrefs::SetIsTiltEnabled(true);
  core::Scene& scene = game.NewScene();
  core::SceneObject& tiltUi = scene.CreateObject("TiltUI");
  core::SceneObject& stick = scene.CreateObject("TouchStick");
  auto& publisher = scene.CreateObject("Level").AddComponent<pw::events::UIEventsPublisher>();
  core::SceneObject& holder = scene.CreateObject("Activator");
  // The holder stays inactive until both lists are filled; otherwise the activator could come
  // alive with nothing to show or hide.
  holder.SetActive(false);
  auto& activator = holder.AddComponent<MobileInputUIActivator>();
  activator.tiltUIElements = {&tiltUi};
  activator.touchUIElements = {&stick};
  holder.SetActive(true);
  game.Frames(1);  // it starts
  EXPECT_TRUE(tiltUi.ActiveSelf());
  EXPECT_FALSE(stick.ActiveSelf());

  ControlsPrefs::SetIsTiltEnabled(false);  // the settings panel, mid-level
  // No frame runs between the choice and this check: the switch has to happen inside the setter's
  // call, not in a later update.
  EXPECT_FALSE(tiltUi.ActiveSelf());
  EXPECT_TRUE(stick.ActiveSelf()) << "at once";

  activator.SetEnabled(false);
  ControlsPrefs::SetIsTiltEnabled(true);
  EXPECT_TRUE(stick.ActiveSelf()) << "not heard while disabled";
  // Enabling must do two things: apply the choice that was missed, checked next, and listen again,
  // checked by the change after that.
  activator.SetEnabled(true);
  EXPECT_TRUE(tiltUi.ActiveSelf()) << "the choice made meanwhile shows once it is back";
  EXPECT_FALSE(stick.ActiveSelf());
  ControlsPrefs::SetIsTiltEnabled(false);
  EXPECT_TRUE(stick.ActiveSelf()) << "heard again after being enabled anew";

  // The stick is hidden by hand, so the scene no longer matches the preference. Play has to apply
  // the choice again even though the preference itself has not changed.
  stick.SetActive(false);
  publisher.PublishPlay();
  EXPECT_TRUE(stick.ActiveSelf()) << "Play shows the current choice again";
}

TEST(MobileInputDependentContent, ShowsTheContentOfTheRunningConfigurationOnly) {
  pw::test::ContentFolder content;
  content.BuildList({"Surfaces"});
  // Touch names an object elsewhere in the scene and also claims its own children, so Stick and
  // Hint must switch together. Keys belongs to the other configuration and must do the reverse.
  content.SceneOfObjects("Surfaces", R"(
    {"name": "Touch", "components": [
      {"type": "MobileInputDependentContent", "_inputMode": "MobileInput",
       "_content": ["Stick"], "_childrenOfThisObject": true}],
     "children": [{"name": "Hint"}]},
    {"name": "Keys", "components": [
      {"type": "MobileInputDependentContent", "_inputMode": "StandaloneInput",
       "_content": ["Instructions", ""]}]},
    {"name": "Stick"},
    {"name": "Instructions"})");
  for (bool mobile : {false, true}) {
    SCOPED_TRACE(mobile ? "--touch" : "a desktop");
    pw::test::TestGame game(content.Path());
    // Set before the scene loads, since the components must already find the right configuration;
    // no frame is run before the checks.
    input::SetRunningInputConfiguration(mobile ? input::InputConfiguration::Mobile
                                               : input::InputConfiguration::Standalone);
    ASSERT_TRUE(game.engine.LoadBuildList().ok());
    ASSERT_TRUE(game.engine.LoadSceneNow("Surfaces").ok());
    core::Scene& scene = game.Scene();
    // Lookup by path has to find inactive objects too, because the result is used directly in the
    // pass where the object is hidden.
    EXPECT_EQ(scene.FindByPath("Stick")->ActiveSelf(), mobile);
    EXPECT_EQ(scene.FindByPath("Touch/Hint")->ActiveSelf(), mobile);
    EXPECT_EQ(scene.FindByPath("Instructions")->ActiveSelf(), !mobile);
  }
}

namespace {

class KeyButtonTest : public ::testing::Test {
 protected:
  void SetUp() override {
    core::Scene& scene = game.NewScene();
    core::SceneObject& panel = scene.CreateObject("Menu");
    // The group sits on the parent and the button on its child, which lets a test block the button
    // through the group alone.
    group = &panel.AddComponent<ui::CanvasGroup>();
    core::SceneObject& play = scene.CreateObject("PlayButton", &panel);
    button = &play.AddComponent<ui::Button>();
    button->AddListener([this] { clicks++; });
    // Keys and axis are filled in while the object is inactive, so KeyButton wakes with its
    // bindings complete.
    play.SetActive(false);
    auto& keys = play.AddComponent<KeyButton>();
    keys.keys = {"Return", "Keypad Enter"};
    keys.axis = {"Submit"};
    play.SetActive(true);
  }
  /// Holds the key down for this many frames, then lets go.
  void Hold(const char* key, int frames) {
    // The frames after the release let it be noticed, so that a following Hold counts as a new
    // press and not as the old one going on.
    feed.Key(key, true);
    game.Frames(frames);
    feed.Key(key, false);
    game.Frames(2);
  }

  pw::test::TestGame game{pw::test::Services::Platform};
  // Built from the game's input, so it has to be declared after the game: members are initialised
  // in order of declaration.
  pw::test::DeviceFeed feed{game.Platform().Input()};
  ui::CanvasGroup* group = nullptr;
  ui::Button* button = nullptr;
  int clicks = 0;
};

}  // namespace

TEST_F(KeyButtonTest, AKeyHeldForThirtyFramesClicksOnce) {
  // Only the moment of pressing counts; the other frames of the hold must not repeat the click.
  Hold("Return", 30);
  EXPECT_EQ(clicks, 1);
}

TEST_F(KeyButtonTest, AKeyAndAVirtualButtonInOneFrameClickOnce) {
  pw::test::TestGame::Button("Submit", true);  // seen from the next frame, as the key
  // Both sources go down before the same frame is run, so KeyButton sees two reasons to click at
  // once and must merge them.
  Hold("Return", 3);
  pw::test::TestGame::Button("Submit", false);
  game.Frames(1);
  EXPECT_EQ(clicks, 1);
}

TEST_F(KeyButtonTest, NoClickWhenTheButtonOrItsGroupIsNotInteractable) {
  button->interactable = false;
  Hold("Return", 2);
  EXPECT_EQ(clicks, 0);
  // The refused press is not saved up: the final count of 1 comes from the last key alone, after
  // both switches are back on.
  button->interactable = true;
  group->interactable = false;  // the menu fading out after Play
  Hold("Return", 2);
  EXPECT_EQ(clicks, 0);
  group->interactable = true;
  // The second key of the list is used here, which shows that the binding is not limited to the
  // first.
  Hold("Keypad Enter", 2);
  EXPECT_EQ(clicks, 1);
}
