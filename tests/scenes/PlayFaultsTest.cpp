// Faults found by playing the levels: an aeroplane at rest off the runway, a restart or
// a failure during the level-complete slow-down, and the bounds count of the real
// aeroplane. Each on the real Level1, headless.
#include <gtest/gtest.h>

#include "flight/AeroplaneController.hpp"
#include "levelflow/LevelBroundsTracker.hpp"
#include "levelflow/StartLevelController.hpp"
#include "outcome/LevelFailController.hpp"
#include "pickups/GameProgressTracker.hpp"
#include "platform/core/Scene.hpp"
#include "platform/core/Time.hpp"
#include "platform/math/Vector.hpp"
#include "platform/physics/Physics.hpp"
#include "platform/physics/RigidBody.hpp"
#include "platform/rigs/ObjectResetter.hpp"
#include "platform/ui/PointerRouter.hpp"
#include "support/TestGame.hpp"

using namespace pw;
using namespace pw::platform::core;
using platform::math::Vec3;
using pw::test::Services;
using pw::test::TestGame;

namespace {

// Plays the real Level1 headless and checks that resets, restarts and level changes leave the
// aeroplane and the clock as a new run needs them. SetUp loads the level anew for each test and
// records the aeroplane's start position, from which the tests choose where to set it down and
// FromStart measures how far it is. Tests that need a running level call PressPlay first and then
// let game time pass. Both plane and resetter point into the loaded scene, so they must not be
// used after a reload; time scale and physics step are static and outlive the scene, which is why
// they are checked afterwards.
class PlayFaultsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(game.Load("Level1"));
    game.Frames(2);
    plane = game.Scene().FindFirst<flight::AeroplaneController>();
    ASSERT_NE(plane, nullptr);
    resetter = plane->GetComponent<platform::rigs::ObjectResetter>();
    ASSERT_NE(resetter, nullptr);
    start = plane->GetTransform().Position();
  }
  bool Click(const std::string& path) {
    SceneObject* o = game.Scene().FindByPath(path);
    return o != nullptr && platform::ui::PointerRouter::Main().ClickObject(*o) != nullptr;
  }
  void PressPlay() {
    auto* level = game.Scene().FindFirst<levelflow::StartLevelController>();
    // A click that finds no button or hits nothing is simply tried again: 60 tries, 0.1 s apart,
    // give the menu about 6 s of game time before the assertion fails.
    for (int tries = 0; tries < 60 && !level->levelStarted(); ++tries) {
      Click("Canvas/MainMenu/PlayButton");
      game.Seconds(0.1);
    }
    ASSERT_TRUE(level->levelStarted());
  }
  /// Puts the aeroplane down, at rest, at (x, z) on whatever is below.
  void SetDownAt(float x, float z) {
    platform::physics::RaycastHit ground;
    platform::physics::Physics::queriesHitTriggers = false;  // not the bounds or a sphere
    const bool found = platform::physics::Physics::Raycast({x, 500, z}, {0, -1, 0}, ground);
    // The switch is static, so it goes back on before the assertion: a failing ASSERT_TRUE returns
    // at once and would leave triggers ignored by later queries.
    platform::physics::Physics::queriesHitTriggers = true;
    ASSERT_TRUE(found);
    auto* body = plane->GetComponent<platform::physics::RigidBody>();
    // The body is placed 1.2 above the hit point, so ground at height 3 puts it at 4.2. Both
    // velocities are cleared so that no motion from its former place is carried along.
    body->SetPosition(ground.point + Vec3{0, 1.2f, 0});
    body->SetVelocity({0, 0, 0});
    body->SetAngularVelocity({0, 0, 0});
  }
  float FromStart() const {
    return platform::math::Distance(plane->GetTransform().Position(), start);
  }

  TestGame game{Services::Platform};
  flight::AeroplaneController* plane = nullptr;
  platform::rigs::ObjectResetter* resetter = nullptr;
  Vec3 start{0, 0, 0};
};

}  // namespace

TEST_F(PlayFaultsTest, AnAeroplaneAtRestOffTheRunwayGoesBackToItsStartAsAfterACrash) {
  SetDownAt(start.x, start.z + 60);  // further down the runway: where it may stand
  // Six seconds is longer than the 4.5 s in which the field case below is reset, so a count of
  // zero here is due to the place and not to a short wait.
  game.Seconds(6);
  EXPECT_EQ(resetter->ResetCount(), 0) << "waiting on the runway is no fault";
  EXPECT_GT(FromStart(), 50);

  SetDownAt(start.x + 60, start.z + 60);  // in the field beside it
  game.Seconds(2.5);
  EXPECT_EQ(resetter->ResetCount(), 0) << "not at once";
  game.Seconds(2);
  EXPECT_EQ(resetter->ResetCount(), 1) << "after a few seconds at rest";
  EXPECT_LT(FromStart(), 0.5f) << "back at the start pose";
}

TEST_F(PlayFaultsTest, RestartDuringTheCompletionSlowDownReloadsAtFullSpeed) {
  PressPlay();
  game.Seconds(6);
  // A Ref turns false once its object is gone, which is how the test sees the reload; a raw
  // pointer would dangle.
  Ref<pickups::GameProgressTracker> progress =
      game.Scene().FindFirst<pickups::GameProgressTracker>();
  progress->RegisterLevelComplete();  // the last sphere
  game.Seconds(0.5);
  ASSERT_LT(Time::TimeScale(), 1.0f);
  ASSERT_TRUE(Click("Canvas/PauseButton"));  // paused half-way through the slow-down
  game.Frames(1);
  ASSERT_TRUE(Click("Canvas/PausePanel/RestartButton"));
  game.Frames(1);
  ASSERT_FALSE(progress) << "the level was reloaded";
  EXPECT_EQ(Time::TimeScale(), 1.0f);
  EXPECT_EQ(Time::FixedDeltaTime(), Time::DEFAULT_FIXED_DELTA_TIME);
  game.Seconds(1);
  EXPECT_EQ(Time::TimeScale(), 1.0f) << "nothing of the old level slows the new one";
  EXPECT_EQ(Time::FixedDeltaTime(), Time::DEFAULT_FIXED_DELTA_TIME);
}

TEST_F(PlayFaultsTest, TheFailCardsRestartDuringTheSlowStopReloadsWithTheNormalStep) {
  PressPlay();
  game.Seconds(6);
  Ref<pickups::GameProgressTracker> progress =
      game.Scene().FindFirst<pickups::GameProgressTracker>();
  // Failing the level directly spares the test a crash or an empty tank.
  game.Scene().FindFirst<outcome::LevelFailController>()->HandleLevelFailed();
  game.Seconds(0.7);
  ASSERT_LT(Time::FixedDeltaTime(), 0.015f) << "the slow stop shortens the step";
  ASSERT_TRUE(Click("Canvas/FailMenu/FailRestartButton"));
  game.Frames(1);
  ASSERT_FALSE(progress) << "the level was reloaded";
  EXPECT_EQ(Time::TimeScale(), 1.0f);
  EXPECT_EQ(Time::FixedDeltaTime(), Time::DEFAULT_FIXED_DELTA_TIME);
}

TEST_F(PlayFaultsTest, TheLastSphereDuringTheFailsSlowStopLeavesTheNextLevelItsStep) {
  PressPlay();
  game.Seconds(6);
  game.Scene().FindFirst<outcome::LevelFailController>()->HandleLevelFailed();
  game.Seconds(0.5);
  ASSERT_LT(Time::FixedDeltaTime(), 0.015f) << "the slow stop shortens the step";
  Ref<pickups::GameProgressTracker> progress =
      game.Scene().FindFirst<pickups::GameProgressTracker>();
  // Completion now starts while the fail's slow stop still holds the step shortened, so the two
  // overlap.
  progress->RegisterLevelComplete();
  // Waits at most 10 s but stops at the first whole second after the tracker has gone, so the
  // clock is checked early in the next level.
  for (int s = 0; s < 10 && progress; ++s) game.Seconds(1);
  ASSERT_FALSE(progress) << "the next level loaded";
  EXPECT_EQ(Time::FixedDeltaTime(), Time::DEFAULT_FIXED_DELTA_TIME);
  EXPECT_EQ(Time::TimeScale(), 1.0f);
}

TEST_F(PlayFaultsTest, TheAeroplaneInsideTheLevelsBoundsCountsOneVolume) {
  auto* bounds = plane->GetComponent<levelflow::LevelBroundsTracker>();
  ASSERT_NE(bounds, nullptr);
  // No play is needed: the two frames run in SetUp are enough for the volume to be counted.
  EXPECT_EQ(bounds->SensorsCount(), 1) << "one volume, whatever the aeroplane's colliders";
}
