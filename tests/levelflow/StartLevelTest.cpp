// The level start: the 0/3/5/7 s timeline after Play, the camera glide on scaled time,
// playing on start with zero waits, the set-up warnings, a second Play while the
// sequence runs, and Play reaching a controller of an unloaded scene.
#include <gtest/gtest.h>

#include <ostream>

#include "events/UIEventsPublisher.hpp"
#include "flight/AirplaneUserControl.hpp"
#include "levelflow/PauseController.hpp"
#include "levelflow/StartLevelController.hpp"
#include "pickups/PickupSphere.hpp"
#include "platform/rigs/FollowCameraRig.hpp"
#include "support/TestGame.hpp"

using namespace pw::events;
using namespace pw::levelflow;
using namespace pw::platform::core;
using pw::flight::AirplaneUserControl;
using pw::pickups::PickupSphere;
using pw::platform::math::Vec3;
using pw::platform::rigs::FollowCameraRig;
using pw::test::TestGame;

namespace {

constexpr float TURN_SPEED = 1.2f;
const Vec3 MENU_PIVOT{4, 2, 30};
const Vec3 CHASE_PIVOT{0, 10, -15};  // the controller's default final position

/// Hears Play as the menu's other listeners do, and notes whether the level had already
/// started when it came.
struct PlayWatcher : Component {
  // Set by Build once the controller exists. Heard reads through it, so it has to be filled before
  // the first Play.
  StartLevelController* start = nullptr;
  int plays = 0;
  bool startedBeforePlay = false;
  void OnEnable() override {
    // The event belongs to the whole program, not to one scene, so OnDisable has to take away
    // exactly what was added here: the same method on the same object.
    UIEventsPublisher::OnPlayEvent.Subscribe(
        GameActions::SimpleAction::Of<&PlayWatcher::Heard>(this));
  }
  void OnDisable() override {
    UIEventsPublisher::OnPlayEvent.Unsubscribe(
        GameActions::SimpleAction::Of<&PlayWatcher::Heard>(this));
  }
  void Heard() {
    plays++;
    // Read inside the event itself, since a look after the frame could no longer tell which came
    // first. A later Play overwrites the note.
    startedBeforePlay = start->levelStarted();
  }
};

void ExpectNear(const Vec3& actual, const Vec3& expected, float tolerance, const char* what) {
  EXPECT_NEAR(actual.x, expected.x, tolerance) << what;
  EXPECT_NEAR(actual.y, expected.y, tolerance) << what;
  EXPECT_NEAR(actual.z, expected.z, tolerance) << what;
}

/// What the level scene holds.
struct Options {
  bool playOnStart = false;
  bool pilot = true;
  bool rig = true;
  bool publisher = true;
};

// A test starts with the default level, no frame run yet. One that wants another level calls Build
// again, which points the members at the new scene's objects.
class StartLevelTest : public ::testing::Test {
 protected:
  void SetUp() override { Build(); }

  /// A level as its scene holds it: the rig and the pilot input off, pausing off, the
  /// camera pivot at its menu position. Fields may be changed until the first frame.
  void Build(Options o = {}) {
    Scene& scene = game.NewScene("Level");
    // These three are made only when the options ask for them. Clearing them first keeps a second
    // Build from leaving a pointer to the previous scene's component.
    rig = nullptr;
    pilot = nullptr;
    publisher = nullptr;
    SceneObject* rigObject = nullptr;
    if (o.rig) {
      rigObject = &scene.CreateObject("CameraRig");
      rig = &rigObject->AddComponent<FollowCameraRig>();
      rig->SetTurnSpeed(TURN_SPEED);
      rig->SetEnabled(false);
    }
    pivot = &scene.CreateObject("Pivot", rigObject);
    pivot->GetTransform().SetLocalPosition(MENU_PIVOT);
    SceneObject& aeroplane = scene.CreateObject("Aeroplane");
    if (o.pilot) {
      pilot = &aeroplane.AddComponent<AirplaneUserControl>();
      pilot->SetEnabled(false);
    }
    SceneObject& levelObject = scene.CreateObject("Level");
    watcher = &levelObject.AddComponent<PlayWatcher>();
    start = &levelObject.AddComponent<StartLevelController>();
    start->playOnStart = o.playOnStart;
    menu = &scene.CreateObject("MainMenu");
    start->mainMenu = menu;
    watcher->start = start;
    pause = &levelObject.AddComponent<PauseController>();
    pause->SetEnabled(false);
    if (o.publisher) publisher = &levelObject.AddComponent<UIEventsPublisher>();
  }

  /// Runs frames until the scaled time has reached t.
  void Until(double t) {
    while (Time::ScaledTimeExact() + 1e-9 < t) game.Frames(1);
  }
  /// Starts the controllers, presses Play and returns the scaled time of the press.
  double Play() {
    // The controller subscribes in its first frame, so a Play before that would not reach it. The
    // level needs a publisher.
    game.Frames(1);
    double t = Time::ScaledTimeExact();
    publisher->PublishPlay();
    return t;
  }
  /// Runs until the glide begins and returns its scaled start time.
  double UntilGlideBegins() {
    while (!rig->Enabled()) game.Frames(1);
    // A scaled time on a frame boundary. The loop has no other end than the rig coming on, so call
    // this only with a rig, the sequence begun and time not paused.
    return Time::ScaledTimeExact();
  }
  Vec3 PivotPosition() const { return pivot->GetTransform().LocalPosition(); }

  // Declared before game, so it is constructed first and destroyed last and covers the game's
  // whole life.
  LogCapture log;  // the pilot input complains that this aeroplane has no flight model
  TestGame game;
  FollowCameraRig* rig = nullptr;
  SceneObject* pivot = nullptr;
  AirplaneUserControl* pilot = nullptr;
  StartLevelController* start = nullptr;
  PauseController* pause = nullptr;
  UIEventsPublisher* publisher = nullptr;
  PlayWatcher* watcher = nullptr;
  SceneObject* menu = nullptr;
};

}  // namespace

namespace glm {
// GoogleTest finds PrintTo through the namespace of the argument's type, which is why it stands in
// glm. With it a failed EXPECT_EQ on positions shows the coordinates.
void PrintTo(const vec3& v, std::ostream* os) {
  *os << "(" << v.x << ", " << v.y << ", " << v.z << ")";
}
}  // namespace glm

TEST_F(StartLevelTest, PlayRunsTheSequenceAtZeroThreeFiveAndSevenSeconds) {
  game.Frames(1);
  EXPECT_EQ(rig->TurnSpeed(), 0.0f) << "the turn speed waits at 0 for the glide";
  EXPECT_FALSE(start->levelStarted());
  const double t0 = Time::ScaledTimeExact();
  publisher->PublishPlay();
  EXPECT_TRUE(start->levelStarted()) << "from the moment Play is handled";
  EXPECT_TRUE(pause->Enabled());

  // The state expected at a time after Play, in seconds. Each change is looked at just before and
  // just after it: with frames of 1/60 s, 2.98 stops at frame 179 (2.983 s) and 3.02 at frame 182
  // (3.033 s), either side of the 3 s step at frame 180.
  struct Moment {
    double at;
    bool glide;
    bool pilotOn;
    bool growing;
  };
  const Moment moments[] = {
      {2.98, false, false, false}, {3.02, true, false, false}, {4.98, true, false, false},
      {5.02, true, true, false},   {6.98, true, true, false},  {7.02, true, true, true},
  };
  for (const Moment& m : moments) {
    Until(t0 + m.at);
    EXPECT_EQ(rig->Enabled(), m.glide) << m.at;
    EXPECT_EQ(start->IsTweeningIn(), m.glide) << m.at;
    EXPECT_EQ(menu->ActiveSelf(), !m.glide) << m.at << ": the menu goes as the glide begins";
    EXPECT_EQ(pilot->Enabled(), m.pilotOn) << m.at;
    EXPECT_EQ(PickupSphere::growingEnabled, m.growing) << m.at;
  }
  EXPECT_TRUE(start->levelStarted());
}

TEST_F(StartLevelTest, TheGlideEasesPivotAndTurnSpeedAndLandsExactlyAfterAbout6_72s) {
  Play();
  const double glideStart = UntilGlideBegins();
  for (double at : {1.0, 3.5, 6.0}) {
    Until(glideStart + at);
    // Uses the time really reached, as Until stops on the first frame at or after its goal. At 3.5
    // s x is 0.49 and p = 0.7203 - 0.2353 = 0.485, so the turn speed is 0.582 and the pivot stands
    // near (2.1, 5.9, 8.2).
    const double x = (Time::ScaledTimeExact() - glideStart) * 0.14;
    const float p = static_cast<float>(3 * x * x - 2 * x * x * x);
    EXPECT_NEAR(rig->TurnSpeed(), p * TURN_SPEED, 1e-4) << at;
    ExpectNear(PivotPosition(), MENU_PIVOT + (CHASE_PIVOT - MENU_PIVOT) * p, 1e-3f, "mid-glide");
  }
  // At 6.70 s p is 0.9889, below the cut-off; at 6.75 s, the frame where the next Until stops, the
  // curve would give 0.9913. Past the cut-off the end values are set outright, which is why the
  // exact comparisons below hold.
  Until(glideStart + 6.70);
  EXPECT_TRUE(start->IsTweeningIn()) << "the cut-off at 0.99 comes at about 6.72 s";
  EXPECT_NE(PivotPosition(), CHASE_PIVOT);
  Until(glideStart + 6.74);
  EXPECT_FALSE(start->IsTweeningIn());
  EXPECT_EQ(PivotPosition(), CHASE_PIVOT) << "exactly at the final position";
  EXPECT_EQ(rig->TurnSpeed(), TURN_SPEED) << "the scene's turn speed exactly";
  game.Seconds(2);
  EXPECT_EQ(PivotPosition(), CHASE_PIVOT);
  EXPECT_EQ(rig->TurnSpeed(), TURN_SPEED);
}

TEST_F(StartLevelTest, PausingHoldsTheSequenceAndFreezesTheGlideWhereItIs) {
  const double t0 = Play();
  Until(t0 + 1);
  pause->Pause();
  // One second before the pause and four in it would pass the 3 s wait if real time counted.
  game.Seconds(4);
  EXPECT_FALSE(rig->Enabled()) << "the waits are in scaled time";
  pause->Unpause();

  const double glideStart = UntilGlideBegins();
  EXPECT_NEAR(glideStart - t0, 3, 1e-6);
  Until(glideStart + 2);
  pause->Pause();
  const Vec3 held = PivotPosition();
  const float heldTurn = rig->TurnSpeed();
  // Two seconds in, x is 0.28 and p about 0.19, so the speed is near 0.23. Being above 0 it proves
  // the glide had begun, and the equal values below mean more than two zeros.
  EXPECT_GT(heldTurn, 0.0f);
  game.Seconds(5);
  EXPECT_EQ(PivotPosition(), held);
  EXPECT_EQ(rig->TurnSpeed(), heldTurn);
  EXPECT_TRUE(start->IsTweeningIn());
  pause->Unpause();

  Until(glideStart + 6.70);
  EXPECT_TRUE(start->IsTweeningIn()) << "the glide resumed where it stopped";
  Until(glideStart + 6.74);
  EXPECT_FALSE(start->IsTweeningIn());
  EXPECT_EQ(PivotPosition(), CHASE_PIVOT);
}

TEST_F(StartLevelTest, ASecondPlayWhileTheSequenceRunsIsIgnored) {
  const double t0 = Play();
  Until(t0 + 1);
  // Lands in the first 3 s wait: had it begun the sequence anew, the glide would come at t0 + 4.
  publisher->PublishPlay();
  const double glideStart = UntilGlideBegins();
  EXPECT_NEAR(glideStart - t0, 3, 1e-6);
  Until(t0 + 4);
  publisher->PublishPlay();
  // The direct call has to be turned away as well as the event. Another sequence begun here would
  // start its glide at t0 + 7 and still be gliding at the next check, t0 + 9.74.
  start->StartLevel();
  Until(glideStart + 6.74);
  EXPECT_FALSE(start->IsTweeningIn()) << "the glide was not begun again";
  EXPECT_EQ(PivotPosition(), CHASE_PIVOT);
  Until(t0 + 14);
  EXPECT_FALSE(start->IsTweeningIn()) << "no later sequence begins another glide";
  EXPECT_EQ(start->RunningRoutineCount(), 0);
}

TEST_F(StartLevelTest, PlayOnStartRunsWithZeroWaitsAndRaisesPlayOnceAfterTheSequenceBegan) {
  // The publisher round comes last because the lines after the loop publish through it.
  for (bool withPublisher : {false, true}) {
    SCOPED_TRACE(withPublisher ? "with a publisher" : "without a publisher");
    Build({.playOnStart = true, .publisher = withPublisher});
    game.Frames(1);
    EXPECT_TRUE(start->levelStarted());
    EXPECT_TRUE(pause->Enabled());
    EXPECT_EQ(watcher->plays, withPublisher ? 1 : 0);
    if (withPublisher) {
      EXPECT_TRUE(watcher->startedBeforePlay);
    }
    game.Frames(3);  // each zero wait ends in the next frame
    EXPECT_TRUE(rig->Enabled());
    EXPECT_TRUE(start->IsTweeningIn());
    EXPECT_TRUE(pilot->Enabled());
    EXPECT_TRUE(PickupSphere::growingEnabled);
    EXPECT_EQ(watcher->plays, withPublisher ? 1 : 0);
    // The switch is static and outlives the scene; left on, it would let the second round pass
    // without its sequence turning it on.
    PickupSphere::growingEnabled = false;
  }
  // The glide still takes its 6.72 s; a Play after the sequence does not reach the
  // controller, which never subscribed.
  game.Seconds(7);
  ASSERT_FALSE(start->IsTweeningIn());
  publisher->PublishPlay();
  EXPECT_EQ(watcher->plays, 2);
  EXPECT_FALSE(start->IsTweeningIn());
  EXPECT_EQ(start->RunningRoutineCount(), 0);
}

TEST_F(StartLevelTest, AMissingPilotInputOrRigWarnsOnceAndTheLevelNeverStarts) {
  const char* noPilot =
      "SKYFRAME StartLevelSequence: an AeroplaneUserControl component is missing in the scene";
  const char* noRig = "Can't find ChaseRig component in the scene.";
  struct Case {
    Options options;
    const char* warning;
  };
  const Case cases[] = {
      {{.pilot = false}, noPilot},
      {{.rig = false}, noRig},
      {{.pilot = false, .rig = false}, noPilot},  // the pilot input is looked for first
      {{.playOnStart = true, .rig = false}, noRig},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.warning);
    // The capture spans all cases, so without this the count of 1 would include the warnings of
    // earlier ones.
    log.Clear();
    Build(c.options);
    game.Frames(1);
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, c.warning));
    EXPECT_FALSE(start->Enabled());
    publisher->PublishPlay();
    game.Seconds(8);
    EXPECT_FALSE(start->levelStarted());
    EXPECT_FALSE(pause->Enabled());
    EXPECT_FALSE(PickupSphere::growingEnabled);
    EXPECT_EQ(watcher->plays, 1) << "only the test's own Play";
  }
}

TEST_F(StartLevelTest, APilotInputGoneBeforeTheHandOverEndsTheSequenceWithControlsOff) {
  const double t0 = Play();
  Until(t0 + 4);
  // Falls between the glide at 3 s and the hand-over at 5 s. From here on pilot points to a
  // destroyed component and must not be used.
  game.Scene().Destroy(*pilot);
  log.Clear();
  Until(t0 + 8);
  EXPECT_EQ(log.Count(LogLevel::Error), 1);
  EXPECT_TRUE(
      log.Contains(LogLevel::Error, "Can't find AirplaneUserControl component on the airplane."));
  EXPECT_FALSE(PickupSphere::growingEnabled) << "the spheres never start to grow";
  EXPECT_TRUE(pause->Enabled());
  EXPECT_TRUE(start->IsTweeningIn()) << "the glide goes on";
  EXPECT_EQ(start->RunningRoutineCount(), 0);
}

TEST_F(StartLevelTest, WithoutGrowingOnStartTheProgramWideSwitchIsLeftAsItWas) {
  // Both values are needed: false would catch a controller that turns the switch on, true one that
  // turns it off.
  for (bool before : {false, true}) {
    Build();
    start->enablePickupGrowingOnStart = false;
    PickupSphere::growingEnabled = before;
    const double t0 = Play();
    Until(t0 + 7.1);
    EXPECT_TRUE(pilot->Enabled());
    EXPECT_EQ(PickupSphere::growingEnabled, before);
  }
}

TEST_F(StartLevelTest, PlayAfterASceneLoadStartsOnlyTheNewScenesLevel) {
  game.Frames(1);  // this scene's controller subscribes, and stays subscribed
  // Replaces the scene: start and publisher now belong to the new one, while the event they share
  // with the old controller is the same.
  Build();
  const double t0 = Play();
  EXPECT_TRUE(start->levelStarted());
  EXPECT_EQ(start->RunningRoutineCount(), 1);
  Until(t0 + 3.1);
  EXPECT_TRUE(rig->Enabled());
}
