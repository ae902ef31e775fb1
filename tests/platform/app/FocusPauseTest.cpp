// Switching away from the game: losing the window's focus pauses a level that has
// started, once, and leaves the menu, an already paused game and the fail's and the
// completion's slow-downs alone; a revive ends a pause taken during the slow stop. Headless: the
// window's focus arrives as Engine::SetFocus, as the windowed runner passes it on.
#include <gtest/gtest.h>

#include "levelflow/PauseController.hpp"
#include "levelflow/StartLevelController.hpp"
#include "outcome/LevelFailController.hpp"
#include "outcome/RevivePermissionProvider.hpp"
#include "pickups/GameProgressTracker.hpp"
#include "platform/core/Scene.hpp"
#include "platform/core/Time.hpp"
#include "platform/ui/PointerRouter.hpp"
#include "support/EventRecorder.hpp"
#include "support/TestGame.hpp"

using namespace pw;
using namespace pw::platform::core;
using levelflow::PauseController;
using levelflow::StartLevelController;
using pw::test::EventRecorder;
using pw::test::Services;
using pw::test::TestGame;

namespace {

class FocusPauseTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(game.Load("Level1"));
    start = game.Scene().FindFirst<StartLevelController>();
    pause = game.Scene().FindFirst<PauseController>();
    ASSERT_NE(start, nullptr);
    ASSERT_NE(pause, nullptr);
  }
  /// Clicks Play as a player would, once the menu lets it take the click.
  void PressPlay() {
    for (int tries = 0; tries < 60 && !start->levelStarted(); ++tries) {
      if (SceneObject* play = game.Scene().Find("PlayButton")) {
        platform::ui::PointerRouter::Main().ClickObject(*play);
      }
      game.Seconds(0.1);
    }
    ASSERT_TRUE(start->levelStarted());
  }
  SceneObject* Panel() { return game.Scene().FindByPath("Canvas/PausePanel"); }

  TestGame game{Services::Platform};
  EventRecorder events;
  StartLevelController* start = nullptr;
  PauseController* pause = nullptr;
};

}  // namespace

TEST_F(FocusPauseTest, LosingTheFocusInTheMenuChangesNothing) {
  game.Seconds(1);
  game.engine.SetFocus(false);
  game.Frames(2);
  EXPECT_FALSE(pause->IsPaused());
  EXPECT_EQ(Time::TimeScale(), 1.0f);
  EXPECT_EQ(events.Count("OnPauseEvent"), 0);
}

TEST_F(FocusPauseTest, LosingTheFocusPausesAStartedLevelOnceAndComingBackDoesNotResume) {
  PressPlay();
  game.Seconds(1);
  game.engine.SetFocus(false);
  EXPECT_TRUE(pause->IsPaused());
  EXPECT_EQ(Time::TimeScale(), 0.0f);
  ASSERT_NE(Panel(), nullptr);
  EXPECT_TRUE(Panel()->ActiveSelf()) << "the pause panel shows";
  EXPECT_EQ(events.Count("OnPauseEvent"), 1);

  game.engine.SetFocus(true);
  game.Frames(10);
  EXPECT_TRUE(pause->IsPaused()) << "the player resumes, not the window";
  game.engine.SetFocus(false);
  EXPECT_EQ(events.Count("OnPauseEvent"), 1) << "already paused";

  pause->Unpause();
  game.Seconds(pause->WaitSeconds + 0.1);
  EXPECT_FALSE(pause->IsPaused());
  game.engine.SetFocus(false);
  EXPECT_TRUE(pause->IsPaused()) << "and again after a resume";
  EXPECT_EQ(events.Count("OnPauseEvent"), 2);
}

TEST_F(FocusPauseTest, NoPauseOfItsOwnWhileTheLevelFailsOrCompletes) {
  PressPlay();
  game.Seconds(1);
  game.Scene().FindFirst<outcome::LevelFailController>()->HandleLevelFailed();  // the tank ran dry
  game.Seconds(0.5);
  ASSERT_GT(Time::TimeScale(), 0.0f);
  ASSERT_LT(Time::TimeScale(), 1.0f);
  game.engine.SetFocus(false);
  EXPECT_FALSE(pause->IsPaused()) << "the slow stop owns the time scale";
  game.Seconds(2);
  game.Scene().FindFirst<outcome::RevivePermissionProvider>()->GrantRevive();
  game.Frames(2);
  EXPECT_EQ(Time::TimeScale(), 1.0f);
  EXPECT_FALSE(Panel()->ActiveSelf());

  auto* progress = game.Scene().FindFirst<pickups::GameProgressTracker>();
  ASSERT_NE(progress, nullptr);
  progress->RegisterLevelComplete();
  game.Seconds(1);
  game.engine.SetFocus(false);
  EXPECT_FALSE(pause->IsPaused()) << "nor during the completion's slow-down";
}

TEST_F(FocusPauseTest, AReviveEndsAPauseTakenDuringTheSlowStop) {
  PressPlay();
  game.Seconds(1);
  game.Scene().FindFirst<outcome::LevelFailController>()->HandleLevelFailed();
  game.Seconds(0.5);
  pause->Pause();  // the pause button, pressed while the game slows down
  ASSERT_TRUE(pause->IsPaused());
  game.Seconds(2);
  game.Scene().FindFirst<outcome::RevivePermissionProvider>()->GrantRevive();
  game.Frames(2);
  EXPECT_EQ(Time::TimeScale(), 1.0f);
  EXPECT_FALSE(pause->IsPaused()) << "no paused flag under a running game";
  EXPECT_FALSE(Panel()->ActiveSelf()) << "and no pause panel over it";
  EXPECT_EQ(events.Count("OnUnPauseEvent"), 1);
}
