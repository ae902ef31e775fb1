// The game's static events: subscription order and counts, changes during a raise,
// distinct handler types, stale subscriptions after scene loads, and Play.
#include <gtest/gtest.h>

#include <thread>

#include "events/GameActions.hpp"
#include "events/Tags.hpp"
#include "events/UIEventsPublisher.hpp"
#include "platform/core/StaticEvent.hpp"
#include "support/TestGame.hpp"

using namespace pw::platform::core;
using pw::events::GameActions;
using pw::events::UIEventsPublisher;
using pw::test::TestGame;
using SimpleAction = GameActions::SimpleAction;

namespace {

// This type is declared but never defined; it only serves as the template argument that makes
// OtherAction a different type from SimpleAction.
struct OtherTag;
using OtherAction = EventHandler<OtherTag>;

/// Owns two test events, one of another handler type.
struct Publisher {
  // Being static, both events outlive each test and keep their entries between tests, so whatever
  // a test subscribes must be removed again before the next one runs.
  static inline StaticEvent<SimpleAction, Publisher> OnTestEvent{"OnTestEvent"};
  static inline StaticEvent<OtherAction, Publisher> OnOtherEvent{"OnOtherEvent"};
  static void Raise() { OnTestEvent.Raise(); }
  static void RaiseOther() { OnOtherEvent.Raise(); }
};

// All listeners write to this one list, so it shows the order of calls across instances and not
// just how often each one ran. It lasts for the whole process, which is why SetUp clears it.
std::vector<std::string>& Heard() {
  static std::vector<std::string> heard;
  return heard;
}

struct Listener : Component {
  std::string name;
  Listener* toSubscribe = nullptr;
  bool unsubscribeSelf = false;
  // The name is recorded before the event is changed, so a listener that removes itself is still
  // heard in that raise. As long as toSubscribe is set, every call adds another entry for it.
  virtual void Handle() {
    Heard().push_back(name);
    if (unsubscribeSelf)
      Publisher::OnTestEvent.Unsubscribe(SimpleAction::Of<&Listener::Handle>(this));
    if (toSubscribe != nullptr)
      Publisher::OnTestEvent.Subscribe(SimpleAction::Of<&Listener::Handle>(toSubscribe));
  }
  void Other() { Heard().push_back(name + "-other"); }
  // Each call builds a new handler value. Unsubscribing with one still finds the earlier entry,
  // because handlers match by instance and method.
  SimpleAction Action() { return SimpleAction::Of<&Listener::Handle>(this); }
};

// The override does not call the base method, so unsubscribeSelf and toSubscribe have no effect on
// this type.
struct LoudListener : Listener {
  void Handle() override { Heard().push_back(name + "-override"); }
};

class GameEventsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Heard().clear();
    scene = &game.NewScene();
  }
  void TearDown() override {
    // Leave the process-wide events clean for the next test.
    for (auto* l : made) {
      // One call removes one entry, so the loop covers a listener that is subscribed up to four
      // times; surplus calls change nothing. A test must not leave more entries than that for one
      // listener.
      for (int i = 0; i < 4; ++i) Publisher::OnTestEvent.Unsubscribe(l->Action());
    }
  }
  // Registers the listener for the cleanup in TearDown. Listeners created in another way have to
  // be added to the list by hand.
  Listener& Make(const std::string& name) {
    auto& l = scene->CreateObject(name).AddComponent<Listener>();
    l.name = name;
    made.push_back(&l);
    return l;
  }
  // These pointers do not own the listeners. One that a test destroys must be taken out, since
  // TearDown calls Action() through each of them.
  std::vector<Listener*> made;
  TestGame game;
  Scene* scene = nullptr;
};

}  // namespace

static_assert(!std::is_same_v<SimpleAction, OtherAction>, "handler types are distinct");
// Testing constructibility rules out explicit conversions as well as implicit ones.
static_assert(!std::is_constructible_v<OtherAction, SimpleAction>, "and do not convert");

TEST_F(GameEventsTest, RaisingWithoutSubscribersDoesNothing) {
  Publisher::Raise();
  EXPECT_TRUE(Heard().empty());
  // A count of zero also shows that earlier tests in the same process left no live entries behind.
  EXPECT_EQ(Publisher::OnTestEvent.SubscriptionCount(), 0u);
}

TEST_F(GameEventsTest, HandlersRunInSubscriptionOrderAndATwiceSubscribedOneRunsTwice) {
  Listener& a = Make("a");
  Listener& b = Make("b");
  Publisher::OnTestEvent.Subscribe(a.Action());
  Publisher::OnTestEvent.Subscribe(b.Action());
  Publisher::OnTestEvent.Subscribe(a.Action());
  Publisher::Raise();
  EXPECT_EQ(Heard(), (std::vector<std::string>{"a", "b", "a"}));

  Heard().clear();
  // The list goes from a, b, a to a, b. Removing the first match instead would leave b, a and fail
  // the order check below.
  Publisher::OnTestEvent.Unsubscribe(a.Action());  // removes the last entry of a
  Publisher::Raise();
  EXPECT_EQ(Heard(), (std::vector<std::string>{"a", "b"}));
}

TEST_F(GameEventsTest, UnsubscribingWhatWasNeverSubscribedChangesNothing) {
  Listener& a = Make("a");
  Listener& b = Make("b");
  Publisher::OnTestEvent.Subscribe(a.Action());
  Publisher::OnTestEvent.Unsubscribe(b.Action());
  Publisher::OnTestEvent.Unsubscribe(
      SimpleAction::Of<&Listener::Other>(&a));  // same instance, other operation
  EXPECT_EQ(Publisher::OnTestEvent.SubscriptionCount(), 1u);
  Publisher::Raise();
  EXPECT_EQ(Heard(), (std::vector<std::string>{"a"}));
}

// The first raise works through a and b although a leaves and c joins meanwhile. Afterwards the
// list holds b and c, which is what the second raise calls.
TEST_F(GameEventsTest, ChangesDuringARaiseApplyFromTheNextRaiseOn) {
  Listener& a = Make("a");
  Listener& b = Make("b");
  Listener& c = Make("c");
  a.unsubscribeSelf = true;
  b.toSubscribe = &c;
  Publisher::OnTestEvent.Subscribe(a.Action());
  Publisher::OnTestEvent.Subscribe(b.Action());
  Publisher::Raise();
  EXPECT_EQ(Heard(), (std::vector<std::string>{"a", "b"})) << "a still ran; c not yet";
  Heard().clear();
  // Otherwise b would subscribe c once more during the second raise.
  b.toSubscribe = nullptr;
  Publisher::Raise();
  EXPECT_EQ(Heard(), (std::vector<std::string>{"b", "c"}));
}

TEST_F(GameEventsTest, TheInstancesOwnOverrideRunsAndEachEventKeepsItsOwnHandlerType) {
  auto& loud = scene->CreateObject("loud").AddComponent<LoudListener>();
  loud.name = "loud";
  made.push_back(&loud);
  // The handler names the base method, yet the call is dispatched virtually and reaches the
  // override.
  Publisher::OnTestEvent.Subscribe(SimpleAction::Of<&Listener::Handle>(&loud));
  Publisher::OnOtherEvent.Subscribe(OtherAction::Of<&Listener::Other>(&loud));
  Publisher::Raise();
  Publisher::RaiseOther();
  EXPECT_EQ(Heard(), (std::vector<std::string>{"loud-override", "loud-other"}));
  // TearDown only cleans OnTestEvent, so this entry has to be removed here.
  Publisher::OnOtherEvent.Unsubscribe(OtherAction::Of<&Listener::Other>(&loud));
}

TEST_F(GameEventsTest, ADestroyedSubscriberIsNeverCalledAndItsEntryIsDroppedOnTheNextChange) {
  Listener& gone = Make("gone");
  Listener& stays = Make("stays");
  Publisher::OnTestEvent.Subscribe(gone.Action());
  scene->Destroy(gone.Owner());
  game.Frames(1);
  // The destroyed listener was made first and so sits at the front; left in the list, TearDown
  // would use a dangling pointer.
  made.erase(made.begin());
  Publisher::Raise();
  EXPECT_TRUE(Heard().empty());
  Publisher::OnTestEvent.Subscribe(stays.Action());
  // The stale entry and the new one would make two; a count of one shows that subscribing dropped
  // the stale entry.
  EXPECT_EQ(Publisher::OnTestEvent.SubscriptionCount(), 1u);
}

TEST_F(GameEventsTest, SubscribeAndUnsubscribeFromManyThreadsLoseNothing) {
  std::vector<Listener*> listeners;
  // All listeners are created before any thread starts, so the threads share only the event and
  // not the scene.
  for (int i = 0; i < 8; ++i) listeners.push_back(&Make("t" + std::to_string(i)));
  std::vector<std::thread> threads;
  for (Listener* l : listeners) {
    threads.emplace_back([l] {
      for (int i = 0; i < 300; ++i) Publisher::OnTestEvent.Subscribe(l->Action());
      // Each thread leaves 300 - 299 = 1 entry, so eight threads leave 8. A lost subscription
      // would lower the total and a lost removal would raise it.
      for (int i = 0; i < 299; ++i) Publisher::OnTestEvent.Unsubscribe(l->Action());
    });
  }
  for (auto& t : threads) t.join();
  EXPECT_EQ(Publisher::OnTestEvent.SubscriptionCount(), listeners.size());
}

namespace {
/// Subscribes to Play when it starts and never unsubscribes, as the level start and the
/// menu fade-out do.
struct PlayListener : Component {
  // Shared by all instances, so a call to a listener from an earlier scene would show up in the
  // count too.
  static inline int calls = 0;
  void OnStart() override {
    UIEventsPublisher::OnPlayEvent.Subscribe(SimpleAction::Of<&PlayListener::HandlePlay>(this));
  }
  void HandlePlay() { calls++; }
};
}  // namespace

TEST_F(GameEventsTest, AThousandSceneLoadsLeaveOnlyTheCurrentScenesPlaySubscriptions) {
  PlayListener::calls = 0;
  for (int load = 0; load < 1000; ++load) {
    Scene& s = game.NewScene("Level");
    s.CreateObject("Start").AddComponent<PlayListener>();
    s.CreateObject("Menu").AddComponent<PlayListener>();
    s.CreateObject("Publisher").AddComponent<UIEventsPublisher>();
    game.Frames(1);
    // Each scene adds two entries, so four allows for those of the current scene plus two stale
    // ones. Checking in every round stops the test at the first sign of growth.
    ASSERT_LE(UIEventsPublisher::OnPlayEvent.SubscriptionCount(), 4u);
  }
  EXPECT_EQ(UIEventsPublisher::OnPlayEvent.SubscriptionCount(), 2u)
      << "stale entries of earlier scenes are dropped";
  game.Scene().FindFirst<UIEventsPublisher>()->PublishPlay();
  EXPECT_EQ(PlayListener::calls, 2) << "only the current scene's handlers ran";

  game.NewScene("Empty");  // nobody listens now
  // This publisher belongs to no scene object; it raises the same static event, which must now
  // reach none of the earlier handlers.
  UIEventsPublisher publisher;
  publisher.PublishPlay();
  EXPECT_EQ(PlayListener::calls, 2);
}

// The string contents are compared, not the pointers. The crash tests tag their objects with these
// same two literals, so a changed constant would no longer match them.
TEST(TagsTest, NamesOfThePlayerAndTheRunway) {
  EXPECT_STREQ(pw::events::Tags::Player, "Player");
  EXPECT_STREQ(pw::events::Tags::TakeOffPlatform, "TakeOffPlatform");
}
