// The rewarded-ad component against the recording ad service: each ad event and the log
// lines and calls it makes, in order, and its lifetime: a second initialisation ignored,
// the component gone mid-initialisation or mid-show (run under the sanitizer build too).
#include <gtest/gtest.h>

#include "outcome/ZentraAdsRewarded.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/Scene.hpp"
#include "platform/services/RecordingServices.hpp"
#include "support/TestGame.hpp"

namespace pw::outcome {
namespace {

using namespace platform::core;
using platform::services::RecordingAds;
using platform::services::RecordingRewardedAd;
using test::Services;
using test::TestGame;
using Lines = std::vector<std::string>;

class ZentraAdsRewardedTest : public ::testing::Test {
 protected:
  RecordingAds& Ads() { return dynamic_cast<RecordingAds&>(game.Platform().Services().Ads()); }
  ZentraAdsRewarded& Start() {
    Scene& scene = game.NewScene();
    component = &scene.CreateObject("Ads").AddComponent<ZentraAdsRewarded>();
    game.Frames(1);  // start: initialise
    game.Frames(1);  // the initialisation's answer
    return *component;
  }
  RecordingRewardedAd& Ad() { return *Ads().ads.at(0); }
  /// The log lines since the last call, "services: ..." lines included.
  Lines Logged() {
    Lines out;
    for (const auto& l : log.Lines()) out.push_back(l.message);
    log.Clear();
    return out;
  }

  TestGame game{Services::Platform};
  LogCapture log;
  ZentraAdsRewarded* component = nullptr;
};

TEST_F(ZentraAdsRewardedTest, StartInitialisesThenCreatesSubscribesAndLoadsOneAd) {
  Start();
  EXPECT_EQ(Ads().calls,
            (Lines{"initialize 5521870", "create Rewarded_Android", "load Rewarded_Android"}));
  component->InitServices();
  game.Frames(2);
  EXPECT_EQ(Ads().calls.size(), 3u) << "a second initialisation is ignored";
}

TEST_F(ZentraAdsRewardedTest, AFailedInitialisationIsLoggedAndNoAdIsMade) {
  Ads().initSucceeds = false;
  Ads().initMessage = "no network";
  Start();
  const Lines lines = Logged();
  EXPECT_NE(std::find(lines.begin(), lines.end(), "Initialization Failed: no network"),
            lines.end());
  EXPECT_EQ(Ads().calls, (Lines{"initialize 5521870"}));
  component->ShowAd();
  EXPECT_EQ(component->Ad(), nullptr);
}

TEST_F(ZentraAdsRewardedTest, EachAdEventWritesItsLines) {
  Start();
  component->ShowAd();
  EXPECT_EQ(Ads().calls.back(), "load Rewarded_Android") << "not loaded: nothing shown";
  Logged();

  struct Case {
    const char* what;
    std::function<void()> raise;
    Lines lines;
  };
  nlohmann::json record = {{"revenue", 0}, {"network", "stand\xff-in"}};
  const std::vector<Case> cases = {
      {"loaded", [&] { Ad().Loaded(); }, {"Ad loaded"}},
      {"failed load", [&] { Ad().FailLoad("No fill"); }, {"Failed to load ad", "No fill"}},
      {"shown", [&] { Ad().Shown(); }, {"Ad shown!"}},
      {"clicked", [&] { Ad().Clicked(); }, {"Ad has been clicked"}},
      {"rewarded",
       [&] { Ad().Rewarded("coins", "10"); },
       {"Received reward: type:coins; amount:10"}},
      {"closed: reloads, then its line",
       [&] { Ad().Closed(); },
       {"services: ad \"Rewarded_Android\": load", "Ad has closed"}},
      {"failed show: its message, then a reload",
       [&] { Ad().FailShow("Show failed"); },
       {"Show failed", "services: ad \"Rewarded_Android\": load"}},
      {"impression without data",
       [&] { Ads().RaiseImpression("Rewarded_Android", nullptr); },
       {"Impression event from ad unit id Rewarded_Android null"}},
      {"impression with a record (bad UTF-8 replaced)",
       [&] { Ads().RaiseImpression("Rewarded_Android", record); },
       // The log keeps the record on one line: its line breaks are written as \n.
       {"Impression event from ad unit id Rewarded_Android {\\n  \"network\": "
        "\"stand\xEF\xBF\xBD-in\",\\n  \"revenue\": 0\\n}"}},
  };
  for (const Case& c : cases) {
    c.raise();
    EXPECT_EQ(Logged(), c.lines) << c.what;
  }
  Ad().Loaded();
  component->ShowAd();
  EXPECT_EQ(Ads().calls.back(), "show Rewarded_Android");
}

TEST_F(ZentraAdsRewardedTest, AComponentGoneMidInitialisationOrMidShowHearsNothing) {
  Scene& scene = game.NewScene();
  scene.CreateObject("Ads").AddComponent<ZentraAdsRewarded>();
  game.Frames(1);   // initialisation started, its answer is posted
  game.NewScene();  // the level unloads before it comes
  game.Frames(2);
  EXPECT_EQ(Ads().calls, (Lines{"initialize 5521870"}));

  Start();
  Ad().Loaded();
  component->ShowAd();
  game.NewScene();  // the level unloads mid-show
  Logged();
  Ad().Shown();
  Ad().Rewarded("coins", "1");
  Ad().Closed();
  Ads().RaiseImpression("Rewarded_Android", nullptr);
  EXPECT_TRUE(Logged().empty());
  EXPECT_EQ(Ad().loaded.Count() + Ad().closed.Count() + Ads().impression.Count(), 0)
      << "unsubscribed when it was disabled";
}

}  // namespace
}  // namespace pw::outcome
