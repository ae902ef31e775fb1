// Fuel: idle before take-off, burning after, pickups and revives, and the exact
// thresholds of the low and empty events.
#include <gtest/gtest.h>

#include "support/EventRecorder.hpp"
#include "support/MiniLevel.hpp"

using namespace pw;
using pw::test::EventRecorder;
using pw::test::MiniLevel;
using pw::test::TestGame;

namespace {

using SimpleAction = events::GameActions::SimpleAction;

/// Listens to the low-fuel warning, as the sound effects do (the event trace sees only
/// raises that reach a handler).
struct LowListener : platform::core::Component {
  void OnEnable() override {
    pickups::FuelController::OnFuelLowEvent.Subscribe(SimpleAction::Of<&LowListener::Heard>(this));
  }
  void OnDisable() override {
    pickups::FuelController::OnFuelLowEvent.Unsubscribe(
        SimpleAction::Of<&LowListener::Heard>(this));
  }
  void Heard() {}
};

/// Listens to the empty event, as the level failure does.
struct EmptyListener : platform::core::Component {
  int heard = 0;
  void OnEnable() override {
    pickups::FuelController::OnFuelEmptyEvent.Subscribe(
        SimpleAction::Of<&EmptyListener::Heard>(this));
  }
  void OnDisable() override {
    pickups::FuelController::OnFuelEmptyEvent.Unsubscribe(
        SimpleAction::Of<&EmptyListener::Heard>(this));
  }
  void Heard() { heard++; }
};

class FuelTest : public ::testing::Test {
 protected:
  void SetUp() override { level.aeroplane->AddComponent<LowListener>(); }
  TestGame game;
  MiniLevel level{game};
  EventRecorder events;
};

}  // namespace

TEST_F(FuelTest, FullAndIdleUntilTakeOffThenOneHundredSecondsOfFlight) {
  game.Frames(1);
  EXPECT_FLOAT_EQ(level.fuel->fuelAmount(), 1);
  game.Seconds(30);
  EXPECT_FLOAT_EQ(level.fuel->fuelAmount(), 1) << "no burning before take-off";
  level.TakeOff();
  EXPECT_TRUE(level.fuel->IsConsuming());
  game.Seconds(50);
  EXPECT_NEAR(level.fuel->fuelAmount(), 0.5, 0.002);
}

TEST_F(FuelTest, PickupsAddAQuarterWithoutLimitEvenBeforeTakeOff) {
  game.Frames(1);
  for (int i = 0; i < 3; ++i) level.Collect(i);
  EXPECT_FLOAT_EQ(level.fuel->fuelAmount(), 1.75f);
  level.Collect(0);  // a collected sphere does not count again
  EXPECT_FLOAT_EQ(level.fuel->fuelAmount(), 1.75f);
}

TEST_F(FuelTest, LowEventOncePerDescentAndEmptyOnceUntilARevive) {
  level.aeroplane->AddComponent<EmptyListener>();
  auto& listener = *level.aeroplane->GetComponent<EmptyListener>();
  level.TakeOff();
  game.Seconds(74.0);
  EXPECT_EQ(events.Count("OnFuelLowEvent"), 0);
  game.Seconds(2.0);  // below 0.25 at 75 s of burning
  EXPECT_EQ(events.Count("OnFuelLowEvent"), 1);
  level.Collect(0);  // back above 0.25: the warning re-arms
  game.Seconds(30);
  EXPECT_EQ(events.Count("OnFuelLowEvent"), 2);

  game.Seconds(60);
  EXPECT_EQ(listener.heard, 1);
  EXPECT_FALSE(level.fuel->IsConsuming());
  EXPECT_LE(level.fuel->fuelAmount(), 0);
  EXPECT_GT(level.fuel->fuelAmount(), -0.001f) << "stops just below 0";
  game.Seconds(10);
  EXPECT_EQ(listener.heard, 1);

  level.revive->RequestRevive();
  game.Frames(1);
  EXPECT_FLOAT_EQ(level.fuel->fuelAmount(), 0.5f) << "granted at the end of the next frame";
  EXPECT_TRUE(level.fuel->IsConsuming());
  game.Seconds(51);
  EXPECT_EQ(listener.heard, 2) << "empty again after the revive burned down";
}

TEST_F(FuelTest, ThresholdsAreExact) {
  struct Case {
    float reviveAmount;
    bool rearmed;
  };
  // A revive re-arms the warning only strictly above a quarter.
  for (Case c : {Case{0.25f, false}, Case{0.26f, true}}) {
    TestGame g;
    MiniLevel l(g);
    EventRecorder recorder;
    l.aeroplane->AddComponent<LowListener>();
    l.fuel->reviveFuelAmount = c.reviveAmount;
    l.TakeOff();
    g.Seconds(76);
    ASSERT_EQ(recorder.Count("OnFuelLowEvent"), 1);
    l.revive->GrantRevive();
    g.Seconds(1.5);  // burns below a quarter again
    EXPECT_EQ(recorder.Count("OnFuelLowEvent"), c.rearmed ? 2 : 1) << c.reviveAmount;
  }
}

TEST_F(FuelTest, NoBurningWhilePausedAndNothingOnceDisabled) {
  level.TakeOff();
  float before = level.fuel->fuelAmount();
  platform::core::Time::SetTimeScale(0);
  game.Seconds(20);
  EXPECT_FLOAT_EQ(level.fuel->fuelAmount(), before);
  platform::core::Time::SetTimeScale(1);
  level.fuel->SetEnabled(false);
  level.Collect(1);
  game.Seconds(5);
  EXPECT_FLOAT_EQ(level.fuel->fuelAmount(), before);
}

TEST_F(FuelTest, WithoutAnEmptyListenerTheTankKeepsDraining) {
  level.TakeOff();
  game.Seconds(110);
  EXPECT_LT(level.fuel->fuelAmount(), -0.05f);
  EXPECT_TRUE(level.fuel->IsConsuming());
  EXPECT_EQ(events.Count("OnFuelEmptyEvent"), 0);
}
