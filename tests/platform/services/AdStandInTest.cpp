// The desktop's stand-in ad service on a scene with a canvas: initialisation after its
// delay (failing with no game id), a load that fills or does not, and a showing through
// its card: shown and impression at the next frame, a body click, the close button locked
// through the countdown (also at time scale 0) and earning the reward when it unlocks, and
// the card closing itself, unrewarded, when the scene goes.
#include <gtest/gtest.h>

#include "platform/core/Scene.hpp"
#include "platform/core/Time.hpp"
#include "platform/services/LocalAds.hpp"
#include "platform/services/ServiceCards.hpp"
#include "platform/services/Services.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/RectTransform.hpp"
#include "support/TestGame.hpp"

namespace pw::platform::services {
namespace {

using core::Time;

// The fixture hands a LocalAds to a Services hub and registers the hub with the engine, so running
// game frames moves loads, cards and callbacks on. It keeps a plain pointer to the LocalAds for
// creating ads and writes the callbacks as strings into one list, which lets a test check their
// order as well as their presence. A typical path is LoadedAd, Show, a look at the AdCard found in
// the scene, clicks on its parts, then a frame or two before the list is compared.
class AdStandInTest : public ::testing::Test {
 protected:
  AdStandInTest() {
    ServiceBackends b;
    auto ads = std::make_unique<LocalAds>(settings);
    // Taken before the move, because ads is null afterwards. Ownership goes on to the hub through
    // b.
    local = ads.get();
    b.ads = std::move(ads);
    hub = std::make_unique<Services>(game.engine, ServicesConfig{}, std::move(b));
    game.engine.AddSystem(*hub);
    NewSceneWithCanvas();
  }
  ~AdStandInTest() override {
    // The scene goes first, while the hub is still registered, so a card left open by a test
    // closes with its service alive. The hub must leave the engine before it is destroyed, since
    // the engine was given a reference to it.
    game.engine.UnloadActiveScene();
    game.engine.RemoveSystem(*hub);
  }

  void NewSceneWithCanvas() {
    core::Scene& scene = game.NewScene();
    core::SceneObject& canvas = scene.CreateObject("Canvas");
    canvas.AddComponent<ui::Canvas>();
    canvas.AddComponent<ui::RectTransform>();
  }

  /// A loaded ad with every event written to `events`.
  std::shared_ptr<RewardedAd> LoadedAd() {
    auto ad = local->CreateRewardedAd("unit");
    ad->loaded.Add([this] { events.push_back("loaded"); });
    ad->failedToLoad.Add([this](const std::string& m) { events.push_back("failed load: " + m); });
    ad->shown.Add([this] { events.push_back("shown"); });
    ad->failedToShow.Add([this](const std::string& m) { events.push_back("failed show: " + m); });
    ad->closed.Add([this] { events.push_back("closed"); });
    ad->clicked.Add([this] { events.push_back("clicked"); });
    ad->userRewarded.Add([this](const std::string& t, const std::string& a) {
      events.push_back("rewarded " + t + " " + a);
    });
    // This event belongs to the service and not to the ad, so calling LoadedAd twice in a test
    // would add a second recorder for the same impressions. A missing format is written as an
    // empty string.
    local->impression.Add([this](const std::string& unit, const nlohmann::json& data) {
      events.push_back("impression " + unit + " " + data.value("format", ""));
    });
    ad->Load();
    // The small margin carries the clock past the load delay: 1.0 s plus 0.05 s.
    game.Seconds(settings.loadSeconds + 0.05);
    return ad;
  }

  AdCard* Card() { return game.Scene().FindFirst<AdCard>(); }

  // In order: 0.5 s to initialise, loads fill, 1 s to load, 5 s of countdown, and a reward of 10
  // coins. The waits in the tests are chosen around these numbers.
  AdStandInSettings settings{0.5f, true, 1.0f, 5.0f, "coins", "10"};
  test::TestGame game;
  LocalAds* local = nullptr;
  std::unique_ptr<Services> hub;
  std::vector<std::string> events;
};

TEST_F(AdStandInTest, InitialisationEndsAfterItsDelayAndFailsWithoutAGameId) {
  std::vector<std::string> outcomes;
  local->Initialize("5521870", [&](bool ok, const std::string& m) {
    outcomes.push_back(ok ? "ok" : "failed: " + m);
  });
  local->Initialize(
      "", [&](bool ok, const std::string& m) { outcomes.push_back(ok ? "ok" : "failed: " + m); });
  // 0.4 s is short of the 0.5 s delay; the further 0.2 s makes 0.6 s and passes it.
  game.Seconds(0.4);
  EXPECT_TRUE(outcomes.empty()) << "not before its delay";
  game.Seconds(0.2);
  ASSERT_EQ(outcomes.size(), 2u);
  EXPECT_EQ(outcomes[0], "ok");
  EXPECT_NE(outcomes[1].find("failed: the game id is empty"), std::string::npos);
}

TEST_F(AdStandInTest, ALoadFillsAfterItsDelayOrFailsWithNoFill) {
  auto ad = LoadedAd();
  EXPECT_EQ(ad->State(), AdState::Loaded);
  EXPECT_EQ(events, (std::vector<std::string>{"loaded"}));

  ServiceBackends b;
  // The second value turns filling off, and the load takes 0.2 s. This back end is not registered
  // with the engine, so the loop has to poll it by hand.
  b.ads = std::make_unique<LocalAds>(AdStandInSettings{0, false, 0.2f});
  events.clear();
  auto empty = b.ads->CreateRewardedAd("unit");
  empty->failedToLoad.Add([this](const std::string& m) { events.push_back(m); });
  empty->Load();
  for (int i = 0; i < 30; ++i) {
    game.Frames(1);
    b.ads->Poll();
  }
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].rfind("No fill", 0), 0u) << events[0];
  EXPECT_EQ(empty->State(), AdState::Unloaded);
}

TEST_F(AdStandInTest, TheCardCountsDownInRealTimeThenItsCloseButtonEarnsTheReward) {
  auto ad = LoadedAd();
  events.clear();
  ad->Show();
  ASSERT_NE(Card(), nullptr) << "the card is on the canvas";
  EXPECT_TRUE(Services::ModalCardShowing());
  EXPECT_EQ(ad->State(), AdState::Showing);
  game.Frames(1);
  EXPECT_EQ(events, (std::vector<std::string>{"shown", "impression unit rewarded"}));

  Time::SetTimeScale(0);  // a paused game: the countdown goes on
  events.clear();
  Card()->body->Click();
  Card()->closeButton->Click();
  game.Frames(2);
  EXPECT_EQ(events, (std::vector<std::string>{"clicked"})) << "closing is locked";
  EXPECT_FALSE(Card()->closeButton->interactable);
  // Slightly less than 5 s is left after two frames, and a truncated number would read 4.
  EXPECT_EQ(Card()->countdownText->Text(), "Reward in 5 s");
  game.Seconds(settings.countdownSeconds);
  EXPECT_TRUE(Card()->Unlocked());
  EXPECT_TRUE(Card()->closeButton->interactable);
  EXPECT_EQ(Card()->countdownText->Text(), "Reward earned!");

  Card()->closeButton->Click();
  game.Frames(2);
  // The reward is reported before the close, so a listener to closed already knows whether it was
  // earned.
  EXPECT_EQ(events, (std::vector<std::string>{"clicked", "rewarded coins 10", "closed"}));
  EXPECT_EQ(Card(), nullptr);
  EXPECT_FALSE(Services::ModalCardShowing());
  EXPECT_EQ(ad->State(), AdState::Unloaded);
}

TEST_F(AdStandInTest, ShowingANotLoadedAdOrWithoutACanvasFailsAndAnUnloadedSceneClosesTheCard) {
  auto ad = local->CreateRewardedAd("unit");
  ad->failedToShow.Add([this](const std::string& m) { events.push_back(m); });
  ad->closed.Add([this] { events.push_back("closed"); });
  ad->userRewarded.Add(
      [this](const std::string&, const std::string&) { events.push_back("reward"); });
  ad->Show();
  game.Frames(1);
  ASSERT_EQ(events.size(), 1u);
  EXPECT_NE(events[0].find("not loaded"), std::string::npos);

  ad->Load();
  game.Seconds(1.1);
  ad->Show();
  ASSERT_NE(Card(), nullptr);
  // Drops the "not loaded" message from the first part, so that the list holds just what the scene
  // change causes.
  events.clear();
  NewSceneWithCanvas();  // the level goes mid-showing
  game.Frames(1);
  EXPECT_EQ(events, (std::vector<std::string>{"closed"})) << "no reward";
  EXPECT_FALSE(Services::ModalCardShowing());

  game.NewScene();  // no canvas
  // The same ad can be loaded again after it closed. Loading it here means that the failure comes
  // from the missing canvas and not from the ad's state.
  ad->Load();
  game.Seconds(1.1);
  events.clear();
  ad->Show();
  game.Frames(1);
  ASSERT_EQ(events.size(), 1u);
  EXPECT_NE(events[0].find("no canvas"), std::string::npos);
}

}  // namespace
}  // namespace pw::platform::services
