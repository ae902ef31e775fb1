// Revives with and without an ads provider, and which level comes next.
#include <gtest/gtest.h>

#include <set>

#include "outcome/LevelCompleteController.hpp"
#include "outcome/RandomLevel.hpp"
#include "outcome/RevivePermissionProvider.hpp"
#include "outcome/ZentraAdsProvider.hpp"
#include "platform/math/Random.hpp"
#include "support/ContentFolder.hpp"
#include "support/ErrorLine.hpp"
#include "support/EventRecorder.hpp"
#include "support/TestGame.hpp"

using namespace pw::outcome;
using namespace pw::platform::core;
using pw::test::ContentFolder;
using pw::test::EventRecorder;
using pw::test::TestGame;

namespace {

/// Reports whatever result the test asks for.
struct FakeAds : AbstractAdsProvider {
  // When false, the request is left without any result, as if the ad never reported back.
  bool answer = true;
  AdShowResult result = AdShowResult::Finished;
  int shown = 0;
  // The callback runs inside the call, so any grant happens before RequestRevive returns.
  void ShowRewardedAd(ResultCallback callback) override {
    shown++;
    if (answer) callback(result);
  }
};

// Counts grants while enabled. The event is static and outlives the component, so OnDisable has to
// remove the handler, or a later grant would call into a destroyed object.
struct GrantListener : Component {
  int grants = 0;
  void OnEnable() override {
    RevivePermissionProvider::OnReviveGranted.Subscribe(
        pw::events::GameActions::SimpleAction::Of<&GrantListener::Heard>(this));
  }
  void OnDisable() override {
    RevivePermissionProvider::OnReviveGranted.Unsubscribe(
        pw::events::GameActions::SimpleAction::Of<&GrantListener::Heard>(this));
  }
  void Heard() { grants++; }
};

class ReviveTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SceneObject& o = game.NewScene().CreateObject("Revive");
    provider = &o.AddComponent<RevivePermissionProvider>();
    listener = &o.AddComponent<GrantListener>();
    // Not yet assigned to the provider: each test decides whether the ads are used.
    ads = &o.AddComponent<FakeAds>();
  }
  TestGame game;
  RevivePermissionProvider* provider = nullptr;
  GrantListener* listener = nullptr;
  FakeAds* ads = nullptr;
};

}  // namespace

TEST_F(ReviveTest, BypassOrNoProviderGrantsAtTheEndOfTheFrameEvenAtTimeScaleZero) {
  // With time stopped, a grant that waited on scaled time would never come.
  Time::SetTimeScale(0);
  for (bool bypass : {true, false}) {
    provider->bypassAdsProvider = bypass;
    // The first pass sets a provider as well, so the bypass has to win over it. The second has
    // neither a bypass nor a provider.
    provider->adsProvider = bypass ? Ref<AbstractAdsProvider>(ads) : nullptr;
    listener->grants = 0;
    provider->RequestRevive();
    provider->RequestRevive();  // two requests, two grants
    EXPECT_EQ(listener->grants, 0);
    game.Frames(1);
    EXPECT_EQ(listener->grants, 2);
  }
  EXPECT_EQ(ads->shown, 0);
}

TEST_F(ReviveTest, TheProviderDecidesAndEachResultIsLogged) {
  provider->adsProvider = ads;
  struct Case {
    AdShowResult result;
    int grants;
    LogLevel level;
    const char* line;
  };
  const Case cases[] = {
      {AdShowResult::Finished, 1, LogLevel::Info, "The ad was successfully shown."},
      {AdShowResult::Skipped, 0, LogLevel::Info, "The ad was skipped before reaching the end."},
      {AdShowResult::Failed, 0, LogLevel::Error, "The ad failed to be shown."},
  };
  for (const Case& c : cases) {
    // A new capture for each case keeps the expected count at one line.
    LogCapture log;
    listener->grants = 0;
    ads->result = c.result;
    provider->RequestRevive();
    EXPECT_EQ(listener->grants, c.grants) << "a finished ad grants at once, inside the callback";
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].level, c.level);
    EXPECT_EQ(log.Lines()[0].message, c.line);
  }
  LogCapture log;
  ads->answer = false;  // a provider that never calls back
  provider->RequestRevive();
  // A few frames show that the unanswered request does not fall back to the grant at the end of
  // the frame.
  game.Frames(3);
  EXPECT_EQ(listener->grants, 0);
  EXPECT_TRUE(log.Lines().empty());
}

TEST_F(ReviveTest, TheDesktopProviderNeverGrants) {
  auto& zentra = provider->Owner().AddComponent<ZentraAdsProvider>();
  provider->adsProvider = &zentra;
  provider->RequestRevive();
  game.Frames(2);
  EXPECT_EQ(listener->grants, 0);
}

namespace {
class LevelChoiceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The order sets the build indices: Boot is 0 and L1 to L3 are 1 to 3.
    folder.BuildList({"Boot", "L1", "L2", "L3"});
    for (const char* name : {"Boot", "L1", "L2", "L3"}) {
      folder.SceneOfObjects(name, R"({"name": "Here"})");
    }
    ASSERT_EQ(pw::test::ErrorLine(game.engine.LoadBuildList()), "");
    ASSERT_EQ(pw::test::ErrorLine(game.engine.LoadSceneNow("L2")), "");
  }
  // The load happens during the frame, which replaces the scene holding the controller, so the
  // controller must not be used after this returns.
  int CompleteOnce(LevelCompleteController& c) {
    c.HandleLevelComplete();
    game.Frames(1);
    return game.Scene().BuildIndex();
  }
  ContentFolder folder;
  TestGame game{folder.Path()};
};
}  // namespace

TEST_F(LevelChoiceTest, CompletionLoadsARandomLevelInRangeOrReplaysByName) {
  // A fixed seed makes the sequence of levels the same in every run.
  pw::platform::math::Random::Seed(7);
  std::set<int> seen;
  for (int i = 0; i < 60; ++i) {
    // The previous controller went away with its scene, so each pass adds a new one.
    auto& c = game.Scene().CreateObject("Complete").AddComponent<LevelCompleteController>();
    // The limit is exclusive and Boot at index 0 is left out, so 4 allows levels 1, 2 and 3.
    c.levelIndexLimit = 4;
    int index = CompleteOnce(c);
    EXPECT_GE(index, 1);
    EXPECT_LT(index, 4);
    seen.insert(index);
  }
  EXPECT_EQ(seen.size(), 3u) << "every level comes up, the one just played included";

  auto& replay = game.Scene().CreateObject("Complete").AddComponent<LevelCompleteController>();
  replay.restartCurrentScene = true;
  // A copy, because the scene it comes from is replaced by the replay.
  std::string name = game.Scene().Name();
  CompleteOnce(replay);
  EXPECT_EQ(game.Scene().Name(), name);
}

TEST_F(LevelChoiceTest, ALimitOfTwoAlwaysGivesLevelOneAndALowerLimitWarns) {
  // The range runs from 1 up to but not including the limit. A limit of 2 leaves only 1, while 1
  // and 0 leave nothing, so the choice falls back to 1 with a single warning.
  for (int limit : {2, 1, 0}) {
    LogCapture log;
    auto& random = game.Scene().CreateObject("Random").AddComponent<RandomLevel>();
    random.levelIndexLimit = limit;
    game.Frames(1);  // it chooses when it starts
    EXPECT_EQ(random.LevelNumber, 1);
    EXPECT_EQ(log.Count(LogLevel::Warning), limit < 2 ? 1 : 0) << limit;
    // The chosen level is loaded in the following frame, not inside this call.
    random.PlayGame();
    game.Frames(1);
    EXPECT_EQ(game.Scene().BuildIndex(), 1);
  }
}
