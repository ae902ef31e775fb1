// Hits and crashes graded by impulse, and leaving the level's bounds volumes: what the
// player hears and sees, and where the aeroplane ends up; the bounds count volumes, not the
// aeroplane's colliders.
#include <gtest/gtest.h>

#include "flight/AirplaneTrails.hpp"
#include "flight/CrashController.hpp"
#include "levelflow/LevelBroundsTracker.hpp"
#include "platform/audio/AudioClips.hpp"
#include "platform/audio/AudioLog.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/core/Scene.hpp"
#include "platform/physics/BoxCollider.hpp"
#include "platform/render/BloomEffect.hpp"
#include "platform/render/NoiseAndScratchesEffect.hpp"
#include "platform/rigs/ObjectResetter.hpp"
#include "support/TestGame.hpp"

using namespace pw;
using namespace pw::platform::core;
using platform::audio::AudioLog;
using pw::test::Services;
using pw::test::TestGame;

namespace {

/// An aeroplane object with a sound source, trails, a resetter, the crash handling and
/// the bounds tracker; a camera object with bloom and noise; a runway, a tree, volumes.
class CrashAndBoundsTest : public ::testing::Test {
 protected:
  // Builds and wires all objects before the first frame, so the components start with their
  // references, clips and tags in place. Only after that frame is the aeroplane moved, which
  // leaves the origin as the position a reset returns to.
  void SetUp() override {
    Scene& scene = game.engine.SetScene(std::make_unique<Scene>("Crash", -1));
    camera = &scene.CreateObject("Camera");
    bloom = &camera->AddComponent<platform::render::BloomEffect>();
    bloom->intensity = 0.8f;
    bloom->threshold = 1.0f;
    noise = &camera->AddComponent<platform::render::NoiseAndScratchesEffect>();
    noise->SetEnabled(false);
    plane = &scene.CreateObject("Aeroplane");
    plane->SetTag("Player");
    trailsObject = &scene.CreateObject("Trails", plane);
    plane->AddComponent<platform::audio::AudioSource>();
    plane->AddComponent<flight::AirplaneTrails>().trailsContainer = trailsObject;
    resetter = &plane->AddComponent<platform::rigs::ObjectResetter>();
    crash = &plane->AddComponent<flight::CrashController>();
    crash->crash = platform::audio::AudioClips::Find("hit");  // played for a hit
    crash->hit = platform::audio::AudioClips::Find("crash");  // played for a crash
    bounds = &plane->AddComponent<levelflow::LevelBroundsTracker>();
    bounds->levelBoundsTag = "LevelBounds";
    bounds->resetSound = platform::audio::AudioClips::Find("reset");
    runway = &scene.CreateObject("Runway");
    runway->SetTag("TakeOffPlatform");
    tree = &scene.CreateObject("Tree");
    volumeA = &scene.CreateObject("BoundsA");
    volumeA->SetTag("LevelBounds");
    volumeB = &scene.CreateObject("BoundsB");
    volumeB->SetTag("LevelBounds");
    game.Frames(1);
    plane->GetTransform().SetPosition({50, 20, 300});  // flown away from the start
    // The log is static, so sounds from earlier tests must not count here.
    AudioLog::Clear();
  }
  // Calls the crash handling directly with a handmade contact. No physics is involved, so the
  // impulse is exactly the given number and the thresholds can be tested on their borders.
  void Hit(SceneObject& other, float impulse) {
    Collision c;
    c.other = &other;
    c.otherCollider = &other;
    c.impulse = impulse;
    ComponentCalls::CollisionBegin(*crash, c);
  }
  // Reports a volume contact straight to the bounds tracker. The collider stands for the part of
  // the aeroplane that touches the volume; when it is null, the volume still counts as one.
  void Volume(SceneObject& volume, bool enter, Component* collider = nullptr) {
    TriggerContact contact{&volume, &volume, collider};
    enter ? ComponentCalls::TriggerEnter(*bounds, contact)
          : ComponentCalls::TriggerLeave(*bounds, contact);
  }
  // The comparison is exact, so a reset has to restore the stored start position and not merely
  // come close to it.
  bool AtStart() const { return plane->GetTransform().Position() == platform::math::Vec3{0, 0, 0}; }

  // Owns the scene, and with it the objects and components that the pointers below refer to.
  TestGame game{Services::Platform};
  SceneObject* camera = nullptr;
  SceneObject* plane = nullptr;
  SceneObject* trailsObject = nullptr;
  SceneObject* runway = nullptr;
  SceneObject* tree = nullptr;
  SceneObject* volumeA = nullptr;
  SceneObject* volumeB = nullptr;
  platform::render::BloomEffect* bloom = nullptr;
  platform::render::NoiseAndScratchesEffect* noise = nullptr;
  platform::rigs::ObjectResetter* resetter = nullptr;
  flight::CrashController* crash = nullptr;
  levelflow::LevelBroundsTracker* bounds = nullptr;
};

}  // namespace

TEST_F(CrashAndBoundsTest, ImpulsesAreGradedStrictlyAboveFiveAndTen) {
  struct Case {
    const char* against;
    float impulse;
    int hitSounds;    // the clip in `crash`
    int crashSounds;  // the clip in `hit`
    bool reset;
  };
  // Against the tree, 5 does nothing, 7 and 10 are hits, and 12 sounds as both hit and crash. The
  // runway ignores 7 but still crashes at 12, without the hit sound or the noise. The values 5 and
  // 10 themselves stay in the lower grade.
  const Case cases[] = {
      {"Tree", 5.0f, 0, 0, false}, {"Tree", 7.0f, 1, 0, false},   {"Tree", 10.0f, 1, 0, false},
      {"Tree", 12.0f, 1, 1, true}, {"Runway", 7.0f, 0, 0, false}, {"Runway", 12.0f, 0, 1, true},
  };
  for (const Case& c : cases) {
    // A crash in the previous row has moved the aeroplane to the start and hidden the trails, so
    // both are put back first.
    plane->GetTransform().SetPosition({50, 20, 300});
    trailsObject->SetActive(true);
    AudioLog::Clear();
    // The resetter's count carries on from row to row, so each row checks only the increase.
    int resetsBefore = resetter->ResetCount();
    Hit(std::string(c.against) == "Tree" ? *tree : *runway, c.impulse);
    EXPECT_EQ(AudioLog::Count("hit"), c.hitSounds) << c.against << " " << c.impulse;
    EXPECT_EQ(AudioLog::Count("crash"), c.crashSounds) << c.against << " " << c.impulse;
    EXPECT_EQ(noise->Enabled(), c.hitSounds > 0) << "the camera noise comes with a hit only";
    EXPECT_EQ(trailsObject->ActiveSelf(), !c.reset);
    // The two waits bracket the delay of 0.4 s: no reset at 0.35 s, but one by 0.45 s.
    game.Seconds(0.35);
    EXPECT_EQ(resetter->ResetCount(), resetsBefore);
    game.Seconds(0.1);
    EXPECT_EQ(resetter->ResetCount(), resetsBefore + (c.reset ? 1 : 0)) << "0.4 s after a crash";
    EXPECT_EQ(AtStart(), c.reset);
    // By now 1.45 s have passed, so the noise of a hit has switched off again and does not carry
    // over into the next row.
    game.Seconds(1);
    EXPECT_FALSE(noise->Enabled());
  }
}

TEST_F(CrashAndBoundsTest, TwoHitsHalfASecondApartEachTurnTheNoiseOffASecondLater) {
  Hit(*tree, 7);
  game.Seconds(0.5);
  Hit(*tree, 7);
  // This is 1.05 s after the first hit but only 0.55 s after the second. The noise is already off,
  // so a new hit does not extend the time of the earlier one.
  game.Seconds(0.55);
  EXPECT_FALSE(noise->Enabled()) << "off a second after the first hit";
  // The second hit's own switch-off, due at 1.5 s, has passed as well and changes nothing.
  game.Seconds(0.5);
  EXPECT_FALSE(noise->Enabled());
}

TEST_F(CrashAndBoundsTest, LeavingTheLastOfOverlappingVolumesAbandonsAndFlaresTheBloom) {
  Volume(*volumeA, true);
  Volume(*volumeB, true);
  // Leaving an object without the bounds tag must not lower the count, which stays at two.
  Volume(*tree, false);  // not a bounds volume
  EXPECT_EQ(bounds->SensorsCount(), 2);
  Volume(*volumeA, false);
  game.Frames(1);
  EXPECT_EQ(AudioLog::Count("reset"), 0) << "still inside the other volume";
  Volume(*volumeB, false);
  // No frame has run since the exit, so the sound and the hiding of the trails happen within the
  // call itself.
  EXPECT_EQ(AudioLog::Count("reset"), 1);
  EXPECT_FALSE(trailsObject->ActiveSelf());
  game.Seconds(0.5);
  EXPECT_GT(bloom->intensity, 1.2f) << "flaring toward 2.5";
  EXPECT_LT(bloom->threshold, 0.6f);
  EXPECT_FALSE(AtStart());
  // That makes 1.7 s in total, past the flare of about 1.5 s after which the reset comes.
  game.Seconds(1.2);
  EXPECT_TRUE(AtStart()) << "reset after the flare, about 1.5 s";
  game.Seconds(1.0);
  // These are the values from SetUp; the flare must end exactly on them and not shift the camera's
  // look.
  EXPECT_FLOAT_EQ(bloom->intensity, 0.8f) << "settled back";
  EXPECT_FLOAT_EQ(bloom->threshold, 1.0f);
}

TEST_F(CrashAndBoundsTest, WithoutBloomTheResetComesAtOnceAndWithoutResetterTheAeroplaneStays) {
  // With the effect gone there is no flare to wait for, so two frames are enough for the reset.
  game.Scene().Destroy(*bloom);
  game.Frames(1);
  Volume(*volumeA, false);  // the count never rose: every exit abandons
  game.Frames(2);
  EXPECT_TRUE(AtStart());
  EXPECT_EQ(AudioLog::Count("reset"), 1);

  game.Scene().Destroy(*resetter);
  game.Frames(1);
  // Any place other than the origin will do; AtStart() staying false then shows that nothing moved
  // the aeroplane.
  plane->GetTransform().SetPosition({5, 5, 5});
  Volume(*volumeA, false);
  game.Seconds(1);
  EXPECT_FALSE(AtStart());
  // The log was not cleared in between, so this is the sound from the first exit plus one more:
  // the sound does not depend on a resetter.
  EXPECT_EQ(AudioLog::Count("reset"), 2);
}

TEST_F(CrashAndBoundsTest, CountsVolumesNotTheAeroplanesColliders) {
  std::vector<Component*> parts;
  for (const char* name : {"Body", "Wings", "Tail", "Fin"}) {
    parts.push_back(
        &game.Scene().CreateObject(name, plane).AddComponent<platform::physics::BoxCollider>());
  }
  // Four entries into the same volume raise the count once; the tracker keeps the parts of one
  // volume together.
  for (Component* part : parts) Volume(*volumeA, true, part);
  EXPECT_EQ(bounds->SensorsCount(), 1) << "four colliders in one volume";
  for (Component* part : parts) Volume(*volumeB, true, part);
  EXPECT_EQ(bounds->SensorsCount(), 2);
  for (Component* part : parts) Volume(*volumeA, false, part);
  // All four parts have left the first volume but are still inside the second, so one volume
  // remains and nothing is abandoned.
  EXPECT_EQ(bounds->SensorsCount(), 1);
  EXPECT_EQ(AudioLog::Count("reset"), 0);

  // A collider switched off inside the last volume holds it no more: when the others
  // leave, the level is abandoned.
  parts[0]->SetEnabled(false);
  // No exit is reported for the disabled part, so the tracker has to discount it by itself.
  Volume(*volumeB, false, parts[1]);
  Volume(*volumeB, false, parts[2]);
  // The fourth part is still enabled and inside, which is enough to hold the volume.
  EXPECT_EQ(AudioLog::Count("reset"), 0);
  // The last enabled part leaves. Only the disabled one never reported an exit, and it must not
  // keep the count at one.
  Volume(*volumeB, false, parts[3]);
  EXPECT_EQ(bounds->SensorsCount(), 0);
  EXPECT_EQ(AudioLog::Count("reset"), 1);
}
