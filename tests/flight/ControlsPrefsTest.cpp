// The control choices: what the store holds after the first use, reading back, and the
// tilt events.
#include <gtest/gtest.h>

#include "flight/ControlsPrefs.hpp"
#include "platform/prefs/PreferencesStore.hpp"
#include "support/TempFolder.hpp"
#include "support/TestGame.hpp"

using pw::flight::ControlsPrefs;
using pw::platform::prefs::PreferencesStore;
using pw::test::TempFolder;
using SimpleAction = pw::events::GameActions::SimpleAction;

namespace {

// Makes a store in a temporary folder the current one, so that the static ControlsPrefs calls work
// on it. Tests change choices through those calls and then check the files through a second store.
// The folder is declared before the store and is therefore destroyed after it.
class ControlsPrefsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    store = std::make_unique<PreferencesStore>(folder.Path());
    PreferencesStore::SetCurrent(store.get());
  }
  /// What a fresh start of the game would read from disk.
  std::unique_ptr<PreferencesStore> Reopen() const {
    // A separate store on the same folder sees only what was saved, not values that are merely set
    // in memory.
    return std::make_unique<PreferencesStore>(folder.Path());
  }

  pw::test::TestGame game;  // the choices load afresh with each game
  TempFolder folder;
  std::unique_ptr<PreferencesStore> store;
};

// Counts the two events separately, so a write that raises the wrong one is noticed.
struct TiltListener : pw::platform::core::Component {
  int enabled = 0;
  int disabled = 0;
  void OnTiltOn() { enabled++; }
  void OnTiltOff() { disabled++; }
};

}  // namespace

TEST_F(ControlsPrefsTest, FirstUseWithAnEmptyStoreWritesAndSavesTheDefaults) {
  // This first read loads the choices and, as the store is empty, writes the defaults; the reads
  // after it use the loaded flags.
  EXPECT_FALSE(ControlsPrefs::IsInversePitch());
  EXPECT_TRUE(ControlsPrefs::IsRollEnabled());
  EXPECT_FALSE(ControlsPrefs::IsMouseEnabled());
  EXPECT_TRUE(ControlsPrefs::IsTiltEnabled());
  auto disk = Reopen();
  // The fallback of -1 tells a missing key from a stored 0.
  EXPECT_EQ(disk->GetInt("FlightControls_RollEnabled", -1), 1);
  EXPECT_EQ(disk->GetInt("FlightControls_MouseEnabled", -1), 0);
  EXPECT_EQ(disk->GetInt("FlightControls_TiltEnabled", -1), 1);
  EXPECT_EQ(disk->GetInt("FlightControls_InversePitch", -1), 0);
}

TEST_F(ControlsPrefsTest, OnlyTheRollKeyDecidesWhetherChoicesWereStored) {
  struct Case {
    std::vector<std::pair<const char*, int>> stored;
    bool roll, mouse, tilt, inverse;
  };
  // With the roll key present, only a stored 1 counts as true, and other missing keys read as
  // false: row one gives tilt false although its default is true. Row three shows that 2 means
  // false. Without the roll key, as in the last row, the stored mouse and inverse values are
  // ignored and all four defaults apply.
  const std::vector<Case> cases = {
      {{{"FlightControls_RollEnabled", 1}}, true, false, false, false},
      {{{"FlightControls_RollEnabled", 0}, {"FlightControls_MouseEnabled", 1}},
       false,
       true,
       false,
       false},
      {{{"FlightControls_RollEnabled", 2},
        {"FlightControls_TiltEnabled", 2},
        {"FlightControls_InversePitch", 1}},
       false,
       false,
       false,
       true},
      {{{"FlightControls_MouseEnabled", 1}, {"FlightControls_InversePitch", 1}},
       true,
       false,
       true,
       false},
  };
  for (const Case& c : cases) {
    // Without this the flags loaded for the previous row would stay in use and the new stored
    // values would not be read.
    ControlsPrefs::Unload();
    store->DeleteAll();
    for (auto [key, value] : c.stored) store->SetInt(key, value);
    EXPECT_EQ(ControlsPrefs::IsRollEnabled(), c.roll);
    EXPECT_EQ(ControlsPrefs::IsMouseEnabled(), c.mouse);
    EXPECT_EQ(ControlsPrefs::IsTiltEnabled(), c.tilt);
    EXPECT_EQ(ControlsPrefs::IsInversePitch(), c.inverse);
    auto disk = Reopen();
    // The normalised value is expected on disk, so the 2 stored in the third row comes back as 0.
    EXPECT_EQ(disk->GetInt("FlightControls_RollEnabled", -1), c.roll ? 1 : 0)
        << "every key is written back";
    EXPECT_EQ(disk->GetInt("FlightControls_MouseEnabled", -1), c.mouse ? 1 : 0);
    EXPECT_EQ(disk->GetInt("FlightControls_TiltEnabled", -1), c.tilt ? 1 : 0);
    EXPECT_EQ(disk->GetInt("FlightControls_InversePitch", -1), c.inverse ? 1 : 0);
  }
}

TEST_F(ControlsPrefsTest, EachSetterSavesAtOnce) {
  ControlsPrefs::SetIsInversePitch(true);
  ControlsPrefs::SetIsMouseEnabled(true);
  auto disk = Reopen();
  EXPECT_EQ(disk->GetInt("FlightControls_InversePitch"), 1);
  EXPECT_EQ(disk->GetInt("FlightControls_MouseEnabled"), 1);
  // Nothing may be left waiting for a later save.
  EXPECT_FALSE(store->IsDirty());
}

TEST_F(ControlsPrefsTest, EveryTiltWriteRaisesItsEventAndLoadingRaisesNothingHeard) {
  auto& listener = game.NewScene().CreateObject("Controls").AddComponent<TiltListener>();
  // Subscribing is a first use: the flags load (raising the tilt event) before it.
  ControlsPrefs::OnTiltEnabledEvent().Subscribe(
      SimpleAction::Of<&TiltListener::OnTiltOn>(&listener));
  ControlsPrefs::OnTiltDisabledEvent().Subscribe(
      SimpleAction::Of<&TiltListener::OnTiltOff>(&listener));
  // The event raised while loading came before the handler was in the list, so it is not counted.
  EXPECT_EQ(listener.enabled, 0);

  ControlsPrefs::SetIsTiltEnabled(true);
  // Writing the value it already has still raises the event, hence two enabled calls and one
  // disabled call below.
  ControlsPrefs::SetIsTiltEnabled(true);
  ControlsPrefs::SetIsTiltEnabled(false);
  EXPECT_EQ(listener.enabled, 2);
  EXPECT_EQ(listener.disabled, 1);
  // The events outlast this test's scene, so the listener takes its entries out while it still
  // exists.
  ControlsPrefs::OnTiltEnabledEvent().Unsubscribe(
      SimpleAction::Of<&TiltListener::OnTiltOn>(&listener));
  ControlsPrefs::OnTiltDisabledEvent().Unsubscribe(
      SimpleAction::Of<&TiltListener::OnTiltOff>(&listener));
}
