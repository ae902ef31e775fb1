// Bird flocks: birds spawned around their master, the three flocking rules with the master
// as the extra neighbour, the cases the rules leave open (nothing found, a neighbour on the
// very spot), the noisy speed, and a collected sphere widening the neighbourhood.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "effects/BoidMaster.hpp"
#include "effects/BoidUnit.hpp"
#include "pickups/PickupSphere.hpp"
#include "platform/core/Scene.hpp"
#include "platform/math/Random.hpp"
#include "platform/math/Rotation.hpp"
#include "platform/physics/Physics.hpp"
#include "platform/physics/SphereCollider.hpp"
#include "platform/render/MeshRenderer.hpp"
#include "support/TestGame.hpp"

using namespace pw::effects;
using namespace pw::platform::core;
using namespace pw::platform::math;
using pw::platform::physics::Physics;
using pw::test::Services;
using pw::test::TestGame;

namespace {

/// The bird prefab's layer, and the search mask that holds it.
constexpr int BIRD_LAYER = 8;
// A mask has one bit for each layer, so layer 8 is 1 << 8 = 256. Passing the plain 8 as a mask
// would search layer 3 instead.
constexpr int BIRD_LAYERS = 1 << BIRD_LAYER;

// Catches the NaN or infinity that comes from normalising a zero vector or dividing by a zero
// distance.
bool Finite(const Vec3& v) {
  return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// Compares axis by axis, so the distance between the points may exceed the tolerance slightly. A
// tolerance of 0 asks for exact equality.
void ExpectNear(const Vec3& actual, const Vec3& expected, float tolerance = 1e-4f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

class FlockTest : public ::testing::Test {
 protected:
  // The body runs after the member initialisers, so the game and the scene are already built and
  // cannot use up random numbers. Each test starts from the same sequence.
  FlockTest() { Random::Seed(11); }

  /// A master of the bird prefab at a position, facing yaw degrees about up, that spawns
  /// count birds when it starts.
  BoidMaster& Master(const Vec3& at, float yaw = 0, int count = 0, SceneObject* parent = nullptr) {
    SceneObject& o = scene.CreateObject("Flock", parent);
    o.GetTransform().SetPositionAndRotation(at, FromEulerDegrees({0, yaw, 0}));
    // The fields may be set after the component is added because the master spawns its birds when
    // it starts, in the next frame, and not here.
    auto& master = o.AddComponent<BoidMaster>();
    master.boidTemplate = "Bird";
    master.spawnCount = count;
    // Despite its name this field holds a mask, not a layer number.
    master.searchLayer = BIRD_LAYERS;
    return master;
  }
  // There is no null check, so pass just objects known to carry a BoidUnit.
  static BoidUnit& Unit(SceneObject* bird) { return *bird->GetComponent<BoidUnit>(); }
  static Vec3 At(const Component& c) { return c.GetTransform().Position(); }
  // Searches the scene on each call. Pointers from an earlier result are not updated when birds
  // are destroyed, so call it again after that.
  std::vector<BoidUnit*> Birds() const {
    std::vector<BoidUnit*> birds;
    scene.FindAll(birds);
    return birds;
  }

  TestGame game{Services::Platform};
  // Declared after game because the initialiser uses its engine. The engine takes over the scene,
  // and this reference is valid as long as the engine keeps it.
  Scene& scene = game.engine.SetScene(std::make_unique<Scene>("Flock", -1));
};

}  // namespace

TEST_F(FlockTest, TwoBirdsFiveApartPushEachOtherAwayByHalfAndAverageWithTheMaster) {
  BoidMaster& master = Master({0, 20, 30}, 90);  // heading +x
  // The birds differ by (3, 0, 4), which is 5 long: half of the default neighbourhood of 10.
  const Vec3 a{10, 20, 30}, b{13, 20, 34};
  BoidUnit& first = Unit(master.Spawn(a));
  BoidUnit& second = Unit(master.Spawn(b));

  const BoidUnit::Steering s1 = first.Sense();
  const BoidUnit::Steering s2 = second.Sense();
  EXPECT_EQ(s1.found, 2) << "the bird's own collider counts";
  // The push is the unit direction times 1 - 5/10. Since (a - b) is 5 long, that is (a - b) / 5 *
  // 0.5 = (a - b) * 0.1, or (-0.3, 0, -0.4).
  ExpectNear(s1.separation, (a - b) * 0.1f);  // length 0.5, away from the other
  ExpectNear(s2.separation, (b - a) * 0.1f);
  // The master stands in for the bird itself: the means are over it and the other bird.
  const Vec3 masterAt = At(master);
  ExpectNear(s1.alignment, (RIGHT + second.GetTransform().Forward()) / 2.0f);
  // The mean of (0, 20, 30) and (13, 20, 34) is (6.5, 20, 32), so the first bird is drawn along
  // (-3.5, 0, 2), scaled to length 1. Its own position is not part of the mean.
  ExpectNear(s1.cohesionDirection, Normalized((masterAt + b) / 2.0f - a));
  ExpectNear(s2.alignment, (RIGHT + first.GetTransform().Forward()) / 2.0f);
  ExpectNear(s2.cohesionDirection, Normalized((masterAt + a) / 2.0f - b));
}

TEST_F(FlockTest, SeparationRunsFromOneWhenTouchingToNothingAtTheNeighbourhoodEdge) {
  struct Case {
    const char* what;
    Vec3 other;
    float neighborDistance;
    float length;
  };
  const Vec3 p{1, 2, 3};
  // The expected length is 1 - distance / neighbourhood, never below 0: 2.5 apart in a
  // neighbourhood of 10 gives 0.75. Two birds on one spot have no direction between them, and a
  // neighbourhood of 0 cannot be divided by, so both give no push.
  const Case cases[] = {
      {"5 apart", p + Vec3{0, 3, -4}, 10, 0.5f},
      {"2.5 apart", p + Vec3{2.5f, 0, 0}, 10, 0.75f},
      {"almost touching", p + Vec3{0, 0, 1e-3f}, 10, 1.0f},
      {"at the edge", p + Vec3{0, -10, 0}, 10, 0},
      {"beyond", p + Vec3{15, 0, 0}, 10, 0},
      {"on the very spot", p, 10, 0},
      {"no neighbourhood", p + Vec3{5, 0, 0}, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Vec3 push = BoidUnit::Separation(p, c.other, c.neighborDistance);
    ASSERT_TRUE(Finite(push));
    EXPECT_NEAR(Magnitude(push), c.length, 1e-3f);
    // A zero push has no direction to compare. Otherwise it must point from the other bird towards
    // this one.
    if (c.length > 0) {
      EXPECT_NEAR(Dot(Normalized(push), Normalized(p - c.other)), 1, 1e-5f);
    }
  }
  // A distance far below a float's resolution of positions still gives a unit push.
  const Vec3 tiny = BoidUnit::Separation(VEC3_ZERO, {1e-20f, 0, 0}, 10);
  // The square of 1e-20 is 1e-40, below the smallest normal float, so a length taken from plain
  // float squares could lose its precision or vanish and leave no usable direction.
  ASSERT_TRUE(Finite(tiny));
  EXPECT_NEAR(Magnitude(tiny), 1, 1e-4f);
}

TEST_F(FlockTest, ALoneBirdTurnsBackTowardsTheMasterAlongItsHeading) {
  BoidMaster& master = Master({0, 50, 0}, 90);  // heading +x
  master.rotationCoefficient = 5;
  const Vec3 p{0, 50, -30};
  BoidUnit& bird = Unit(master.Spawn(p));
  const BoidUnit::Steering s = bird.Sense();
  // The bird finds just its own collider, and the master takes that place. Alignment is then the
  // master's heading and cohesion points straight at the master, 30 ahead along +z.
  EXPECT_EQ(s.found, 1);
  ExpectNear(s.separation, VEC3_ZERO, 0);
  ExpectNear(s.alignment, RIGHT);
  ExpectNear(s.cohesionDirection, FORWARD);
  const Vec3 wantedForward = Normalized(RIGHT + FORWARD);

  // Each frame covers the share 1 - e^(-k dt) of the turn; the bird then steps forward.
  struct Case {
    float dt;
    float share;
  };
  // With a coefficient of 5, 0.1 s covers 1 - e^-0.5, about 39% of the turn, and 0.02 s about 10%.
  // A frame of no length must change nothing.
  const Case cases[] = {{0.1f, 1 - std::exp(-0.5f)}, {0.02f, 1 - std::exp(-0.1f)}, {0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.dt);
    const Quat start = FromEulerDegrees({30, -60, 10});
    // Fly changes the bird, so each case puts it back to the same place and rotation.
    bird.GetTransform().SetPositionAndRotation(p, start);
    const Quat wanted = FromToRotation(FORWARD, wantedForward);
    // A noise of 0.5 gives exactly the mean speed, which keeps the step length easy to predict.
    bird.Fly(c.dt, 0.5f);
    const Quat now = bird.GetTransform().Rotation();
    EXPECT_NEAR(Angle(start, now), c.share * Angle(start, wanted), 0.05f);
    // The angle already turned and the angle left add up to the whole, which holds just on the
    // shortest arc between the two rotations.
    EXPECT_NEAR(Angle(now, wanted), (1 - c.share) * Angle(start, wanted), 0.05f);
    // The step follows the rotation after the turn, so turning has to come before moving.
    ExpectNear(At(bird), p + Forward(now) * (master.speed * c.dt));
  }
  master.rotationCoefficient = 1000;  // all the way in one frame
  // Here the exponent is 1000 * 0.1 = 100, and e^-100 is too small to matter, so the whole turn is
  // made.
  bird.Fly(0.1f, 0.5f);
  ExpectNear(bird.GetTransform().Forward(), wantedForward);
}

TEST_F(FlockTest, ABirdThatFindsNoColliderAtAllSteersAsALoneBird) {
  struct Case {
    const char* what;
    int searchLayer;
    float neighborDistance;
    bool queriesHitTriggers;
  };
  // Three ways to an empty result: a mask without the birds' layer, queries that skip the birds'
  // trigger colliders, and a negative search radius.
  const Case cases[] = {
      {"search layers without the bird's", 1 << 3, 10, true},
      {"queries skip triggers", BIRD_LAYERS, 10, false},
      {"negative neighbourhood", BIRD_LAYERS, -1, true},
  };
  float x = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Birds of earlier cases stay in the scene, so each flock gets its own place, far outside a
    // neighbourhood of 10.
    x += 1000;  // flocks far apart
    BoidMaster& master = Master({x, 50, 0}, 90);
    master.searchLayer = c.searchLayer;
    master.neighborDistance = c.neighborDistance;
    master.rotationCoefficient = 1000;
    BoidUnit& bird = Unit(master.Spawn({x, 50, -30}));
    Unit(master.Spawn({x, 50, -31}));  // a neighbour it does not see either
    // This setting is shared by all physics queries. Both Sense and Fly run under it, and it is
    // put back before the checks.
    Physics::queriesHitTriggers = c.queriesHitTriggers;
    const BoidUnit::Steering s = bird.Sense();
    bird.Fly(0.1f, 0.5f);
    Physics::queriesHitTriggers = true;

    // Not even the bird's own collider is found, so dividing the means by this count would divide
    // by zero. The steering must still equal that of a lone bird.
    EXPECT_EQ(s.found, 0);
    ExpectNear(s.separation, VEC3_ZERO, 0);
    ExpectNear(s.alignment, RIGHT);
    ExpectNear(s.cohesionDirection, FORWARD);
    ExpectNear(bird.GetTransform().Forward(), Normalized(RIGHT + FORWARD));
    // The step is 1 long: a speed of 10 over 0.1 s at a noise of 0.5.
    ExpectNear(At(bird), Vec3{x, 50, -30} + Normalized(RIGHT + FORWARD));
  }
}

TEST_F(FlockTest, BirdsOnTheSameSpotGetNoPushFromEachOtherAndStillFlyApart) {
  BoidMaster& master = Master({0, 50, 0});
  const Vec3 spot{20, 50, 20};
  BoidUnit& first = Unit(master.Spawn(spot));
  BoidUnit& second = Unit(master.Spawn(spot));
  for (BoidUnit* bird : {&first, &second}) {
    const BoidUnit::Steering s = bird->Sense();
    EXPECT_EQ(s.found, 2);
    EXPECT_EQ(s.separation, VEC3_ZERO);
    EXPECT_TRUE(Finite(s.alignment));
    EXPECT_TRUE(Finite(s.cohesionDirection));
  }
  game.Seconds(2);
  for (BoidUnit* bird : {&first, &second}) {
    EXPECT_TRUE(Finite(At(*bird)));
    const Quat r = bird->GetTransform().Rotation();
    // A rotation must keep unit length; small errors from turning it frame after frame must not
    // build up.
    EXPECT_NEAR(Dot(r, r), 1, 1e-4f);
  }
  EXPECT_GT(Distance(At(first), At(second)), 1) << "their own headings part them";
}

TEST_F(FlockTest, NoiseSetsTheSpeedBetweenStandingStillAndTwiceTheMeanSpeed) {
  BoidMaster& master = Master({0, 50, 0});
  BoidUnit& bird = Unit(master.Spawn({0, 50, -30}));
  struct Case {
    float noise;
    float variation;
    float speed;  // times master.speed
  };
  // The speed factor is 1 + (2 * noise - 1) * variation. A noise of 0.25 at full variation gives 1
  // - 0.5 = 0.5, and with no variation the noise has no effect.
  const Case cases[] = {{0, 1, 0}, {0.5f, 1, 1},    {1, 1, 2},
                        {0, 0, 1}, {1, 0.5f, 1.5f}, {0.25f, 1, 0.5f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "noise " << c.noise << ", variation " << c.variation);
    master.speedVariation = c.variation;
    const Vec3 before = At(bird);
    bird.Fly(0.1f, c.noise);
    EXPECT_NEAR(Distance(before, At(bird)), c.speed * master.speed * 0.1f, 1e-4f);
  }

  // In play the noise is read every frame and keeps within those bounds.
  master.speedVariation = 1;
  float slowest = 1e9f, fastest = 0;
  for (int i = 0; i < 120; ++i) {
    const Vec3 before = At(bird);
    game.Frames(1);
    // Frames are 1/60 s long, so the distance covered in one frame times 60 is the speed.
    const float v = Distance(before, At(bird)) * 60.0f;
    slowest = std::min(slowest, v);
    fastest = std::max(fastest, v);
  }
  EXPECT_GE(slowest, 0);
  EXPECT_LE(fastest, 2 * master.speed + 1e-3f);
  EXPECT_GT(fastest - slowest, 0.5f) << "the speed varies from frame to frame";
}

TEST_F(FlockTest, SpawnedBirdsAreSiblingsOfTheMasterInsideItsBallAndTurnedAQuarterTowardsRandom) {
  SceneObject& level = scene.CreateObject("Level");
  // The parent is shifted by 100, more than the spawn radius of 30, so mixing up local and world
  // positions would put birds outside the ball and fail the distance check.
  level.GetTransform().SetPosition({100, 0, 0});
  struct Case {
    const char* what;
    SceneObject* parent;
  };
  const Case cases[] = {{"master at the root", nullptr}, {"master under a parent", &level}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    BoidMaster& master = Master({-40, 60, 25}, 40, 0, c.parent);
    master.spawnRadius = 30;
    const Transform& anchor = master.GetTransform();
    for (int i = 0; i < 200; ++i) {
      // Without a position, Spawn picks a random one in the ball, so many birds are tried to cover
      // the random draws.
      SceneObject* bird = master.Spawn();
      ASSERT_NE(bird, nullptr);
      EXPECT_EQ(bird->Parent(), c.parent);
      EXPECT_EQ(Unit(bird).master.Get(), &master);
      EXPECT_LE(Distance(bird->GetTransform().Position(), anchor.Position()), 30 + 1e-3f);
      // A quarter of the way to a random rotation is at most a quarter of a half turn.
      EXPECT_LE(Angle(anchor.Rotation(), bird->GetTransform().Rotation()), 45.01f);
    }
  }
}

TEST_F(FlockTest, TheMasterSpawnsItsCountOfPrefabBirdsAndTheFlockCirclesNearIt) {
  BoidMaster& master = Master({0, 80, 0}, 0, 25);
  EXPECT_TRUE(Birds().empty()) << "birds come when the master starts";
  game.Frames(1);
  const std::vector<BoidUnit*> birds = Birds();
  ASSERT_EQ(birds.size(), 25u);
  for (BoidUnit* bird : birds) {
    const SceneObject& o = bird->Owner();
    EXPECT_EQ(bird->master.Get(), &master);
    EXPECT_EQ(o.Layer(), BIRD_LAYER);
    auto* collider = o.GetComponent<pw::platform::physics::SphereCollider>();
    ASSERT_NE(collider, nullptr);
    EXPECT_TRUE(collider->isTrigger) << "birds never push the aeroplane";
    ASSERT_NE(o.GetComponent<pw::platform::render::MeshRenderer>(), nullptr);
    EXPECT_EQ(o.GetComponent<pw::platform::render::MeshRenderer>()->mesh.name, "bird");
  }
  // Spread over a ball of radius 100, the birds gather round the master within some 15 s
  // and then keep circling it.
  game.Seconds(20);
  float farthest = 0;
  for (int second = 0; second < 40; ++second) {
    game.Seconds(1);
    // The largest distance over all birds and all 40 samples is kept, so a single bird that strays
    // at one of these moments fails the test.
    for (BoidUnit* bird : birds) {
      ASSERT_TRUE(Finite(At(*bird)));
      farthest = std::max(farthest, Distance(At(*bird), At(master)));
    }
  }
  // Half of the spawn radius of 100: no bird may be 50 or more from the master.
  EXPECT_LT(farthest, 0.5f * master.spawnRadius);
}

TEST_F(FlockTest, ACollectedSphereUnderTheFlockLetsEveryBirdSeeTheWholeFlock) {
  BoidMaster& master = Master({0, 80, 0}, 0, 10);
  // The sphere is a child of the master's object, which is how this pickup is tied to the flock it
  // changes.
  SceneObject& sphere = scene.CreateObject("Sphere", &master.Owner());
  sphere.AddComponent<pw::platform::physics::SphereCollider>().isTrigger = true;
  auto& pickup = sphere.AddComponent<pw::pickups::PickupSphere>();
  SceneObject& rock = scene.CreateObject("Rock");
  SceneObject& plane = scene.CreateObject("Aeroplane");
  plane.SetTag("Player");
  game.Frames(1);
  BoidUnit& bird = *Birds().front();
  // Birds scattered over a ball of radius 100 are mostly more than 10 apart, so before the pickup
  // one bird must not see all ten.
  EXPECT_LT(bird.Sense().found, 10);

  TriggerContact contact;
  contact.other = contact.otherBody = &rock;
  // The contact is handed to the pickup directly, without moving bodies. The untagged rock comes
  // first, while the distance is still unchanged.
  ComponentCalls::TriggerEnter(pickup, contact);
  EXPECT_FLOAT_EQ(master.neighborDistance, 10) << "only the aeroplane collects";
  contact.other = contact.otherBody = &plane;
  ComponentCalls::TriggerEnter(pickup, contact);
  EXPECT_FLOAT_EQ(master.neighborDistance, 250);
  // Two points in that ball are at most 200 apart, so 250 reaches each bird from wherever this one
  // is.
  EXPECT_EQ(bird.Sense().found, 10) << "a ball of radius 100 lies within 250 of each bird";
}

TEST_F(FlockTest, SceneFilesSetEveryField) {
  BoidMaster& master = Master({0, 0, 0});
  SceneObject& o = scene.CreateObject("Bird");
  BoidUnit& unit = o.AddComponent<BoidUnit>();
  // Whole numbers such as 12 and 2 are given to float fields on purpose of the check: a scene file
  // may leave out the decimal point.
  const nlohmann::json masterFields = {
      {"boidTemplate", "Crow"},   {"spawnCount", 3},      {"spawnRadius", 40.5},
      {"neighborDistance", 12},   {"speed", 7.5},         {"speedVariation", 0.25},
      {"rotationCoefficient", 2}, {"searchLayer", 1 << 9}};
  // A reference is written as the name of the object that carries the component, here the one made
  // by Master.
  const nlohmann::json unitFields = {{"master", "Flock"}};
  FieldReader reader(scene, nullptr);
  auto read = [&](Component& c, const nlohmann::json& fields) {
    // The counts must match, so a field added to either component fails here until it is listed
    // above. A failed ASSERT leaves just this lambda, not the test.
    ASSERT_EQ(c.Type()->fields.size(), fields.size());
    for (const auto& [name, value] : fields.items()) {
      const FieldInfo* field = c.Type()->FindField(name);
      ASSERT_NE(field, nullptr) << name;
      auto set = field->read(c, value, reader);
      EXPECT_TRUE(set.ok()) << name << ": " << set.Error();
    }
  };
  read(master, masterFields);
  read(unit, unitFields);
  // References are resolved after all fields are read, because the object they name may not exist
  // yet while its user is being read.
  for (auto& deferred : reader.DeferredList()) {
    auto resolved = deferred.resolve();
    EXPECT_TRUE(resolved.ok()) << deferred.where << ": " << resolved.Error();
  }
  EXPECT_EQ(master.boidTemplate, "Crow");
  EXPECT_EQ(master.spawnCount, 3);
  EXPECT_FLOAT_EQ(master.spawnRadius, 40.5f);
  EXPECT_FLOAT_EQ(master.neighborDistance, 12);
  EXPECT_FLOAT_EQ(master.speed, 7.5f);
  EXPECT_FLOAT_EQ(master.speedVariation, 0.25f);
  EXPECT_FLOAT_EQ(master.rotationCoefficient, 2);
  EXPECT_EQ(master.searchLayer, 1 << 9);
  EXPECT_EQ(unit.master.Get(), &master);
}

TEST_F(FlockTest, BirdsOfADestroyedMasterStayWhereTheyAre) {
  BoidMaster& master = Master({0, 50, 0}, 0, 3);
  // The first frame starts the master and spawns the birds, so they have a frame of flight before
  // it goes.
  game.Frames(2);
  BoidUnit& bird = *Birds().front();
  // The birds are siblings of the master and not its children, so destroying its object leaves
  // them in the scene with a master that is gone.
  scene.Destroy(master.Owner());
  game.Frames(1);
  // The position is taken after the frame in which the master goes, so any last movement in that
  // frame does not count.
  const Vec3 left = At(bird);
  game.Frames(10);
  EXPECT_EQ(At(bird), left);
}

TEST_F(FlockTest, TheBirdsGridFindsTheNeighboursASearchOfEveryBirdFinds) {
  // Two flocks side by side, their birds in tight knots and spread out, on the bird layer
  // and off it: the grid must find each bird's neighbours exactly as looking at every bird
  // does, also after birds flew on within the frame and after birds went.
  BoidMaster& master = Master({0, 50, 0});
  BoidMaster& other = Master({30, 50, 0});
  master.neighborDistance = 6;
  other.neighborDistance = 2.5f;
  for (int i = 0; i < 120; ++i) {
    // Every third bird joins the other flock: 40 against 80. The flocks overlap, and the search
    // goes by layer, so birds of both count as neighbours.
    BoidMaster& m = i % 3 == 0 ? other : master;
    // The remainders by 4 and 5 give 20 knots, from 0 to 27 along x and 0 to 16 along z. Even
    // birds stay within 3 of their knot, odd ones within 25.
    const Vec3 knot{static_cast<float>(i % 4) * 9.0f, 50, static_cast<float>(i % 5) * 4.0f};
    const float spread = i % 2 == 0 ? 3.0f : 25.0f;
    SceneObject* bird = m.Spawn(knot + Random::InsideUnitSphere() * spread);
    ASSERT_NE(bird, nullptr);
    if (i % 17 == 0) bird->SetLayer(3);  // off the searched layers
  }
  // A search finds a collider as soon as the two balls touch, so the reach is the neighbourhood
  // plus the bird's radius in world size: its collider radius times its scale.
  const float birdRadius = [&] {
    const SceneObject& bird = Birds().front()->Owner();
    return bird.GetComponent<pw::platform::physics::SphereCollider>()->radius *
           bird.GetTransform().LossyScale().x;
  }();

  auto expectLikeEveryBird = [&](const char* when) {
    SCOPED_TRACE(when);
    const std::vector<BoidUnit*> birds = Birds();
    for (BoidUnit* bird : birds) {
      const BoidMaster& flock = *bird->master;
      const Vec3 p = At(*bird);
      // A bird moved off the searched layers does not find its own collider, so its count starts
      // at 0.
      int found = bird->Owner().Layer() == BIRD_LAYER ? 1 : 0;  // its own collider
      Vec3 separation{0, 0, 0};
      for (const BoidUnit* neighbour : birds) {
        if (neighbour == bird || neighbour->Owner().Layer() != BIRD_LAYER) continue;
        const Vec3 at = At(*neighbour);
        if (Distance(at, p) > flock.neighborDistance + birdRadius) continue;
        found++;
        // A neighbour between the neighbourhood distance and the extra collider radius is counted
        // but adds no push, as Separation is zero there.
        separation += BoidUnit::Separation(p, at, flock.neighborDistance);
      }
      const BoidUnit::Steering s = bird->Sense();
      ASSERT_EQ(s.found, found) << "bird at " << p.x << " " << p.y << " " << p.z;
      // The looser tolerance allows for rounding when the pushes are added up in a different
      // order.
      ExpectNear(s.separation, separation, 1e-3f);
    }
  };
  expectLikeEveryBird("spawned");
  // The birds move one after another with no frame in between, so a grid filled before the moves
  // and not updated would give wrong neighbours.
  for (BoidUnit* bird : Birds()) bird->Fly(0.25f, Random::Value());
  expectLikeEveryBird("flown on within the frame");
  game.Frames(5);
  expectLikeEveryBird("some frames later");
  const std::vector<BoidUnit*> birds = Birds();
  // Every fourth of the 120 birds goes, 30 in all. The pointers in this list are not used again;
  // the check fetches a new one.
  for (std::size_t i = 0; i < birds.size(); i += 4) scene.Destroy(birds[i]->Owner());
  game.Frames(1);
  expectLikeEveryBird("a quarter gone");
}
