// The LoopTest scene played headless, as the whole level loop: it plays on start, the
// aeroplane takes off by itself under the pilot input's full-throttle target, flies
// through the sphere on the runway's centre line, burns its fuel down to a slow stop, and
// is revived by clicking the fail menu's revive button.
#include <gtest/gtest.h>

#include "flight/AirplaneUserControl.hpp"
#include "levelflow/PauseController.hpp"
#include "levelflow/StartLevelController.hpp"
#include "outcome/LevelFailController.hpp"
#include "pickups/FuelController.hpp"
#include "pickups/GameProgressTracker.hpp"
#include "platform/core/Scene.hpp"
#include "platform/ui/PointerRouter.hpp"
#include "platform/ui/TextLabel.hpp"
#include "support/EventRecorder.hpp"
#include "support/TestGame.hpp"

using namespace pw;
using namespace pw::platform::core;
using pw::test::EventRecorder;
using pw::test::Services;
using pw::test::TestGame;

TEST(LoopTestScene, PlayTakeOffCollectRunDryAndRevive) {
  EventRecorder events;
  TestGame game{Services::Platform};
  ASSERT_TRUE(game.Load("LoopTest"));
  Scene& scene = game.Scene();
  auto* start = scene.FindFirst<levelflow::StartLevelController>();
  auto* fuel = scene.FindFirst<pickups::FuelController>();
  auto* progress = scene.FindFirst<pickups::GameProgressTracker>();
  ASSERT_TRUE(start && fuel && progress);

  game.Frames(4);  // zero waits still end in the next frame each
  EXPECT_TRUE(start->levelStarted());
  EXPECT_TRUE(scene.FindFirst<levelflow::PauseController>()->Enabled()) << "pausing is on at once";
  EXPECT_TRUE(scene.FindFirst<flight::AirplaneUserControl>()->Enabled()) << "no waits on start";
  EXPECT_EQ(progress->Total(), 3);

  game.Seconds(20);
  double play = events.FirstTime("OnPlayEvent");
  double takeOff = events.FirstTime("OnTakeOffEvent");
  ASSERT_GE(play, 0);
  ASSERT_GT(takeOff, play + 5) << "the take-off run lasts more than 5 s";
  ASSERT_GT(events.FirstTime("OnCollectEvent"), takeOff) << "the sphere past the runway";
  EXPECT_EQ(progress->Collected(), 1);
  auto* current = scene.Find("PickupsCurrent")->GetComponent<platform::ui::TextLabel>();
  auto* total = scene.Find("PickupsTotal")->GetComponent<platform::ui::TextLabel>();
  EXPECT_EQ(current->Text(), "1");
  EXPECT_EQ(total->Text(), "3");
  EXPECT_TRUE(current->Enabled()) << "the counter shows from the first sphere on";

  // A full tank burns for 100 s and the sphere adds 25 s.
  game.Seconds(120);
  EXPECT_NEAR(events.FirstTime("OnFuelLowEvent"), takeOff + 100, 0.05);
  EXPECT_NEAR(events.FirstTime("OnFuelEmptyEvent"), takeOff + 125, 0.05);
  game.Seconds(3);
  EXPECT_EQ(Time::TimeScale(), 0.0f) << "the slow stop has ended at a standstill";
  EXPECT_FLOAT_EQ(Time::FixedDeltaTime(), 0.02f);
  SceneObject* reviveButton = scene.Find("ReviveButton");
  ASSERT_NE(reviveButton, nullptr) << "the fail menu is shown";

  EXPECT_NE(platform::ui::PointerRouter::Main().ClickObject(*reviveButton), nullptr);
  game.Frames(2);
  EXPECT_EQ(events.Count("OnReviveGranted"), 1);
  EXPECT_EQ(Time::TimeScale(), 1.0f);
  EXPECT_EQ(scene.Find("FailMenu"), nullptr) << "hidden again";
  EXPECT_NEAR(fuel->fuelAmount(), 0.5f, 0.01f);
  EXPECT_TRUE(fuel->IsConsuming());
}
