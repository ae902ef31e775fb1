// The goal banner's timer: shown at full strength for its delay, faded, switched off,
// and shown afresh when it is switched on again; a pause holds it on screen, unless it
// counts real time, as the level's banner does (shown at the first take-off only).
#include <gtest/gtest.h>

#include <vector>

#include "levelflow/ActivateOnTakeOff.hpp"
#include "platform/core/Scene.hpp"
#include "platform/core/Time.hpp"
#include "platform/ui/TextLabel.hpp"
#include "support/TestGame.hpp"
#include "ui/HideAfterDelay.hpp"

using namespace pw;
using platform::core::SceneObject;
using platform::core::Time;
using platform::ui::TextLabel;

TEST(HideAfterDelayTest, ShowsForItsDelayFadesAndGoesAndShowsAgainWhenSwitchedOn) {
  test::TestGame game;
  platform::core::Scene& scene = game.NewScene();
  SceneObject& banner = scene.CreateObject("GoalBanner");
  banner.SetActive(false);  // as in the level, until the take-off shows it
  auto& label = banner.AddComponent<TextLabel>();
  auto& hide = banner.AddComponent<ui::HideAfterDelay>();
  hide.delay = 2;
  hide.fadeSeconds = 1;
  banner.SetActive(true);

  game.Seconds(1.9);
  EXPECT_TRUE(banner.ActiveSelf());
  EXPECT_FLOAT_EQ(label.RenderAlpha(), 1);
  game.Seconds(0.6);
  EXPECT_TRUE(banner.ActiveSelf());
  EXPECT_NEAR(label.RenderAlpha(), 0.5f, 0.1f) << "half way through the fade";
  game.Seconds(0.6);
  EXPECT_FALSE(banner.ActiveSelf());

  banner.SetActive(true);
  game.Frames(1);
  EXPECT_FLOAT_EQ(label.RenderAlpha(), 1) << "a new showing starts visible";
  Time::SetTimeScale(0);
  game.Seconds(5);
  EXPECT_TRUE(banner.ActiveSelf()) << "paused, the banner stays";
  Time::SetTimeScale(1);
  game.Seconds(3.2);
  EXPECT_FALSE(banner.ActiveSelf());
}

TEST(HideAfterDelayTest, InRealTimeItGoesWhileTheGameStandsStill) {
  test::TestGame game;
  platform::core::Scene& scene = game.NewScene();
  SceneObject& banner = scene.CreateObject("GoalBanner");
  banner.SetActive(false);
  auto& label = banner.AddComponent<TextLabel>();
  auto& hide = banner.AddComponent<ui::HideAfterDelay>();
  hide.delay = 2;
  hide.fadeSeconds = 1;
  hide.realTime = true;
  banner.SetActive(true);
  game.Frames(1);
  Time::SetTimeScale(0);  // the fail's stop, or a pause, while the banner shows
  game.Seconds(2.5);
  EXPECT_NEAR(label.RenderAlpha(), 0.5f, 0.1f) << "fading all the same";
  game.Seconds(0.6);
  EXPECT_FALSE(banner.ActiveSelf()) << "not frozen over the fail card";
  Time::SetTimeScale(1);
}

TEST(HideAfterDelayTest, TheLevelsGoalBannerGreetsTheFirstTakeOffAndNeverStays) {
  test::TestGame game{test::Services::Platform};
  ASSERT_TRUE(game.Load("Level1"));
  SceneObject* banner = game.Scene().FindByPath("Canvas/GoalBanner");
  ASSERT_NE(banner, nullptr);
  auto* hide = banner->GetComponent<ui::HideAfterDelay>();
  ASSERT_NE(hide, nullptr);
  EXPECT_TRUE(hide->realTime);
  bool once = false;
  std::vector<levelflow::ActivateOnTakeOff*> shows;
  game.Scene().FindAll(shows);
  for (const auto* show : shows) {
    for (const auto& o : show->objectsToActivate)
      once = once || (o.Get() == banner && show->onlyFirstTakeOff);
  }
  EXPECT_TRUE(once) << "shown at the level's first take-off only";
}
