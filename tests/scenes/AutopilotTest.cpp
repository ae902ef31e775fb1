// The autopilot flies a level to its end through the player's own paths.
#include <gtest/gtest.h>

#include <cstdio>

#include "flight/AeroplaneController.hpp"
#include "pickups/FuelController.hpp"
#include "pickups/GameProgressTracker.hpp"
#include "platform/app/SystemOrder.hpp"
#include "platform/core/Scene.hpp"
#include "platform/math/Random.hpp"
#include "play/Autopilot.hpp"
#include "support/EventRecorder.hpp"
#include "support/Levels.hpp"
#include "support/TestGame.hpp"

using namespace pw;
using pw::test::EventRecorder;
using pw::test::Services;
using pw::test::TestGame;

TEST(AutopilotTest, CollectsEverySphereOfTheLoopTestAndAnotherLevelLoads) {
  EventRecorder events;
  TestGame game{Services::Platform};
  play::Autopilot pilot(game.engine);
  game.engine.AddSystem(pilot, platform::app::SystemOrder::PLAYERS);
  ASSERT_TRUE(game.Load("LoopTest"));
  platform::core::Ref<pickups::GameProgressTracker> progress =
      game.Scene().FindFirst<pickups::GameProgressTracker>();
  ASSERT_TRUE(progress);
  for (int s = 0; s < 200 && progress; ++s) {
    game.Seconds(1);
    if (std::getenv("PW_TRACE_AUTOPILOT") != nullptr && progress) {
      auto* plane = game.Scene().FindFirst<flight::AeroplaneController>();
      auto p = plane->GetTransform().Position();
      std::printf("t=%d pos=(%.0f %.0f %.0f) alt=%.0f roll=%.2f collected=%d\n", s, p.x, p.y, p.z,
                  plane->Altitude(), plane->RollAngle(), progress->Collected());
    }
  }
  EXPECT_EQ(events.Count("OnCollectEvent"), 3);
  EXPECT_NE(game.Scene().Name(), "LoopTest") << "the level was completed and another loaded";
}

// Every level, flown by the autopilot from the main menu on: Play clicked through the
// pointer path, every sphere collected within the fuel (with the revives it needs), and
// another level loaded at the end.
class AutopilotLevelTest : public pw::test::LevelTest {};
PW_TEST_EACH_LEVEL(AutopilotLevelTest);

TEST_P(AutopilotLevelTest, CompletesTheLevel) {
  EventRecorder events;
  play::Autopilot pilot(game.engine);
  game.engine.AddSystem(pilot, platform::app::SystemOrder::PLAYERS);
  const std::string level = GetParam();
  platform::math::Random::Seed(1);  // the same flocks and spheres every run
  ASSERT_TRUE(game.Load(level));
  // The next level may be this one again: the tracker's handle tells when it unloaded.
  platform::core::Ref<pickups::GameProgressTracker> progress =
      game.Scene().FindFirst<pickups::GameProgressTracker>();
  ASSERT_TRUE(progress);
  game.Frames(2);
  const int total = progress->Total();
  ASSERT_GE(total, 12);
  int collected = 0;
  for (int s = 0; s < 900 && progress; ++s) {
    collected = progress->Collected();
    game.Seconds(1);
  }
  EXPECT_FALSE(progress) << "still flying after 900 s, " << collected << " of " << total
                         << " spheres";
  EXPECT_GE(events.Count("OnCollectEvent"), total);
  EXPECT_EQ(events.Count("OnReviveGranted"), events.Count("OnFuelEmptyEvent"))
      << "every empty tank was revived";
}

// The autopilot's take-off run on each level's runway: off the ground cleanly, with the
// take-off event that starts the fuel, the gauge and the colours.
TEST_P(AutopilotLevelTest, TakesOff) {
  EventRecorder events;
  play::Autopilot pilot(game.engine);
  game.engine.AddSystem(pilot, platform::app::SystemOrder::PLAYERS);
  platform::math::Random::Seed(1);
  ASSERT_TRUE(game.Load(GetParam()));
  for (int s = 0; s < 30 && events.Count("OnTakeOffEvent") == 0; ++s) game.Seconds(1);
  ASSERT_GE(events.Count("OnTakeOffEvent"), 1);
  // Play at about 2 s, the pilot input from 5 s after it, and a run of a few seconds.
  EXPECT_LT(events.FirstTime("OnTakeOffEvent"), 16);
}
