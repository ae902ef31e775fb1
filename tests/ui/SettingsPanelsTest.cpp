// The settings panels: the controls panel's toggles against the stored control choices
// (what a start shows, and what every order of clicks leaves for the next start), the
// stored graphics quality, the first-start panel and wiping the saved data.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "flight/ControlsPrefs.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/Scene.hpp"
#include "platform/prefs/PreferencesStore.hpp"
#include "platform/render/QualitySettings.hpp"
#include "platform/ui/Toggle.hpp"
#include "platform/ui/ToggleGroup.hpp"
#include "support/TempFolder.hpp"
#include "support/TestGame.hpp"
#include "ui/ControlsSetting.hpp"
#include "ui/MainMenu.hpp"
#include "ui/PanelStart.hpp"

using namespace pw;
using namespace pw::platform::core;
using flight::ControlsPrefs;
using platform::prefs::PreferencesStore;
using platform::render::QualitySettings;
using platform::ui::Toggle;
using platform::ui::ToggleGroup;
using pw::test::TempFolder;
using pw::test::TestGame;

namespace {

/// One start of the game on the preferences kept in a folder.
struct Start {
  // Members are built in the order they are declared, so the game has reset the process state
  // before the body makes this store current. Swapping game and store would change that order.
  explicit Start(const TempFolder& folder) : store(folder.Path()) {
    PreferencesStore::SetCurrent(&store);
  }
  TestGame game;  // first: a fresh process state, which the store is made current in
  PreferencesStore store;
};

/// The controls panel as the level has it: two radio groups and the pitch toggles, each
/// reporting to its handler.
struct ControlsPanel {
  // The panel must be built before the scene's first frame, since the setting reads the stored
  // choices when it starts and needs its toggle pointers and listeners by then.
  explicit ControlsPanel(Scene& scene) {
    SceneObject& panel = scene.CreateObject("ControlsPanel");
    auto& desktop = scene.CreateObject("DesktopGroup", &panel).AddComponent<ToggleGroup>();
    auto& mobile = scene.CreateObject("MobileGroup", &panel).AddComponent<ToggleGroup>();
    auto make = [&](const char* name, ToggleGroup* group) {
      auto& t = scene.CreateObject(name, &panel).AddComponent<Toggle>();
      // The two pitch toggles get no group and switch on and off alone; in a group, turning one
      // toggle on turns the others off.
      t.group = group;
      return &t;
    };
    classic = make("Classic", &desktop);
    mouse = make("Mouse", &desktop);
    casual = make("Casual", &desktop);
    pitch = make("PitchStandalone", nullptr);
    touch = make("Touch", &mobile);
    tilt = make("Tilt", &mobile);
    pitchMobile = make("PitchMobile", nullptr);
    // Added last, so the toggles exist when it starts.
    setting = &panel.AddComponent<ui::ControlsSetting>();
    setting->classicControls = classic;
    setting->mouseControls = mouse;
    setting->casualControls = casual;
    setting->inversePitchStandalone = pitch;
    setting->touchControls = touch;
    setting->tiltControls = tilt;
    setting->inversePitchMobile = pitchMobile;
    // The lambdas copy this pointer instead of capturing the ControlsPanel, so they depend on the
    // component in the scene and not on the helper object.
    ui::ControlsSetting* s = setting;
    classic->AddListener([s](bool on) { s->OnRollEnabledChanged(on); });
    mouse->AddListener([s](bool on) { s->OnMouseEnabledChanged(on); });
    casual->AddListener([s](bool on) { s->OnCasualEnabledChanged(on); });
    pitch->AddListener([s](bool on) { s->OnInversePitchChanged(on); });
    // Touch has no listener of its own. Clicking it makes the group switch Tilt off, and that
    // change reports false here, which is how the touch choice gets stored.
    tilt->AddListener([s](bool on) { s->OnTiltEnabledChanged(on); });
    pitchMobile->AddListener([s](bool on) { s->OnInversePitchChanged(on); });
  }
  /// The toggles that are on, by name.
  std::vector<std::string> On() const {
    // The names come in the fixed order of this loop, not in the order of clicks, so expected
    // lists must follow it: Touch before Tilt, and PitchMobile last.
    std::vector<std::string> on;
    for (Toggle* t : {classic, mouse, casual, pitch, touch, tilt, pitchMobile}) {
      if (t->IsOn()) on.push_back(t->Owner().Name());
    }
    return on;
  }

  ui::ControlsSetting* setting;
  Toggle *classic, *mouse, *casual, *pitch, *touch, *tilt, *pitchMobile;
};

/// A start that opens the controls panel; what it shows.
std::vector<std::string> ShownAtStart(const TempFolder& folder) {
  // One complete start per call: a new game and a store read from the folder again. The single
  // frame lets the setting start, which also writes the choices back, so a call can change what is
  // on disk.
  Start start(folder);
  ControlsPanel panel(start.game.NewScene());
  start.game.Frames(1);
  return panel.On();
}

using Names = std::vector<std::string>;

}  // namespace

TEST(ControlsSettingTest, AStartShowsTheStoredChoicesAndWritesThemBack) {
  struct Case {
    const char* what;
    std::vector<std::pair<const char*, int>> stored;
    Names shown;
    // Differs from the stored value in the mouse case: roll goes in as 0 and comes out as 1,
    // because showing Mouse as on runs its handler.
    int rollAfter;
  };
  const std::vector<Case> cases = {
      {"fresh install", {}, {"Classic", "Tilt"}, 1},
      {"mouse on, roll off",
       {{"FlightControls_RollEnabled", 0},
        {"FlightControls_MouseEnabled", 1},
        {"FlightControls_TiltEnabled", 1},
        {"FlightControls_InversePitch", 1}},
       {"Mouse", "PitchStandalone", "Tilt", "PitchMobile"},
       1},
      {"everything off",
       {{"FlightControls_RollEnabled", 0},
        {"FlightControls_MouseEnabled", 0},
        {"FlightControls_TiltEnabled", 0},
        {"FlightControls_InversePitch", 0}},
       {"Casual", "Touch"},
       0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempFolder folder;
    {
      // The seeding store lives in a block of its own, so it is saved and gone before the start
      // opens the same folder.
      PreferencesStore seed(folder.Path());
      for (const auto& [key, value] : c.stored) seed.SetInt(key, value);
      ASSERT_TRUE(seed.Save());
    }
    EXPECT_EQ(ShownAtStart(folder), c.shown);
    PreferencesStore disk(folder.Path());
    // The fallback of -1 tells a missing key from a stored 0, which matters in the "everything
    // off" case and on a fresh install, where the start itself has to write the key.
    EXPECT_EQ(disk.GetInt("FlightControls_RollEnabled", -1), c.rollAfter)
        << "the mouse toggle's handler turns roll on";
    // The second start reads what the first wrote back. In the mouse case that is now roll 1 with
    // mouse 1 instead of roll 0, and the panel must still show Mouse.
    EXPECT_EQ(ShownAtStart(folder), c.shown) << "and the next start shows the same";
  }
}

TEST(ControlsSettingTest, EveryOrderOfClicksLeavesWhatThePanelShowsForTheNextStart) {
  const Names desktop = {"Classic", "Mouse", "Casual"};
  const Names mobile = {"Tilt", "Touch"};
  // Three first clicks, three second clicks and two phone choices give 18 runs. They include
  // clicking the same desktop toggle twice, which must leave it on, and clicking Tilt when it is
  // on already.
  for (const std::string& first : desktop) {
    for (const std::string& second : desktop) {
      for (const std::string& phone : mobile) {
        SCOPED_TRACE(first + " then " + second + ", " + phone);
        TempFolder folder;
        {
          Start start(folder);
          ControlsPanel panel(start.game.NewScene());
          start.game.Frames(1);
          auto find = [&](const std::string& name) {
            return start.game.Scene().FindByPath("ControlsPanel/" + name)->GetComponent<Toggle>();
          };
          find(first)->Click();
          find(second)->Click();
          find(phone)->Click();
          panel.pitch->Click();
          // Within this run the two pitch toggles are not kept in step: the click turns on the
          // desktop one alone. Both read the same stored key at the next start, so PitchMobile
          // joins the list there.
          EXPECT_EQ(panel.On(), (Names{second, "PitchStandalone", phone}));
          EXPECT_EQ(ControlsPrefs::IsMouseEnabled(), second == "Mouse");
          // Roll is stored as on for Classic and for Mouse, so Casual is the one desktop choice
          // with both roll and mouse off.
          EXPECT_EQ(ControlsPrefs::IsRollEnabled(), second != "Casual");
          EXPECT_EQ(ControlsPrefs::IsTiltEnabled(), phone == "Tilt");
        }
        // Checked after the block has closed the first start, so the choices have to come from the
        // folder and not from the running game.
        EXPECT_EQ(ShownAtStart(folder), (Names{second, "PitchStandalone", phone, "PitchMobile"}));
      }
    }
  }
}

TEST(MainMenuQualityTest, OnlyAStoredOneOrTwoSelectsAPresetWhenTheSceneStarts) {
  struct Case {
    const char* what;
    int stored;  // -1: no key
    int level;
  };
  const Case cases[] = {
      {"missing", -1, 3}, {"0", 0, 3}, {"3", 3, 3}, {"low", 1, 6}, {"high", 2, 7}};
  // A stored 1 gives level 6 and a stored 2 gives level 7; with any other case here the level set
  // before the scene stays at 3.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempFolder folder;
    Start start(folder);
    // For -1 the key is left out altogether, which keeps "missing" apart from a stored 0.
    if (c.stored >= 0) start.store.SetInt("Quality", c.stored);
    // Has to come before the scene's first frame, as the menu restores the stored choice when it
    // starts and would otherwise be overwritten here.
    QualitySettings::SetQualityLevel(3);  // as some platform might start it
    LogCapture logs;
    start.game.NewScene().CreateObject("Canvas").AddComponent<ui::MainMenu>();
    start.game.Frames(1);
    EXPECT_EQ(QualitySettings::QualityLevel(), c.level);
    EXPECT_TRUE(logs.Lines().empty()) << "restoring the choice logs nothing";
  }
}

TEST(MainMenuQualityTest, LowAndHighStoreTheChoiceWhichEveryLaterStartSelects) {
  TempFolder folder;
  {
    Start start(folder);
    auto& menu = start.game.NewScene().CreateObject("Canvas").AddComponent<ui::MainMenu>();
    start.game.Frames(1);
    LogCapture logs;
    menu.Low();
    EXPECT_EQ(QualitySettings::QualityLevel(), 6);
    menu.High();
    EXPECT_EQ(QualitySettings::QualityLevel(), 7);
    ASSERT_EQ(logs.Lines().size(), 2u);
    EXPECT_EQ(logs.Lines()[0].message, "Changed Quality, low");
    EXPECT_EQ(logs.Lines()[1].message, "Changed Quality, high");
  }
  EXPECT_EQ(PreferencesStore(folder.Path()).GetInt("Quality"), 2) << "saved at once";
  // The second run shows that restoring the choice leaves it stored. Level 0 is set first in both
  // runs, so a 7 can come only from the menu.
  for (int run = 0; run < 2; ++run) {
    Start start(folder);
    QualitySettings::SetQualityLevel(0);
    start.game.NewScene().CreateObject("Canvas").AddComponent<ui::MainMenu>();
    start.game.Frames(1);
    EXPECT_EQ(QualitySettings::QualityLevel(), 7);
  }
}

TEST(PanelStartTest, TheWelcomeShowsAtTheFirstStartOnlyAndAgainAfterAWipe) {
  TempFolder folder;
  // Returns pointers into the start's scene, so they are valid only while that Start lives. The
  // panel object is assigned before the frame, because the component decides in that frame whether
  // to show it.
  auto startPanel = [](Start& start) {
    Scene& scene = start.game.NewScene();
    SceneObject& welcome = scene.CreateObject("StartPanel");
    auto& panel = scene.CreateObject("Canvas").AddComponent<ui::panel_start>();
    panel.Panel = &welcome;
    start.game.Frames(1);
    return std::make_pair(&panel, &welcome);
  };
  {
    Start start(folder);
    auto [panel, welcome] = startPanel(start);
    EXPECT_TRUE(welcome->ActiveSelf());
    EXPECT_EQ(panel->count, 1);
    EXPECT_EQ(start.store.GetInt("UserInt"), 1);
    panel->ClosePanel();
    EXPECT_FALSE(welcome->ActiveSelf());
    // Gives the wipe something to remove: a control choice that differs from its default, and an
    // unrelated key.
    ControlsPrefs::SetIsMouseEnabled(true);
    start.store.SetInt("Sphere", 12);
    start.store.Save();
  }
  {
    Start start(folder);
    auto [panel, welcome] = startPanel(start);
    EXPECT_FALSE(welcome->ActiveSelf());
    EXPECT_EQ(start.store.GetInt("UserInt"), 2);
    EXPECT_TRUE(ControlsPrefs::IsMouseEnabled());

    panel->WipeSavedData();
    // A second store on the same folder sees what is on disk, so the check does not rely on the
    // running game's copy.
    PreferencesStore disk(folder.Path());
    EXPECT_FALSE(disk.HasKey("Sphere")) << "the empty store is saved at once";
    EXPECT_FALSE(disk.HasKey("FlightControls_MouseEnabled"));
    // The next single change stores every control key, so the next start reads no stale
    // "off" for the others.
    ControlsPrefs::SetIsInversePitch(true);
    // One change stores four keys: the pitch just set, and the defaults for roll (1), mouse (0)
    // and tilt (1). Mouse was on before the wipe, so its 0 also shows that the old choice is gone.
    PreferencesStore after(folder.Path());
    EXPECT_EQ(after.GetInt("FlightControls_RollEnabled", -1), 1);
    EXPECT_EQ(after.GetInt("FlightControls_MouseEnabled", -1), 0);
    EXPECT_EQ(after.GetInt("FlightControls_TiltEnabled", -1), 1);
    EXPECT_EQ(after.GetInt("FlightControls_InversePitch", -1), 1);
  }
  {
    Start start(folder);
    auto [panel, welcome] = startPanel(start);
    EXPECT_TRUE(welcome->ActiveSelf()) << "the first start after the wipe";
    // The count of starts went 1, 2, was wiped, and begins at 1 again, which is what brings the
    // welcome back.
    EXPECT_EQ(start.store.GetInt("UserInt"), 1);
  }
}
