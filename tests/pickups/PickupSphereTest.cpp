// Pickup spheres: spinning rings, growth up to the size limit, one collection per sphere
// by the aeroplane only, the bloom flash and the shrink, the visuals going a second
// later, the lifetime count in the preferences, and everything held at time scale 0.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <ostream>

#include "pickups/PickupSphere.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/math/Rotation.hpp"
#include "platform/prefs/PreferencesStore.hpp"
#include "platform/render/BloomEffect.hpp"
#include "support/TestGame.hpp"

using namespace pw::platform::core;
using namespace pw::platform::math;
using pw::pickups::PickupSphere;
using pw::platform::audio::AudioClip;
using pw::platform::audio::AudioSource;
using pw::platform::prefs::PreferencesStore;
using pw::platform::render::BloomEffect;
using pw::test::TestGame;

namespace {

// Drives a pickup sphere through simulated frames and trigger contacts, then checks what it
// changed. SetUp builds a level with a bloom effect, a listener and one sphere; a test typically
// runs a frame so the sphere starts, sends it a contact through Enter or Collect, runs more time
// and reads the scales, the bloom, the stored count and the listener. Expected values are worked
// out at 60 frames a second. Spheres share the static growth switch and collection event, and the
// fixture's store and bloom.
constexpr double FRAME = 1.0 / 60.0;
// Has to lie above the 0.5 that the flash sets, because the tests expect the intensity to climb
// from 0.5 back toward this value.
constexpr float BLOOM = 0.8f;

/// Hears the collection event as the fuel and the progress counter do.
struct CollectListener : Component {
  int heard = 0;
  // The event is static and its action holds this listener's address, so OnDisable takes the same
  // method and object off again. Otherwise the event would keep an action for a listener that is
  // gone.
  void OnEnable() override {
    PickupSphere::OnCollectEvent.Subscribe(
        PickupSphere::OnCollectAction::Of<&CollectListener::Heard>(this));
  }
  void OnDisable() override {
    PickupSphere::OnCollectEvent.Unsubscribe(
        PickupSphere::OnCollectAction::Of<&CollectListener::Heard>(this));
  }
  void Heard() { heard++; }
};

/// A sphere as the level prefab builds it: the component on the group's object, with the
/// body and two rings below it.
struct SphereParts {
  PickupSphere* pickup = nullptr;
  SceneObject* body = nullptr;
  SceneObject* ring1 = nullptr;
  SceneObject* ring2 = nullptr;
  Transform& Group() const { return pickup->GetTransform(); }
};

class PickupSphereTest : public ::testing::Test {
 protected:
  void SetUp() override {
    PreferencesStore::SetCurrent(&prefs);
    Scene& scene = game.NewScene("Level");
    bloom = &scene.CreateObject("Camera").AddComponent<BloomEffect>();
    bloom->intensity = BLOOM;
    listener = &scene.CreateObject("Listener").AddComponent<CollectListener>();
    sphere = MakeSphere("Sphere");
  }

  // The body and rings are assigned before the next frame runs, so the component already has them
  // when it starts. A parent places the whole group under another object, which the sound test
  // needs.
  SphereParts MakeSphere(const std::string& name, SceneObject* parent = nullptr) {
    Scene& scene = game.Scene();
    SceneObject& group = scene.CreateObject(name, parent);
    SphereParts s;
    s.pickup = &group.AddComponent<PickupSphere>();
    s.body = &scene.CreateObject("Body", &group);
    s.ring1 = &scene.CreateObject("Ring1", &group);
    s.ring2 = &scene.CreateObject("Ring2", &group);
    s.pickup->sphere = s.body;
    s.pickup->ring1 = s.ring1;
    s.pickup->ring2 = s.ring2;
    return s;
  }
  /// A collider enters the sphere's trigger: `other` is the collider's own object, `body`
  /// that of its rigid body.
  static void Enter(PickupSphere& pickup, SceneObject* other, SceneObject* body) {
    TriggerContact contact;
    contact.other = other;
    contact.otherBody = body;
    // Hands the contact straight to the component, so no physics step or real collider is
    // involved.
    ComponentCalls::TriggerEnter(pickup, contact);
  }
  /// The aeroplane: tagged "Player", with a wing collider on a child part.
  SceneObject& Aeroplane() {
    // Built on first use and then reused, so repeated collections in a test come from the same
    // object. The wing stays untagged: a contact with it can count only through its body.
    if (_aeroplane == nullptr) {
      _aeroplane = &game.Scene().CreateObject("Aeroplane");
      _aeroplane->SetTag("Player");
      _wing = &game.Scene().CreateObject("Wing", _aeroplane);
    }
    return *_aeroplane;
  }
  SceneObject& Wing() {
    Aeroplane();
    return *_wing;
  }
  void Collect(PickupSphere& pickup) { Enter(pickup, &Aeroplane(), &Aeroplane()); }

  // Declared before the game, so it is built first and destroyed after it; SetUp passes its
  // address on as the current store.
  PreferencesStore prefs = PreferencesStore::InMemory();
  TestGame game;
  BloomEffect* bloom = nullptr;
  CollectListener* listener = nullptr;
  SphereParts sphere;

 private:
  SceneObject* _aeroplane = nullptr;
  SceneObject* _wing = nullptr;
};

}  // namespace

namespace glm {
// GoogleTest finds this overload by argument-dependent lookup, which is why it sits in namespace
// glm. A failed comparison then prints coordinates.
void PrintTo(const vec3& v, std::ostream* os) {
  *os << "(" << v.x << ", " << v.y << ", " << v.z << ")";
}
void PrintTo(const quat& q, std::ostream* os) {
  *os << "(w " << q.w << ", " << q.x << ", " << q.y << ", " << q.z << ")";
}
}  // namespace glm

TEST_F(PickupSphereTest, RingsSpinAboutTheirOwnAxesAndGrowthOnlyWhileEnabled) {
  // Starting tilted tells a spin about the ring's own axis from one about its parent's. With the
  // spin multiplied on the right, as in tilt1 * AngleAxis(150, RIGHT), the ring turns about its
  // already tilted x axis.
  const Quat tilt1 = AngleAxis(30, FORWARD);
  const Quat tilt2 = AngleAxis(50, RIGHT);
  sphere.ring1->GetTransform().SetLocalRotation(tilt1);
  sphere.ring2->GetTransform().SetLocalRotation(tilt2);
  // Unequal axes tell adding from multiplying: two seconds of growth must give 1.2, 2.2, 3.2,
  // where a factor of 1.2 would give 1.2, 2.4, 3.6.
  sphere.Group().SetLocalScale({1, 2, 3});
  game.Frames(60);  // 1 s
  EXPECT_LT(Angle(sphere.ring1->GetTransform().LocalRotation(), tilt1 * AngleAxis(150, RIGHT)),
            0.05f)
      << "ring 1: 150 degrees a second about its own x axis";
  EXPECT_LT(Angle(sphere.ring2->GetTransform().LocalRotation(), tilt2 * AngleAxis(150, UP)), 0.05f)
      << "ring 2: about its own y axis";
  EXPECT_EQ(sphere.Group().LocalScale(), Vec3(1, 2, 3)) << "no growth while switched off";

  PickupSphere::growingEnabled = true;
  game.Frames(120);  // 2 s at 0.1 a second, added to each axis
  const Vec3 scale = sphere.Group().LocalScale();
  EXPECT_NEAR(scale.x, 1.2f, 1e-4f);
  EXPECT_NEAR(scale.y, 2.2f, 1e-4f);
  EXPECT_NEAR(scale.z, 3.2f, 1e-4f);
}

TEST_F(PickupSphereTest, GrowthStopsOnceTheScaleReachesTheLimit) {
  // One frame's growth, about 0.00167. From 39.95 the limit of 40 is about 30 frames away, well
  // inside the 120 frames that run.
  const float step = 0.1f / 60;
  // Just below the limit: grows to it and stops within one frame's step. At or above it:
  // never grows, and is not brought down either.
  const float starts[] = {39.95f, 40.0f, 45.0f};
  std::vector<SphereParts> spheres;
  for (float start : starts) {
    spheres.push_back(MakeSphere("Sphere" + std::to_string(spheres.size())));
    // Only x starts near the limit. With y and z at 1, the checks show that reaching 40 on x stops
    // growth on all three axes.
    spheres.back().Group().SetLocalScale({start, 1, 1});
  }
  PickupSphere::growingEnabled = true;
  game.Frames(120);
  for (std::size_t i = 0; i < spheres.size(); ++i) {
    const Vec3 scale = spheres[i].Group().LocalScale();
    if (starts[i] >= 40) {
      EXPECT_EQ(scale, Vec3(starts[i], 1, 1)) << starts[i];
      continue;
    }
    EXPECT_GE(scale.x, 40.0f);
    EXPECT_LT(scale.x, 40.0f + step + 1e-5f);
    EXPECT_NEAR(scale.y - 1, scale.x - starts[i], 1e-4f) << "every axis grows alike";
  }
}

TEST_F(PickupSphereTest, TheAeroplaneCollectsOnceFlashingTheBloomAndCountingTheSphere) {
  // A stored count to begin with shows that a collection adds to the saved value and does not
  // restart at 1.
  prefs.SetInt("Sphere", 41);
  // The sphere has to start before it is collected, since the bloom's intensity at that moment is
  // what it later returns to.
  game.Frames(1);
  Collect(*sphere.pickup);
  EXPECT_EQ(listener->heard, 1);
  EXPECT_EQ(bloom->intensity, 0.5f);
  EXPECT_EQ(prefs.GetInt("Sphere"), 42);

  // The bloom eases back toward its value at start, the sphere shrinks toward nothing.
  float previousBloom = bloom->intensity;
  for (int i = 0; i < 30; ++i) {
    game.Frames(1);
    EXPECT_GT(bloom->intensity, previousBloom);
    EXPECT_LT(bloom->intensity, BLOOM);
    previousBloom = bloom->intensity;
  }
  // Each frame keeps 1 - 5/60 = 11/12 of the remaining distance, so about 0.0735 is left after 30
  // frames. The scale falls from 1 to 0.0735 and the bloom rises to 0.8 - 0.3 * 0.0735, about
  // 0.778.
  const float kept = std::pow(1.0f - 5.0f / 60, 30.0f);
  EXPECT_NEAR(sphere.Group().LocalScale().x, kept, 1e-4f);
  EXPECT_NEAR(bloom->intensity, BLOOM - (BLOOM - 0.5f) * kept, 1e-4f);

  Collect(*sphere.pickup);  // flying through it again
  EXPECT_EQ(listener->heard, 1);
  EXPECT_EQ(prefs.GetInt("Sphere"), 42);
  EXPECT_LT(bloom->intensity, BLOOM) << "no second flash";
}

TEST_F(PickupSphereTest, TheVisualsGoOneScaledSecondAfterTheCollectionAndTheBloomIsReset) {
  game.Frames(1);
  Collect(*sphere.pickup);
  // Together with the 0.1 below, this brackets the one-second delay: still there at 0.95 s, gone
  // by 1.05 s.
  game.Seconds(0.95);
  EXPECT_FALSE(sphere.pickup->IsDestroyed());
  EXPECT_NE(game.Scene().Find("Sphere/Body"), nullptr);
  game.Seconds(0.1);
  EXPECT_TRUE(sphere.pickup->IsDestroyed());
  // Easing alone would have reached only about 0.798 by now, so exact equality shows that the
  // starting value is written back.
  EXPECT_EQ(bloom->intensity, BLOOM) << "exactly the value it had when the sphere started";
  for (const char* part : {"Sphere/Body", "Sphere/Ring1", "Sphere/Ring2"}) {
    EXPECT_EQ(game.Scene().FindByPath(part), nullptr) << part;
  }
  ASSERT_NE(game.Scene().Find("Sphere"), nullptr) << "the group and its trigger stay";
  // A contact that reaches the destroyed component must neither raise the event nor flash the
  // bloom again.
  Collect(*sphere.pickup);
  game.Frames(5);
  EXPECT_EQ(listener->heard, 1);
  EXPECT_EQ(bloom->intensity, BLOOM);
}

TEST_F(PickupSphereTest, GrowingAndShrinkingBothApplyInTheFrameAfterTheCollection) {
  PickupSphere::growingEnabled = true;
  sphere.Group().SetLocalScale({2, 2, 2});
  game.Frames(1);
  const float before = sphere.Group().LocalScale().x;
  Collect(*sphere.pickup);
  game.Frames(1);
  const float dt = static_cast<float>(FRAME);
  // Growth comes first, then the shrink: (2.00167 + 0.00167) * 11/12 is about 1.83639. The other
  // order would give about 1.83653, a difference the tolerance of 1e-5 catches.
  EXPECT_NEAR(sphere.Group().LocalScale().x, (before + 0.1f * dt) * (1 - 5 * dt), 1e-5f);
}

TEST_F(PickupSphereTest, OnlyAColliderOfTheTaggedAeroplaneCollects) {
  SceneObject& bird = game.Scene().CreateObject("Bird");
  SceneObject& runway = game.Scene().CreateObject("Runway");
  runway.SetTag("TakeOffPlatform");
  struct Case {
    const char* what;
    SceneObject* other;
    SceneObject* body;
    bool collects;
  };
  // The tag may sit on the collider's object or on its body's object; either one is enough, as the
  // last two cases show separately.
  const Case cases[] = {
      {"a bird", &bird, &bird, false},
      {"the runway", &runway, &runway, false},
      {"a collider without a body", &bird, nullptr, false},
      {"the aeroplane's own collider", &Aeroplane(), &Aeroplane(), true},
      {"a wing collider of the aeroplane's body", &Wing(), &Aeroplane(), true},
      {"the tagged object with its body elsewhere", &Aeroplane(), &bird, true},
  };
  game.Frames(1);
  int expected = 0;
  for (const Case& c : cases) {
    // A sphere collects once, so each case needs a fresh one. The spheres have different names but
    // count under the one key "Sphere", so the expected number is a running total that ends at 3.
    SphereParts s = MakeSphere(c.what);
    game.Frames(1);
    Enter(*s.pickup, c.other, c.body);
    expected += c.collects ? 1 : 0;
    EXPECT_EQ(s.pickup->IsActivated(), c.collects) << c.what;
    EXPECT_EQ(listener->heard, expected) << c.what;
    EXPECT_EQ(prefs.GetInt("Sphere"), expected) << c.what;
  }
}

TEST_F(PickupSphereTest, WithoutBloomOrSoundACollectionStillCountsShrinksAndGoes) {
  // Removed before the first frame, so the spheres start with no bloom to find.
  game.Scene().Destroy(*bloom);
  SphereParts silent = MakeSphere("Silent");
  game.Frames(1);
  Collect(*silent.pickup);
  EXPECT_EQ(listener->heard, 1);
  EXPECT_EQ(prefs.GetInt("Sphere"), 1) << "absent counts as 0";
  game.Frames(30);
  EXPECT_LT(silent.Group().LocalScale().x, 0.1f);
  game.Seconds(1);
  EXPECT_TRUE(silent.pickup->IsDestroyed());
  EXPECT_EQ(game.Scene().FindByPath("Silent/Body"), nullptr);
}

TEST_F(PickupSphereTest, TheSoundOfTheNearestAncestorWithASourcePlays) {
  auto clip = std::make_shared<AudioClip>(AudioClip{"pickup", 1.0f, "", {}});
  SceneObject& field = game.Scene().CreateObject("Field");
  auto& fieldSound = field.AddComponent<AudioSource>();
  SceneObject& cluster = game.Scene().CreateObject("Cluster", &field);
  auto& clusterSound = cluster.AddComponent<AudioSource>();
  // Both sources hold the same clip, so only their place in the hierarchy decides which one plays.
  fieldSound.clip = clip;
  clusterSound.clip = clip;
  SphereParts inCluster = MakeSphere("InCluster", &cluster);
  game.Frames(1);
  Collect(*inCluster.pickup);
  EXPECT_TRUE(clusterSound.IsPlaying());
  EXPECT_FALSE(fieldSound.IsPlaying());
}

TEST_F(PickupSphereTest, TimeScaleZeroHoldsSpinGrowthShrinkBloomAndTheDestruction) {
  PickupSphere::growingEnabled = true;
  // Two spheres cover the five effects: the idle one spins and grows, while the collected one
  // shrinks, holds the bloom and waits for its destruction.
  SphereParts idle = MakeSphere("Idle");
  game.Frames(1);
  Collect(*sphere.pickup);
  game.Seconds(0.5);
  Time::SetTimeScale(0);
  const Quat ring = idle.ring1->GetTransform().LocalRotation();
  const Vec3 idleScale = idle.Group().LocalScale();
  const Vec3 shrinking = sphere.Group().LocalScale();
  const float flash = bloom->intensity;
  game.Seconds(3);
  EXPECT_EQ(idle.ring1->GetTransform().LocalRotation(), ring);
  EXPECT_EQ(idle.Group().LocalScale(), idleScale);
  EXPECT_EQ(sphere.Group().LocalScale(), shrinking);
  EXPECT_EQ(bloom->intensity, flash);
  EXPECT_FALSE(sphere.pickup->IsDestroyed());
  Time::SetTimeScale(1);
  // Half a second of the delay passed before the stop and the three stopped seconds add nothing,
  // so this reaches 0.95 s and the next step 1.05 s.
  game.Seconds(0.45);
  EXPECT_FALSE(sphere.pickup->IsDestroyed()) << "half a scaled second is still to go";
  game.Seconds(0.1);
  EXPECT_TRUE(sphere.pickup->IsDestroyed());
}
