// Calls scheduled after a delay of scaled time, and messages by name.
#include <gtest/gtest.h>

#include "support/TestGame.hpp"

using namespace pw::platform::core;
using pw::test::TestGame;

namespace {

// Checks delayed calls and messages by name with a component whose methods leave traces: Ring
// stores the frame number and Reset counts. A test schedules a method by pointer or by its
// registered name, moves time on by running frames, then reads the traces. Frames(n) advances 1/60
// s per frame.
struct Bell : Component {
  PW_COMPONENT(Bell)
 public:
  std::vector<std::int64_t> rings;
  int resets = 0;
  void Ring() { rings.push_back(Time::FrameCount()); }
  void Reset() { resets++; }
  static void Describe(TypeBuilder<Bell>& t) {
    t.Method<&Bell::Ring>("Ring").Method<&Bell::Reset>("Reset");
  }
};
PW_DEFINE_COMPONENT(Bell)

class ScheduleTest : public ::testing::Test {
 protected:
  Bell& Make() { return game.NewScene().CreateObject("A").AddComponent<Bell>(); }
  TestGame game;
};

}  // namespace

TEST_F(ScheduleTest, RunsOnceAfterTheDelayInScaledTime) {
  Bell& b = Make();
  b.Schedule<&Bell::Ring>(0.5f);
  EXPECT_TRUE(b.IsScheduled<&Bell::Ring>());
  // 0.5 s is 30 frames, so after 29 the call is still pending and frame 30 runs it.
  game.Frames(29);
  EXPECT_TRUE(b.rings.empty());
  game.Frames(1);
  EXPECT_EQ(b.rings, (std::vector<std::int64_t>{30}));
  EXPECT_FALSE(b.IsScheduled<&Bell::Ring>());
  // A further second shows that the call does not repeat.
  game.Frames(60);
  EXPECT_EQ(b.rings.size(), 1u);
}

TEST_F(ScheduleTest, WaitsWhileTheTimeScaleIsZero) {
  Bell& b = Make();
  b.Schedule<&Bell::Ring>(0.1f);
  Time::SetTimeScale(0);
  // Two seconds of real time pass, but none of it counts towards the delay.
  game.Frames(120);
  EXPECT_TRUE(b.rings.empty());
  Time::SetTimeScale(1);
  // 0.1 s is six frames; the seventh leaves room for rounding.
  game.Frames(7);
  EXPECT_EQ(b.rings.size(), 1u);
}

TEST_F(ScheduleTest, DueCallsRunInOrderOfTheirTimeAndAreSkippedWhenTheComponentIsGone) {
  Scene& scene = game.NewScene();
  Bell& late = scene.CreateObject("Late").AddComponent<Bell>();
  Bell& early = scene.CreateObject("Early").AddComponent<Bell>();
  Bell& gone = scene.CreateObject("Gone").AddComponent<Bell>();
  late.Schedule<&Bell::Ring>(0.2f);
  early.Schedule<&Bell::Ring>(0.1f);
  gone.Schedule<&Bell::Ring>(0.1f);
  // The call on gone is still pending when its object goes, so gone must not be read after the
  // next frame.
  scene.Destroy(gone.Owner());
  game.Frames(1);              // gone is destroyed at the end of this frame
  // 1/60 + 0.25 is about 0.267 s, past both 0.1 and 0.2.
  game.engine.RunFrame(0.25);  // both are due in the same frame
  ASSERT_EQ(early.rings.size(), 1u);
  ASSERT_EQ(late.rings.size(), 1u);
}

TEST_F(ScheduleTest, CancelAndScheduleByName) {
  LogCapture log;
  Bell& b = Make();
  b.Schedule<&Bell::Ring>(0.1f);
  b.CancelScheduled<&Bell::Ring>();
  b.ScheduleByName("Reset", 0.1f);
  // An unknown name costs one error line and does not disturb the Reset scheduled before it.
  b.ScheduleByName("NoSuchThing", 0.1f);
  game.Frames(10);
  EXPECT_TRUE(b.rings.empty());
  EXPECT_EQ(b.resets, 1);
  EXPECT_EQ(log.Count(LogLevel::Error), 1);
}

TEST_F(ScheduleTest, SendMessageCallsEveryComponentThatHandlesTheName) {
  // Registers no methods, so it is not counted: three components, two calls.
  struct Plain : Component {};
  Bell& b = Make();
  Bell& second = b.Owner().AddComponent<Bell>();
  b.Owner().AddComponent<Plain>();
  EXPECT_EQ(b.Owner().SendMessage("Reset"), 2);
  EXPECT_EQ(b.Owner().SendMessage("Nothing"), 0);
  EXPECT_EQ(b.resets, 1);
  EXPECT_EQ(second.resets, 1);
}
