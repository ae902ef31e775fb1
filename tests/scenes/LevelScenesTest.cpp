// The game's scenes as the player meets them: the boot screen hands over to a level, each
// level has its runway, aeroplane, route, menu and HUD, the route can be flown on the
// fuel, and the terrain generator grows the same ground every time.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <string>
#include <vector>

#include "audio/ButtonSound.hpp"
#include "flight/AirplaneUserControl.hpp"
#include "levelflow/LevelBroundsTracker.hpp"
#include "levelflow/StartLevelController.hpp"
#include "levelflow/TerrainGenerator.hpp"
#include "pickups/FuelController.hpp"
#include "pickups/GameProgressTracker.hpp"
#include "pickups/PickupSphere.hpp"
#include "platform/core/Scene.hpp"
#include "platform/physics/BoxCollider.hpp"
#include "platform/physics/HeightfieldCollider.hpp"
#include "platform/physics/Physics.hpp"
#include "platform/render/MeshRenderer.hpp"
#include "platform/render/WaterSurface.hpp"
#include "platform/rigs/FollowCameraRig.hpp"
#include "platform/rigs/ObjectResetter.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/PointerRouter.hpp"
#include "platform/ui/RectTransform.hpp"
#include "support/EventRecorder.hpp"
#include "support/Levels.hpp"
#include "support/TestGame.hpp"

using namespace pw;
using namespace pw::platform::core;
using levelflow::TerrainGenerator;
using platform::math::Vec3;
using platform::physics::BoxCollider;
using platform::physics::Physics;
using platform::physics::RaycastHit;
using pw::test::EventRecorder;
using pw::test::Services;
using pw::test::TestGame;

namespace {

// Checks the levels as data and as running scenes: the terrain generator is exercised with fields
// set by hand, then each level is loaded and its runway, spheres, fuel and menus are measured, and
// finally the boot and completed screens are run. The helpers below find objects by name, tag or
// route order, and the pointers they return belong to the scene. Ray and overlap checks depend on
// a process-wide trigger switch, which SolidQueries holds off for the length of a scope. Scenes
// get a few frames after loading before their objects are judged.
const char* const STYLES[] = {"meadow", "canyon", "islands"};

/// Any object of the scene with this name, active or not.
SceneObject* Named(const Scene& scene, const std::string& name) {
  // Goes through the whole object list because Scene::Find does not return hidden objects, as the
  // checks on PausePanel and FailMenu rely on. With repeated names the first one wins.
  for (const auto& o : scene.Objects()) {
    if (o->Name() == name) return o.get();
  }
  return nullptr;
}

std::vector<SceneObject*> Tagged(const Scene& scene, const std::string& tag) {
  std::vector<SceneObject*> out;
  for (const auto& o : scene.Objects()) {
    if (o->CompareTag(tag)) out.push_back(o.get());
  }
  return out;
}

/// The spheres in route order (by name: Sphere01, Sphere02, ...).
std::vector<pickups::PickupSphere*> Route(const Scene& scene) {
  std::vector<pickups::PickupSphere*> spheres;
  scene.FindAll(spheres);
  // Sorting by text matches the route only while the numbers are padded to equal length: Sphere02
  // comes before Sphere10, but Sphere2 would come after it.
  std::sort(spheres.begin(), spheres.end(),
            [](auto* a, auto* b) { return a->Owner().Name() < b->Owner().Name(); });
  return spheres;
}

/// World-aligned box of a collider on an unturned object.
bool InsideBox(const BoxCollider& box, const Vec3& p, float margin) {
  // Adds the box's offset as it stands, so the result holds only for objects that are neither
  // turned nor scaled.
  const Vec3 c = box.GetTransform().Position() + box.center;
  for (int i = 0; i < 3; ++i) {
    // The margin is taken off each side: a box 200 wide with a margin of 40 accepts points up to
    // 60 from its centre.
    if (std::fabs(p[i] - c[i]) > box.size[i] * 0.5f - margin) return false;
  }
  return true;
}

// One box has to hold the point with the whole margin to itself. A point near the seam of two
// adjoining boxes is refused, even though it is well inside the two together.
bool InsideBounds(const Scene& scene, const Vec3& p, float margin) {
  for (SceneObject* o : Tagged(scene, "LevelBounds")) {
    auto* box = o->GetComponent<BoxCollider>();
    if (box != nullptr && InsideBox(*box, p, margin)) return true;
  }
  return false;
}

/// Physics queries that see solid things only (not bounds, spheres or birds).
class SolidQueries {
 public:
  SolidQueries() { Physics::queriesHitTriggers = false; }
  // Sets the switch to true instead of restoring an earlier value, so two of these must not
  // overlap: the end of the inner one would let triggers back into the outer one's queries.
  ~SolidQueries() { Physics::queriesHitTriggers = true; }
  // A copy would switch triggers on again at its own end, while the first object still needs them
  // off.
  SolidQueries(const SolidQueries&) = delete;
  SolidQueries& operator=(const SolidQueries&) = delete;
};

// Common settings for the generator tests: a strip at height 24, centred on x 0 and z 90, reaching
// 130 to each end and 40 to each side, in a ground of 2048 by 2048. The flatness test relies on
// these numbers, so change them together.
void SetStripFields(TerrainGenerator& t, const char* style) {
  t.style = style;
  t.seed = 7;
  t.size = {2048, 180, 2048};
  t.flattenAround = {0, 24, 90};
  t.flattenRadius = 40;
  t.flattenLength = 260;
  t.flattenBlend = 90;
  t.waterLevel = 20;
}

}  // namespace

// --- the terrain generator ------------------------------------------------------------------

TEST(TerrainGenerator, TheSameSeedGrowsTheSameGroundAndAnotherSeedOther) {
  // From this corner the ground spans x -1024 to 1024 and z -400 to 1648, which puts the strip
  // inside it.
  const Vec3 corner{-1024, 0, -400};
  for (const char* style : STYLES) {
    // The first two have equal fields but are separate objects, so equal heights must come from
    // the fields alone. The third differs only in its seed.
    TerrainGenerator a, b, c;
    SetStripFields(a, style);
    SetStripFields(b, style);
    SetStripFields(c, style);
    c.seed = 8;
    const std::vector<float> first = a.BuildHeights(corner);
    EXPECT_EQ(first, b.BuildHeights(corner)) << style;
    const std::vector<float> other = c.BuildHeights(corner);
    ASSERT_EQ(other.size(), first.size());
    int differ = 0;
    for (std::size_t i = 0; i < first.size(); ++i) differ += std::fabs(first[i] - other[i]) > 1e-3f;
    // The strip has the same height for both seeds, so not every point can move. Of the 129 * 129
    // = 16641 points, more than 8320 must change by over a millimetre.
    EXPECT_GT(differ, static_cast<int>(first.size()) / 2) << style << ": the seed moves the noise";
  }
}

TEST(TerrainGenerator, TheRunwayStripIsFlatAtItsHeightAndTheGroundReturnsAroundIt) {
  TestGame game{Services::Platform};
  ASSERT_TRUE(game.Load("FlightTest"));
  SceneObject& object = game.Scene().CreateObject("Terrain");
  object.GetTransform().SetPosition({-1024, 0, -400});
  // One component is regenerated for all three styles, so Generate must fully replace the previous
  // style's ground.
  auto& terrain = object.AddComponent<TerrainGenerator>();
  for (const char* style : STYLES) {
    SetStripFields(terrain, style);
    terrain.Generate();
    // A cell is 16 m: the runway's 12 m half-width and 100 m half-length lie well inside.
    for (float x = -14; x <= 14; x += 3.5f) {
      // Samples z from -25 to 205, which stays 15 short of each end of the strip. Many points fall
      // between grid points, so the interpolated surface is checked as well.
      for (float z = 90 - 115; z <= 90 + 115; z += 11.5f) {
        ASSERT_NEAR(terrain.HeightAt(x, z), 24.0f, 1e-3f) << style << " at " << x << ", " << z;
      }
    }
    float spread = 0;
    for (float z = -400; z < 1600; z += 50) {
      // At x 600 the samples are far beyond the flattened zone, which ends at a radius of 40 plus
      // a blend of 90, or 130 from the centre line.
      spread = std::max(spread, std::fabs(terrain.HeightAt(600, z) - 24.0f));
    }
    EXPECT_GT(spread, 10.0f) << style << ": away from the strip the ground has its own shape";
  }
  auto* collider = object.GetComponent<platform::physics::HeightfieldCollider>();
  ASSERT_NE(collider, nullptr) << "added when the object had none";
  // The loop ended with the islands style, so the collider must hold that ground and not one from
  // an earlier pass.
  EXPECT_EQ(collider->heights, terrain.Heights());
  // A width of 2048 in cells of 16 makes 128 cells, which need 129 points.
  EXPECT_EQ(collider->columns, 129);
}

TEST(TerrainGenerator, HeightsStayFiniteForOddFields) {
  struct Case {
    const char* what;
    // A plain function pointer, so the cases can only use lambdas that capture nothing. Each one
    // alters a generator that already has the strip settings.
    void (*set)(TerrainGenerator&);
    std::size_t count;
  };
  const Case cases[] = {
      {"defaults", [](TerrainGenerator&) {}, 129u * 129u},
      {"a grid below two points",
       [](TerrainGenerator& t) {
         // Both counts are raised to the minimum of two, so 1 by -3 becomes a grid of 2 * 2 = 4
         // heights.
         t.columns = 1;
         t.rows = -3;
       },
       4},
      {"no height scale", [](TerrainGenerator& t) { t.size.y = 0; }, 129u * 129u},
      {"a ground of no extent",
       [](TerrainGenerator& t) {
         // The grid spacing becomes 0 / 128 = 0 and all points share one position, so dividing by
         // the spacing would give infinities or NaN.
         t.size = {0, 180, 0};
       },
       129u * 129u},
      {"no blend around the strip", [](TerrainGenerator& t) { t.flattenBlend = 0; }, 129u * 129u},
      {"the lowest seed", [](TerrainGenerator& t) { t.seed = INT_MIN; }, 129u * 129u},
      {"a strip wider than the ground",
       [](TerrainGenerator& t) {
         // Both reach far past the 2048 ground, so the whole grid lies inside the flattened area.
         t.flattenLength = 1e6f;
         t.flattenRadius = 1e5f;
       },
       129u * 129u},
  };
  for (const char* style : STYLES) {
    for (const Case& c : cases) {
      // Built anew for each pairing of style and case, so the odd fields of one case do not carry
      // over to the next.
      TerrainGenerator t;
      SetStripFields(t, style);
      c.set(t);
      const std::vector<float> heights = t.BuildHeights({-1024, 0, -400});
      ASSERT_EQ(heights.size(), c.count) << style << ", " << c.what;
      for (float h : heights) ASSERT_TRUE(std::isfinite(h)) << style << ", " << c.what;
    }
  }
}

TEST(TerrainGenerator, AnUnknownStyleGrowsAMeadowWithAWarning) {
  LogCapture log;
  TerrainGenerator meadow, odd;
  SetStripFields(meadow, "meadow");
  SetStripFields(odd, "glacier");
  EXPECT_EQ(odd.BuildHeights({0, 0, 0}), meadow.BuildHeights({0, 0, 0}));
  // Exactly one warning for two builds: the known style must stay silent and the unknown one must
  // not repeat itself.
  EXPECT_EQ(log.Count(LogLevel::Warning), 1);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "glacier"));
}

TEST(TerrainGenerator, HeightAtIsTheSurfaceTheAeroplaneHits) {
  // The canyon's walls are the steepest ground of the game.
  TestGame game{Services::Platform};
  ASSERT_TRUE(game.Load("Level2"));
  game.Frames(2);
  auto* terrain = game.Scene().FindFirst<TerrainGenerator>();
  ASSERT_NE(terrain, nullptr);
  SolidQueries solid;
  int checked = 0;
  // The steps of 37.3 and 41.7 are not multiples of a 16 m cell, so the samples land at different
  // places within the cells, where the interpolation has to agree with the collider's triangles.
  for (float x = -1000; x < 1000; x += 37.3f) {
    for (float z = -380; z < 2140; z += 41.7f) {
      RaycastHit hit;
      // Each ray starts at 600, which has to be above the highest ground. A miss is fatal, so this
      // also shows that the ground has no holes in the sampled area.
      ASSERT_TRUE(Physics::Raycast({x, 600, z}, {0, -1, 0}, hit)) << x << ", " << z;
      if (hit.object.Get() != &terrain->Owner()) continue;  // an obstacle stands there
      ASSERT_NEAR(hit.point.y, terrain->HeightAt(x, z), 0.05f) << x << ", " << z;
      checked++;
    }
  }
  // The grid has 54 * 61 = 3294 samples. The minimum keeps the test from passing when obstacles
  // have hidden most of the ground.
  EXPECT_GT(checked, 2500);
}

// --- the scenes -----------------------------------------------------------------------------

/// The cases every level must pass, each run once for each level.
class LevelScene : public pw::test::LevelTest {};
PW_TEST_EACH_LEVEL(LevelScene);

TEST(LevelScenes, EverySceneOfTheBuildRunsWithoutWarningsOrErrors) {
  std::vector<std::string> names;
  {
    // This game is only needed for the list of names. The block ends it before the loop starts a
    // new game for each scene.
    TestGame game{Services::Platform};
    for (int i = 0; i < game.engine.Builds().Count(); ++i) {
      names.push_back(game.engine.Builds().NameAt(i));
    }
  }
  ASSERT_GE(names.size(), 8u);
  // The order is a rule for other tests too: they take build indices 1 to 3 to be the levels.
  const char* const first[] = {"Boot", "Level1", "Level2", "Level3", "GameCompletedScreen"};
  for (int i = 0; i < 5; ++i) EXPECT_EQ(names[i], first[i]) << "build index " << i;
  for (const std::string& name : names) {
    // Declared before the game, so it records messages from start-up on and is still there while
    // the game shuts down.
    LogCapture log;
    TestGame game{Services::Platform};
    ASSERT_TRUE(game.Load(name)) << name;
    // Long enough for Boot to hand over to a level, so the change of scene has to be quiet as
    // well.
    game.Seconds(4);
    for (const auto& line : log.Lines()) {
      EXPECT_EQ(line.level, LogLevel::Info) << name << ": " << line.message;
    }
  }
}

TEST_P(LevelScene, HasItsRunwayAeroplaneControlsAndBounds) {
  ASSERT_TRUE(game.Load(Level()));
  game.Frames(3);
  Scene& scene = game.Scene();

  auto* pilot = scene.FindFirst<flight::AirplaneUserControl>();
  ASSERT_NE(pilot, nullptr);
  EXPECT_FALSE(pilot->Enabled()) << "the menu shows first";
  SceneObject& aeroplane = pilot->Owner();
  const Vec3 start = aeroplane.GetTransform().Position();
  auto* tracker = aeroplane.GetComponent<levelflow::LevelBroundsTracker>();
  ASSERT_NE(tracker, nullptr);
  // A count of zero would mean that the aeroplane is outside all the bounds before it has moved.
  EXPECT_GE(tracker->SensorsCount(), 1) << "the aeroplane starts inside the bounds";
  EXPECT_FALSE(scene.FindFirst<platform::rigs::FollowCameraRig>()->Enabled());

  // The aeroplane stands on the runway, and the ground under the runway is flat just
  // below its top, so the wheels roll on the runway.
  std::vector<SceneObject*> runways = Tagged(scene, "TakeOffPlatform");
  ASSERT_EQ(runways.size(), 1u);
  auto* runway = runways[0]->GetComponent<BoxCollider>();
  ASSERT_NE(runway, nullptr);
  const Vec3 r = runway->GetTransform().Position();
  // Half the height above the object's position is the top only while the box has no centre
  // offset.
  const float top = r.y + runway->size.y * 0.5f;
  EXPECT_LT(std::fabs(start.x - r.x), runway->size.x * 0.5f);
  EXPECT_LT(std::fabs(start.z - r.z), runway->size.z * 0.5f);
  // The aeroplane's origin must be 0.45 to 0.85 above the runway's top.
  EXPECT_NEAR(start.y - top, 0.65f, 0.2f);
  auto* terrain = scene.FindFirst<TerrainGenerator>();
  ASSERT_NE(terrain, nullptr);
  // Three lines across and nine steps along give 27 samples, with the runway's edges and corners
  // among them.
  for (float dx : {-1.0f, 0.0f, 1.0f}) {
    for (float dz = -1; dz <= 1; dz += 0.25f) {
      const float h =
          terrain->HeightAt(r.x + dx * runway->size.x * 0.5f, r.z + dz * runway->size.z * 0.5f);
      // With a top at 24, the ground must be above 23.5 and no higher than 24: higher would come
      // through the runway, and lower would leave a step at its edge.
      EXPECT_LE(h, top);
      EXPECT_GT(h, top - 0.5f);
    }
  }

  // 12 to 30 spheres, all counted by the level's progress.
  std::vector<pickups::PickupSphere*> spheres = Route(scene);
  EXPECT_GE(spheres.size(), 12u);
  EXPECT_LE(spheres.size(), 30u);
  EXPECT_EQ(scene.FindFirst<pickups::GameProgressTracker>()->Total(),
            static_cast<int>(spheres.size()));

  // Every control the player presses is a button with a place on the screen, a picture
  // to hit and something to do, and it clicks.
  for (const char* name :
       {"PlayButton", "PauseButton", "ResumeButton", "RestartButton", "ReviveButton"}) {
    // Named is needed because some of these are not shown yet; the menu reveals PlayButton only
    // after about two seconds.
    SceneObject* object = Named(scene, name);
    ASSERT_NE(object, nullptr) << name;
    auto* button = object->GetComponent<platform::ui::Button>();
    ASSERT_NE(button, nullptr) << name;
    EXPECT_NE(object->GetComponent<platform::ui::RectTransform>(), nullptr) << name;
    EXPECT_NE(object->GetComponent<platform::ui::Image>(), nullptr) << name;
    // At least one action plus the click sound, which has to be the last call in the list.
    ASSERT_GE(button->onClick.size(), 2u) << name;
    for (const auto& call : button->onClick) EXPECT_NE(call.target.Get(), nullptr) << name;
    // A button without a ButtonSound fails here, because the loop above has already required a
    // target for each call.
    EXPECT_EQ(button->onClick.back().target.Get(), object->GetComponent<audio::ButtonSound>())
        << name;
    ASSERT_NE(button->onClick.back().method, nullptr);
    EXPECT_EQ(button->onClick.back().method->name, "PlaySound") << name;
  }
  for (const char* name : {"PickupsCurrent", "PickupsTotal", "PickupIcon"}) {
    EXPECT_NE(Named(scene, name), nullptr) << name;
  }
  EXPECT_EQ(scene.Find("PausePanel"), nullptr) << "hidden until a pause";
  EXPECT_EQ(scene.Find("FailMenu"), nullptr) << "hidden until the tank runs dry";
}

TEST_P(LevelScene, SpheresFloatClearOfTheGroundAndTheObstacles) {
  ASSERT_TRUE(game.Load(Level()));
  game.Frames(2);
  Scene& scene = game.Scene();
  auto* terrain = scene.FindFirst<TerrainGenerator>();
  ASSERT_NE(terrain, nullptr);
  SceneObject* water = Named(scene, "Water");
  // A level without water gets minus infinity, so the water check below passes for any sphere and
  // needs no branch.
  const float waterTop = water != nullptr ? water->GetTransform().Position().y +
                                                water->GetComponent<BoxCollider>()->size.y * 0.5f
                                          : -INFINITY;
  SolidQueries solid;
  std::vector<Ref<SceneObject>> near;
  for (auto* sphere : Route(scene)) {
    const std::string& name = sphere->Owner().Name();
    const Vec3 p = sphere->GetTransform().Position();
    EXPECT_GE(p.y - terrain->HeightAt(p.x, p.z), 15.0f) << name;
    EXPECT_GE(p.y - waterTop, 15.0f) << name;
    RaycastHit hit;
    // Looks for obstacles straight below, which the terrain height cannot show. Finding nothing
    // underneath is accepted.
    if (Physics::Raycast(p, {0, -1, 0}, hit)) {
      EXPECT_GE(hit.distance, 15.0f) << name << " over " << hit.object.Get()->Name();
    }
    // Catches walls and overhangs to the side or above, which the downward ray misses. The message
    // reads the first entry only when the check fails, and then the list has one.
    EXPECT_EQ(Physics::OverlapSphere(p, 15.0f, near), 0)
        << name << " touches " << near[0].Get()->Name();
    EXPECT_TRUE(InsideBounds(scene, p, 40.0f)) << name << " leaves room to turn";
  }
}

TEST_P(LevelScene, TheSphereRouteCanBeFlownOnTheFuel) {
  // The aeroplane cruises at about 35 m/s and a real line through the spheres is longer
  // than the straight one; a tank that runs dry on that line would fail a decent pilot.
  constexpr float CRUISE_SPEED = 35;
  constexpr float LINE_FACTOR = 1.3f;
  ASSERT_TRUE(game.Load(Level()));
  game.Frames(2);
  Scene& scene = game.Scene();
  auto* fuel = scene.FindFirst<pickups::FuelController>();
  ASSERT_NE(fuel, nullptr);
  // The tank counts as 100, so a rate of 2 per second would last 50 s.
  const float tankSeconds = 100 / fuel->consumptionRate;
  // The pickup amount is a fraction of the tank: 0.2 at a rate of 2 would add 0.2 * 100 / 2 = 10
  // s.
  const float sphereSeconds = fuel->pickupFuelAmount * 100 / fuel->consumptionRate;
  // Fuel burns from the lift-off, about 150 m down the runway.
  Vec3 from =
      scene.FindFirst<flight::AirplaneUserControl>()->GetTransform().Position() + Vec3{0, 3, 150};
  float left = tankSeconds;
  // With triggers on, the rays below would stop at the spheres and the bounds themselves.
  SolidQueries solid;
  for (auto* sphere : Route(scene)) {
    const std::string& name = sphere->Owner().Name();
    const Vec3 to = sphere->GetTransform().Position();
    const Vec3 leg = to - from;
    const float length = std::sqrt(leg.x * leg.x + leg.y * leg.y + leg.z * leg.z);
    // Time for the leg in seconds: 350 m take 350 * 1.3 / 35 = 13.
    left -= length * LINE_FACTOR / CRUISE_SPEED;
    EXPECT_GT(left, 0) << "the tank is dry before " << name;
    RaycastHit hit;
    // The ray ends at the sphere, so something solid behind it does not count as blocking the way.
    EXPECT_FALSE(Physics::Raycast(from, leg, hit, length))
        << "the way to " << name << " is blocked by " << hit.object.Get()->Name();
    // Added after the check, so each sphere has to be reached on the fuel held before it is
    // collected.
    left += sphereSeconds;
    from = to;
  }
}

TEST_P(LevelScene, PlayStartsTheLevelAndTheAeroplaneTakesOffCleanly) {
  // Created before the level loads, so that no event of the scene is missed.
  EventRecorder events;
  ASSERT_TRUE(game.Load(Level()));
  game.Frames(2);
  Scene& scene = game.Scene();
  auto* start = scene.FindFirst<levelflow::StartLevelController>();
  ASSERT_NE(start, nullptr);
  EXPECT_FALSE(start->levelStarted()) << "the level waits for Play";
  SceneObject* play = scene.Find("PlayButton");
  ASSERT_NE(play, nullptr);
  game.Seconds(2.1);  // the menu reveals Play 2 s after its second frame
  EXPECT_EQ(platform::ui::PointerRouter::Main().ClickObject(*play), play);
  game.Frames(1);
  EXPECT_TRUE(start->levelStarted());

  // Full throttle from the pilot input and no steering: off the runway and clear of
  // everything for the first seconds of the climb.
  while (events.FirstTime("OnTakeOffEvent") < 0 && Time::ScaledTime() < 30) game.Frames(1);
  // The time stays negative until the event comes, so this fails when the wait above gave up at 30
  // s.
  ASSERT_GT(events.FirstTime("OnTakeOffEvent"), 0);
  game.Seconds(3);
  auto* resetter = scene.FindFirst<platform::rigs::ObjectResetter>();
  ASSERT_NE(resetter, nullptr);
  // A crash or a flight out of the bounds would have put the aeroplane back, so a count of zero
  // covers both.
  EXPECT_EQ(resetter->ResetCount(), 0) << "no crash and no flight out of the bounds";
}

// The islands' sea is drawn as moving water, level with the top of the collider the
// aeroplane ditches into.
TEST(LevelScenes, TheIslandsSeaIsMovingWaterAtItsSurface) {
  TestGame game{Services::Platform};
  ASSERT_TRUE(game.Load("Level3"));
  game.Frames(2);
  SceneObject* water = Named(game.Scene(), "Water");
  // Sea and picture are two objects: Water carries the collider and WaterSurface is what is drawn.
  // The height check at the end of this test ties them together, so they have to be moved as a
  // pair.
  SceneObject* surface = Named(game.Scene(), "WaterSurface");
  ASSERT_NE(water, nullptr);
  ASSERT_NE(surface, nullptr);
  auto* sea = surface->GetComponent<platform::render::WaterSurface>();
  auto* drawn = surface->GetComponent<platform::render::MeshRenderer>();
  ASSERT_NE(sea, nullptr);
  ASSERT_NE(drawn, nullptr);
  EXPECT_EQ(drawn->mesh.name, "plane");
  EXPECT_FALSE(drawn->castShadows);
  EXPECT_GT(sea->rippleSize, 1);
  EXPECT_GT(sea->rippleSpeed, 0) << "it moves";
  EXPECT_GT(sea->choppiness, 0);
  const float top =
      water->GetTransform().Position().y + water->GetComponent<BoxCollider>()->size.y * 0.5f;
  EXPECT_NEAR(surface->GetTransform().Position().y, top, 0.01f);
}

TEST(BootScene, ShowsTheTitleThenLoadsALevel) {
  TestGame game{Services::Platform};
  ASSERT_TRUE(game.Load("Boot"));
  game.Seconds(2);
  EXPECT_EQ(game.Scene().Name(), "Boot") << "the title stays for a moment";
  ASSERT_NE(game.Scene().Find("Title"), nullptr);
  game.Seconds(1);
  // Which level follows is left open; the range covers Level1 to Level3 in the build order.
  const int index = game.Scene().BuildIndex();
  EXPECT_GE(index, 1);
  EXPECT_LE(index, 3);
}

TEST(GameCompletedScreen, ItsButtonFliesALevelAgain) {
  TestGame game{Services::Platform};
  ASSERT_TRUE(game.Load("GameCompletedScreen"));
  game.Frames(2);
  SceneObject* again = game.Scene().Find("PlayAgainButton");
  ASSERT_NE(again, nullptr);
  // The click returns the object that took it, so a panel lying over the button would fail here.
  EXPECT_EQ(platform::ui::PointerRouter::Main().ClickObject(*again), again);
  game.Frames(2);
  // The completed screen itself has index 4, so staying on it fails the upper limit below.
  EXPECT_GE(game.Scene().BuildIndex(), 1);
  EXPECT_LE(game.Scene().BuildIndex(), 3);
}
