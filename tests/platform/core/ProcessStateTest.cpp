// The process state: slots made on first use, one state per engine, every slot gone
// with its engine (newest first), the spare state while no engine lives, and static
// events that start unsubscribed with each engine.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/ProcessState.hpp"
#include "platform/core/StaticEvent.hpp"
#include "support/TestGame.hpp"

using namespace pw::platform::core;
using pw::test::TestGame;

namespace {

// A plain static and not a slot, because slot destructors write to it while their engine's state
// is going away and the test reads it afterwards. It lasts for the whole process, so a test clears
// it before use.
std::vector<std::string>& Gone() {
  static std::vector<std::string> gone;
  return gone;
}

struct Counter {
  int value = 0;
};

struct Older {
  ~Older() { Gone().push_back("older"); }
};

/// Made after Older; its destructor still reads Older's neighbour slot.
struct Newer {
  // Counter has to be made before Newer for this to reach an existing slot; the test below asks
  // for them in that order.
  ~Newer() {
    Gone().push_back("newer");
    ProcessState::Slot<Counter>().value++;  // an older slot is still there
  }
};

struct Ping : Component {
  int heard = 0;
  void Heard() { heard++; }
};
using PingAction = EventHandler<struct PingTag>;
struct Pinger {
  // The event object is a static that outlives every engine. Its subscriptions must not, which is
  // what the last test checks.
  static inline StaticEvent<PingAction, Pinger> OnPing{"OnPing"};
  static void Raise() { OnPing.Raise(); }
};

}  // namespace

TEST(ProcessStateTest, ASlotIsMadeOnFirstUseAndStaysTheSame) {
  TestGame first;
  Counter& counter = ProcessState::Slot<Counter>();
  EXPECT_EQ(counter.value, 0);
  counter.value = 5;
  EXPECT_EQ(&ProcessState::Slot<Counter>(), &counter) << "the same slot every time";
  // Find only looks and answers null for a slot not yet made, whereas Slot makes it.
  EXPECT_EQ(ProcessState::Active().Find<Older>(), nullptr) << "not made until asked for";
}

TEST(ProcessStateTest, SlotsGoWithTheirEngineNewestFirst) {
  Gone().clear();
  {
    // The inner scope ends the engine, and with it the slots, before the list is read.
    TestGame game;
    ProcessState::Slot<Counter>().value = 1;
    ProcessState::Slot<Older>();
    ProcessState::Slot<Newer>();
  }
  EXPECT_EQ(Gone(), (std::vector<std::string>{"newer", "older"}));
  TestGame next;
  EXPECT_EQ(ProcessState::Slot<Counter>().value, 0) << "the next engine starts afresh";
}

TEST(ProcessStateTest, WithoutAnEngineTheSpareStateHoldsItsValuesAroundEngines) {
  // No engine lives here, so this writes to the spare state.
  ProcessState::Slot<Counter>().value = 7;
  {
    TestGame game;
    EXPECT_EQ(ProcessState::Slot<Counter>().value, 0);
    ProcessState::Slot<Counter>().value = 3;
  }
  // The engine's slot was set to 3 meanwhile; a 3 here would mean the two states shared a slot.
  EXPECT_EQ(ProcessState::Slot<Counter>().value, 7);
  // The spare state outlasts this test, so the value is put back for whatever runs later in the
  // same process.
  ProcessState::Slot<Counter>().value = 0;
}

TEST(ProcessStateTest, ANewEngineStartsWithTheClocksAtZeroAndEveryEventUnsubscribed) {
  {
    TestGame game;
    Ping& ping = game.NewScene().CreateObject("Ping").AddComponent<Ping>();
    Pinger::OnPing.Subscribe(PingAction::Of<&Ping::Heard>(&ping));
    // Both settings are moved off their defaults, and the frames below move the clocks, so the
    // checks on the next engine can tell a reset from values that never changed.
    Time::SetTimeScale(0.5f);
    Time::SetFixedDeltaTime(0.01f);
    game.Frames(30);
    Pinger::Raise();
    EXPECT_EQ(ping.heard, 1);
    // The subscription is deliberately left in place when the engine ends; nothing unsubscribes
    // it.
    EXPECT_EQ(Pinger::OnPing.SubscriptionCount(), 1u);
  }
  TestGame next;
  EXPECT_EQ(Pinger::OnPing.SubscriptionCount(), 0u);
  EXPECT_FALSE(Pinger::OnPing.HasSubscribers());
  EXPECT_EQ(Time::FrameCount(), 0);
  EXPECT_EQ(Time::RealTimeExact(), 0.0);
  EXPECT_EQ(Time::TimeScale(), 1.0f);
  EXPECT_EQ(Time::FixedDeltaTime(), Time::DEFAULT_FIXED_DELTA_TIME);

  Ping& ping = next.NewScene().CreateObject("Ping").AddComponent<Ping>();
  Pinger::OnPing.Subscribe(PingAction::Of<&Ping::Heard>(&ping));
  EXPECT_EQ(Pinger::OnPing.SubscriptionCount(), 1u) << "the old list is dropped, not added to";
  // Had the old subscription survived, this would also call the Ping that went with the first
  // engine.
  Pinger::Raise();
  EXPECT_EQ(ping.heard, 1);
}
