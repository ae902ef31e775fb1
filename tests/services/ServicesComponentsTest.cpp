// The leaderboard, share, store-link and reminder components against the recording
// services: the score read at the physics step, sign-in on every leaderboard call, the
// seventh start's store page, the exact share request and one share until the focus is
// back, one pending reminder whatever the status; then the real Level1 menu with the
// desktop's local back ends: the leaderboard card with the lifetime spheres, the stand-in
// ad through to its reward line, and one pending reminder after two runs.
#include <gtest/gtest.h>

#include "platform/core/Log.hpp"
#include "platform/core/Scene.hpp"
#include "platform/core/Time.hpp"
#include "platform/prefs/PreferencesStore.hpp"
#include "platform/services/LocalNotifications.hpp"
#include "platform/services/RecordingServices.hpp"
#include "platform/services/ServiceCards.hpp"
#include "platform/services/WallClock.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/PointerRouter.hpp"
#include "platform/ui/TextLabel.hpp"
#include "services/InAppReview.hpp"
#include "services/Notification.hpp"
#include "services/ShareButton.hpp"
#include "services/Tap.hpp"
#include "support/TempFolder.hpp"
#include "support/TestGame.hpp"

namespace pw::services {
namespace {

using namespace platform::core;
using namespace platform::services;
using platform::prefs::PreferencesStore;
using test::Services;
using test::TestGame;
using Lines = std::vector<std::string>;

// Runs the service components one at a time in empty scenes, with recording back ends that keep
// each call for comparison. A test makes a new scene, adds a component, lets frames pass and then
// reads the recorder or the captured log. The preferences store outlasts a scene, so a new scene
// with a fresh component acts as another start of the game. A second fixture further down loads
// the real Level1 instead and clicks through its menu, with back ends that write to a temporary
// folder.
class ServicesComponentsTest : public ::testing::Test {
 protected:
  platform::services::Services& Hub() { return game.Platform().Services(); }
  // The cast is to a reference, so a platform set up with another back end throws std::bad_cast
  // here instead of handing on a null pointer.
  RecordingGames& Games() { return dynamic_cast<RecordingGames&>(Hub().Games()); }
  RecordingLinks& Links() { return dynamic_cast<RecordingLinks&>(Hub().Link()); }
  RecordingNotifications& Reminders() {
    return dynamic_cast<RecordingNotifications&>(Hub().Reminders());
  }
  // The object goes into the current scene, so NewScene comes first. Start-up work shows only
  // after a frame, which is why tests call Frames before they check it.
  template <class T>
  T& Add(const char* name = "Thing") {
    return game.Scene().CreateObject(name).AddComponent<T>();
  }

  TestGame game{Services::Platform};
  LogCapture log;
};

TEST_F(ServicesComponentsTest, TapReportsTheSphereCountReadAtTheLastPhysicsStep) {
  game.NewScene();
  PreferencesStore::Current().SetInt("Sphere", 5);
  Tap& tap = Add<Tap>();
  // No physics step has run since the component was added, so this reports 0 although the store
  // already holds 5.
  tap.AddCoins();
  game.Frames(3);
  tap.AddCoins();
  // Frames still pass at scale 0 but the stored 9 is not read, so the third report repeats 5 and
  // the scores are 0, 5, 5.
  Time::SetTimeScale(0);  // no physics steps
  PreferencesStore::Current().SetInt("Sphere", 9);
  game.Frames(3);
  tap.AddCoins();
  EXPECT_EQ(Games().scores, (std::vector<std::int64_t>{0, 5, 5}));
  EXPECT_EQ(Games().calls[0], "report 0 " + Hub().Config().leaderboardId);
}

TEST_F(ServicesComponentsTest, EveryShowLeaderBoardActivatesSignsInAndShowsAtOnce) {
  game.NewScene();
  Tap& tap = Add<Tap>();
  for (int i = 0; i < 3; ++i) tap.ShowLeaderBoard();
  // The three calls come with no frame between them, so the full list shows that each one signs in
  // again and asks for the board without waiting for the result.
  EXPECT_EQ(Games().calls,
            (Lines{"activate", "authenticate", "show leaderboard", "activate", "authenticate",
                   "show leaderboard", "activate", "authenticate", "show leaderboard"}));
  EXPECT_TRUE(Games().DebugLogging());
  // The outcome of a sign-in is in the log by the next frame, one line for each of the three
  // calls.
  game.Frames(1);
  EXPECT_EQ(std::count_if(log.Lines().begin(), log.Lines().end(),
                          [](const auto& l) { return l.message == "Logged in successfully"; }),
            3);
  Games().signInSucceeds = false;
  tap.ShowLeaderBoard();
  game.Frames(1);
  EXPECT_TRUE(log.Contains(LogLevel::Info, "Login Failed"));
  tap.ExitFromGPS();
  EXPECT_EQ(Games().calls.back(), "sign out");
}

TEST_F(ServicesComponentsTest, TheSeventhStartOpensTheStorePageOnce) {
  struct Case {
    int before;  // -1: the store wiped
    int after;
    int pagesOpened;
  };
  const std::string store = "market://details?id=" + Hub().Config().applicationId;
  // A start adds one to the stored count, and only reaching exactly 7 opens the page: 5 becomes 6
  // and opens nothing, 6 becomes 7 and opens it, 7 becomes 8 and does not open it again. A wiped
  // store counts from 0, so its first start gives 1.
  for (const Case c : {Case{5, 6, 0}, Case{6, 7, 1}, Case{7, 8, 0}, Case{-1, 1, 0}}) {
    PreferencesStore& prefs = PreferencesStore::Current();
    if (c.before < 0) {
      prefs.DeleteAll();
    } else {
      prefs.SetInt(InAppReview::KEY, c.before);
    }
    // Links and log are emptied for each case, or the page opened at 7 would still be counted in
    // the case after it.
    Links().opened.clear();
    log.Clear();
    game.NewScene();
    InAppReview& review = Add<InAppReview>();
    game.Frames(1);
    EXPECT_EQ(review.launchCount, c.after);
    EXPECT_EQ(prefs.GetInt(InAppReview::KEY), c.after);
    EXPECT_EQ(Links().opened, c.pagesOpened ? Lines{store} : Lines{}) << c.before;
    EXPECT_EQ(log.Contains(LogLevel::Info, "PlayReview Launched"), c.pagesOpened == 1) << c.before;
  }
  Links().opened.clear();
  InAppReview& review = *game.Scene().FindFirst<InAppReview>();
  // The component left from the last case has a count of 1, so this page is opened by the call
  // itself and not by the count.
  review.Rate();
  review.FAQ();
  EXPECT_EQ(Links().opened, (Lines{store, Hub().Config().faqUrl}));
}

TEST_F(ServicesComponentsTest, AShareSendsTheExactRequestAndOnlyOneUntilTheFocusIsBack) {
  game.NewScene();
  SceneObject& object = game.Scene().CreateObject("Share");
  auto& button = object.AddComponent<platform::ui::Button>();
  ShareButton& share = object.AddComponent<ShareButton>();
  // Set before the first frame, because a ShareButton that starts without its button logs an error
  // and disables itself, as the next test shows.
  share.shareButton = &button;
  share.link = "https://example.com/game";
  game.Frames(1);
  EXPECT_TRUE(share.isFocus) << "from the engine's focus";
  button.Click();
  ASSERT_EQ(Links().shared.size(), 1u);
  EXPECT_EQ(Links().shared[0].text, "Get this game from this link: https://example.com/game");
  EXPECT_EQ(Links().shared[0].subject, "Join me in Paperwing!");
  EXPECT_EQ(Links().shared[0].title, "Share your score");
  // With the focus never lost, two frames are enough to end the share, so the next click is free
  // to start another.
  game.Frames(2);
  EXPECT_FALSE(share.isProcessing) << "the focus never left: done";

  // Taking the focus away by hand plays the part of the share sheet. The click that follows makes
  // share number two, the one three frames later is ignored, and only after the focus returns and
  // two frames pass does a click make number three.
  game.engine.SetFocus(false);  // the share sheet takes the focus
  button.Click();
  game.Frames(3);
  button.Click();
  EXPECT_EQ(Links().shared.size(), 2u) << "the second click waits";
  game.engine.SetFocus(true);
  game.Frames(2);
  button.Click();
  EXPECT_EQ(Links().shared.size(), 3u);
}

TEST_F(ServicesComponentsTest, AShareButtonWithoutItsButtonSaysSoAndSwitchesOff) {
  game.NewScene();
  ShareButton& share = Add<ShareButton>("Lonely");
  game.Frames(1);
  EXPECT_EQ(log.Count(LogLevel::Error), 1);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "shareButton"));
  EXPECT_FALSE(share.Enabled());
}

TEST_F(ServicesComponentsTest, TwoStartsLeaveOneReminderDueADayAfterTheSecondWhateverTheStatus) {
  for (NotificationStatus status : {NotificationStatus::Scheduled, NotificationStatus::Unknown}) {
    Reminders().pending.clear();
    Reminders().pendingStatus = status;
    // The first start is at 1,000,000 and the second 10,800 s later, at 1,010,800. The one
    // reminder left must fire 86,400 s after that, at 1,097,200; a reminder kept from the first
    // start would say 1,086,400.
    WallClock::SetUnixSeconds(1'000'000);
    game.NewScene();
    Add<Notification>();
    // The frame lets the first component do its scheduling before its scene is replaced; without
    // it there would be no earlier reminder for the second start to replace.
    game.Frames(1);
    WallClock::Advance(std::chrono::hours(3));
    game.NewScene();
    Add<Notification>();
    game.Frames(1);
    ASSERT_EQ(Reminders().pending.size(), 1u) << NotificationStatusName(status);
    const auto& [reminder, channel] = Reminders().pending.begin()->second;
    EXPECT_EQ(reminder.fireTime, 1'000'000 + 3 * 3600 + 24 * 3600);
    EXPECT_EQ(channel, "channel_id");
    EXPECT_EQ(reminder.title, "Paperwing");
    EXPECT_EQ(reminder.text, "Hey buddy, get behind the wheel and fly!");
    EXPECT_EQ(reminder.smallIcon, "icon_0");
    EXPECT_EQ(reminder.largeIcon, "icon_1");
  }
  // The loop empties only the pending reminders, not the channels or calls, so this is the latest
  // channel registered and calls[0] below is the very first call recorded.
  const NotificationChannel& c = Reminders().channels.back();
  EXPECT_EQ(c.id, "channel_id");
  EXPECT_EQ(c.name, "Notifications");
  EXPECT_EQ(c.description, "Paperwing Notifications");
  EXPECT_EQ(c.importance, 3);
  EXPECT_EQ(Reminders().calls[0], "cancel displayed") << "the tray is cleared first";
}

// --- the real menu with the desktop's local back ends ---------------------------------------

class LevelMenuServicesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(game.Load("Level1"));
    game.Seconds(4);  // the menu has revealed itself
  }
  /// What took a click at the middle of the object (by name or path), or nullptr.
  SceneObject* Click(const std::string& nameOrPath) {
    SceneObject* o = game.Scene().Find(nameOrPath);
    return o != nullptr ? platform::ui::PointerRouter::Main().ClickObject(*o) : nullptr;
  }

  // Declared before the game, so the folder exists when its path is handed over and, as members
  // are destroyed in reverse order, is removed only after the game has gone.
  test::TempFolder data;
  TestGame game{Services::Platform, PW_TEST_CONTENT_DIR,
                platform::app::ServicesSetup{data.Path(), false}};
  LogCapture log;
};

TEST_F(LevelMenuServicesTest, TheLeaderboardButtonShowsTheLifetimeSpheresAndEscClosesIt) {
  // Written after the level has loaded, so the card has to show the present count and not the one
  // from load time.
  PreferencesStore::Current().SetInt("Sphere", 23);
  game.Frames(2);
  ASSERT_TRUE(Click("Canvas/MainMenu/SecondaryRow/LeaderboardButton"));
  auto* card = game.Scene().FindFirst<LeaderboardCard>();
  ASSERT_NE(card, nullptr);
  EXPECT_NE(card->rowsText->Text().find("23 spheres"), std::string::npos) << card->rowsText->Text();
  game.Frames(1);
  EXPECT_TRUE(log.Contains(LogLevel::Info, "Logged in successfully"));
  // The file in the temporary folder shows that the local back end has stored the board, which a
  // recorder would not do.
  EXPECT_TRUE(std::filesystem::exists(data.Path() / "games" / "leaderboard.json"));
  EXPECT_TRUE(Click("LeaderboardCloseButton"));
  game.Frames(1);
  EXPECT_EQ(game.Scene().FindFirst<LeaderboardCard>(), nullptr);
}

TEST_F(LevelMenuServicesTest, TheStandInPanelsSpeakTheStoredLanguage) {
  // Falls back to an empty static label, so a missing object or label fails the text checks
  // instead of dereferencing null and ending the whole run.
  auto label = [this](const char* name) -> const platform::ui::TextLabel& {
    SceneObject* o = game.Scene().Find(name);
    EXPECT_NE(o, nullptr) << name;
    static const platform::ui::TextLabel none;
    return o != nullptr && o->GetComponent<platform::ui::TextLabel>()
               ? *o->GetComponent<platform::ui::TextLabel>()
               : none;
  };
  // The store holds the game's own codes while labels carry language tags: "Ge" must come out as
  // "de", and "Jp" further down as "ja".
  PreferencesStore::Current().SetString("Language", "Ge");
  ASSERT_TRUE(Click("Canvas/MainMenu/ScoreText/WatchAdButton"));
  EXPECT_EQ(label("AdTitle").Text(), "Werbung");
  EXPECT_EQ(label("AdTitle").language, "de");
  EXPECT_EQ(label("AdCountdown").Text(), "Belohnung in 5 s");
  EXPECT_EQ(label("AdBadgeLabel").Text(), "AD");
  // Just past the 5 s countdown, so the label has changed from the time left to the reward line
  // and the close button has its caption.
  game.Seconds(5.1);
  EXPECT_EQ(label("AdCountdown").Text(), "Belohnung erhalten!");
  EXPECT_EQ(label("AdCloseButtonCaption").Text(), "FERTIG");
  // The card takes the pointer wherever it covers the menu, so it has to be closed before the
  // leaderboard button can be clicked.
  ASSERT_TRUE(Click("AdCloseButton"));
  game.Frames(2);

  PreferencesStore::Current().SetString("Language", "Jp");
  ASSERT_TRUE(Click("Canvas/MainMenu/SecondaryRow/LeaderboardButton"));
  EXPECT_EQ(label("LeaderboardTitle").Text(), "ランキング");
  EXPECT_EQ(label("LeaderboardTitle").language, "ja");
  ASSERT_TRUE(Click("LeaderboardCloseButton"));
  game.Frames(1);
  platform::services::Services::Current()->ShowToast("Invitation copied to the clipboard");
  EXPECT_EQ(label("ToastText").Text(), "招待をクリップボードにコピーしました");
  game.Seconds(4);
  // Words the game has no entry for, and a code outside the twelve, stay as written.
  platform::services::Services::Current()->ShowToast("Saved");
  EXPECT_EQ(label("ToastText").Text(), "Saved");
  game.Seconds(4);
  PreferencesStore::Current().SetString("Language", "xx");
  platform::services::Services::Current()->ShowToast("Invitation copied to the clipboard");
  EXPECT_EQ(label("ToastText").Text(), "Invitation copied to the clipboard");
}

TEST_F(LevelMenuServicesTest, TheWatchAdControlShowsTheStandInCardThroughToItsReward) {
  ASSERT_TRUE(Click("Canvas/MainMenu/ScoreText/WatchAdButton"));
  ASSERT_NE(game.Scene().FindFirst<AdCard>(), nullptr);
  // Aims at the middle of the play button, which now lies under the card. ClickObject returns what
  // really took the click, so the name check proves that the menu behind cannot be pressed through
  // the ad.
  SceneObject* took = Click("Canvas/MainMenu/PlayButton");
  ASSERT_NE(took, nullptr);
  EXPECT_EQ(took->Name(), "AdBody") << "the card takes the pointer: a click on the ad";
  game.Frames(1);
  EXPECT_TRUE(log.Contains(LogLevel::Info, "Ad has been clicked"));
  game.Seconds(5.1);
  ASSERT_TRUE(Click("AdCloseButton"));
  game.Frames(2);
  // The reward is looked for only after the card has been closed and two frames have run; this
  // test does not check whether it comes before the closing line.
  EXPECT_TRUE(log.Contains(LogLevel::Info, "Received reward: type:coins; amount:10"));
  EXPECT_TRUE(log.Contains(LogLevel::Info, "Ad has closed"));
  EXPECT_EQ(game.Scene().FindFirst<AdCard>(), nullptr);
}

TEST_F(LevelMenuServicesTest, EachLevelLoadLeavesOneReminderInTheFile) {
  // SetUp has already loaded Level1, so this is the second load to schedule a reminder, and it
  // must replace the first.
  ASSERT_TRUE(game.Load("Level2"));
  game.Frames(2);
  // A second instance on the same folder reads the reminders back from disk, so the count is of
  // what was saved and not of what the running game holds in memory.
  LocalNotifications file(data.Path(), {}, nullptr);
  EXPECT_EQ(file.Pending().size(), 1u);
}

}  // namespace
}  // namespace pw::services
