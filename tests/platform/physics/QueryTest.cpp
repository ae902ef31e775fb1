// Ray casts (layers, masks, triggers, bodies, terrain and meshes) and sphere overlaps
// (each object once, exact shapes rather than bounding boxes).
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>

#include "platform/core/Log.hpp"
#include "platform/physics/BoxCollider.hpp"
#include "platform/physics/CapsuleCollider.hpp"
#include "platform/physics/HeightfieldCollider.hpp"
#include "platform/physics/MeshCollider.hpp"
#include "platform/physics/Physics.hpp"
#include "platform/physics/SphereCollider.hpp"
#include "support/PhysicsWorldFixture.hpp"

using namespace pw::platform::core;
using namespace pw::platform::physics;
using pw::platform::math::Vec3;
using pw::test::PhysicsWorldFixture;
using Names = std::vector<std::string>;

namespace {

// Builds a small scene for each test, sends rays and spheres through the static Physics functions,
// and compares the results with distances worked out by hand. Box and Terrain put colliders into
// the fixture's scene, and Overlap turns a sphere query into a sorted list of names. The queries
// see a newly made collider without a step, while a static collider that is moved afterwards shows
// its new place only after one. Physics::queriesHitTriggers is shared by ray casts and overlaps,
// so a test that needs triggers left out clears it before its query.
class QueryTest : public ::testing::Test, public PhysicsWorldFixture {
 protected:
  // The box is centred on position and 1 m wide, so its faces lie 0.5 m out: a box at z = 3 is
  // entered at z = 2.5. The returned reference lets a test move the object later.
  SceneObject& Box(const std::string& name, Vec3 position, int layer = 0, bool trigger = false) {
    SceneObject& o = scene.CreateObject(name);
    o.GetTransform().SetPosition(position);
    o.SetLayer(layer);
    o.AddComponent<BoxCollider>().isTrigger = trigger;
    return o;
  }

  // Names are sorted because the tests fix which objects are found, not their order. Duplicates
  // stay in, so an object listed twice makes the comparison fail.
  Names Overlap(Vec3 center, float radius, int mask = Physics::ALL_LAYERS) {
    Physics::OverlapSphere(center, radius, found, mask);
    Names names;
    // An empty reference turns into a readable name instead of being dereferenced, so a failed
    // comparison shows it.
    for (const auto& ref : found) names.push_back(ref ? ref->Name() : "(gone)");
    std::sort(names.begin(), names.end());
    return names;
  }

  /// A terrain with its corner at corner: 5 x 5 points over 40 m x 40 m, heights
  /// (column * 0.5 + row) * 2 m, so 0.1 m per metre along x and 0.2 along z.
  SceneObject& Terrain(Vec3 corner, bool flat) {
    SceneObject& o = scene.CreateObject("Terrain");
    o.GetTransform().SetPosition(corner);
    std::vector<float> heights(25, 0.0f);
    for (int row = 0; row < 5; ++row) {
      for (int column = 0; column < 5; ++column) {
        // Rows run along z and columns along x. Row 2, column 3 is element 13 with 0.5 * 3 + 2 =
        // 3.5, which the height scale of 2 turns into 7 m at x = 30, z = 20.
        heights[static_cast<std::size_t>(row * 5 + column)] =
            flat ? 0.0f : 0.5f * static_cast<float>(column) + static_cast<float>(row);
      }
    }
    // Five points span four cells of 10 m. The slope is one plane, so the height between the
    // points is the same whichever diagonal splits a cell.
    o.AddComponent<HeightfieldCollider>().SetHeights(5, 5, heights, {40, flat ? 1.0f : 2.0f, 40});
    return o;
  }

  // A member rather than a local, so that repeated queries can reuse its storage.
  std::vector<Ref<SceneObject>> found;
};

TEST_F(QueryTest, RaycastTakesTheNearestColliderThatTheMaskAndTheTriggerRuleAllow) {
  // Along +z from the origin at y = 5: a trigger, an object on the ignore-ray-cast layer,
  // one on layer 8 and a wall, each a unit box.
  Box("Trigger", {0, 5, 3}, 0, true);
  Box("Ignored", {0, 5, 5}, SceneObject::IGNORE_RAYCAST_LAYER);
  Box("Eight", {0, 5, 7}, 8);
  Box("Wall", {0, 5, 10});
  struct Case {
    int mask;
    bool triggers;
    float maxDistance;
    const char* hit;  // nullptr: nothing
    float distance;
  };
  const float far = std::numeric_limits<float>::infinity();
  // The default mask -5 is ~4, all bits but bit 2, which skips the box at z = 5. With a 6 m limit
  // the ray ends before the face of Eight at 6.5, and mask 0 admits no layer at all.
  const Case cases[] = {
      {Physics::DEFAULT_RAYCAST_LAYERS, true, far, "Trigger", 2.5f},
      {Physics::DEFAULT_RAYCAST_LAYERS, false, far, "Eight", 6.5f},
      {Physics::ALL_LAYERS, false, far, "Ignored", 4.5f},
      {1 << 0, false, far, "Wall", 9.5f},
      {1 << 8, true, far, "Eight", 6.5f},
      {Physics::DEFAULT_RAYCAST_LAYERS, false, 6.0f, nullptr, 0},
      {0, true, far, nullptr, 0},
  };
  EXPECT_EQ(Physics::DEFAULT_RAYCAST_LAYERS, -5);
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("mask ") + std::to_string(c.mask) + " triggers " +
                 std::to_string(c.triggers) + " max " + std::to_string(c.maxDistance));
    // Set in each round, because the flag is static and would keep the value of the case before.
    Physics::queriesHitTriggers = c.triggers;
    RaycastHit hit;
    // The direction is 2 long. Measured in multiples of it, the trigger would be at 1.25 instead
    // of 2.5, and a limit of 6 would reach 12 m and wrongly find Eight.
    const bool any = Physics::Raycast({0, 5, 0}, {0, 0, 2}, hit, c.maxDistance, c.mask);
    ASSERT_EQ(any, c.hit != nullptr);
    // A miss names no object, so the checks below are for hits only.
    if (!any) continue;
    EXPECT_EQ(hit.object->Name(), c.hit);
    EXPECT_NEAR(hit.distance, c.distance, 1e-3f) << "metres, whatever the direction's length";
    // The ray starts at z = 0, so the z of the hit equals the distance.
    EXPECT_NEAR(hit.point.z, c.distance, 1e-3f);
    EXPECT_NEAR(hit.normal.z, -1, 1e-4f);
    EXPECT_FALSE(hit.body) << "static colliders have no body";
  }
  RaycastHit hit;
  EXPECT_FALSE(Physics::Raycast({0, 5, 0}, {0, 0, 0}, hit)) << "a zero direction hits nothing";
}

TEST_F(QueryTest, RaycastOnABodyPartNamesThePartAndTheBody) {
  SceneObject& plane = scene.CreateObject("Plane");
  plane.GetTransform().SetPosition({0, 10, 0});
  plane.AddComponent<RigidBody>().useGravity = false;
  SceneObject& wing = scene.CreateObject("Wing", &plane);
  // The wing's centre is at (2, 10, 0) in the world and its top face at y = 10.5, which a ray from
  // y = 30 meets after 19.5 m.
  wing.GetTransform().SetLocalPosition({2, 0, 0});
  wing.AddComponent<BoxCollider>();
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({2, 30, 0}, {0, -1, 0}, hit));
  EXPECT_EQ(hit.object->Name(), "Wing");
  EXPECT_EQ(hit.body->Name(), "Plane");
  EXPECT_NEAR(hit.distance, 19.5f, 1e-3f);
  // The wing covers x from 1.5 to 2.5, and the plane object has no collider of its own, so a ray
  // at x = 0 falls through to y = 0.
  ASSERT_TRUE(Physics::Raycast({0, 30, 0}, {0, -1, 0}, hit)) << "beside the wing: the floor";
  EXPECT_EQ(hit.object->Name(), "Floor");
  EXPECT_NEAR(hit.distance, 30, 1e-3f);
}

TEST_F(QueryTest, RayDownOntoAHeightfieldHitsItsSurface) {
  // Far from the floor; the corner is at y = 3 for the sloped one.
  Terrain({1000, 0, 1000}, true);
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({1010, 25, 1010}, {0, -1, 0}, hit));
  EXPECT_EQ(hit.object->Name(), "Terrain");
  EXPECT_NEAR(hit.distance, 25, 1e-3f);
  EXPECT_NEAR(hit.normal.y, 1, 1e-5f);

  // Placed 1000 m away from the flat terrain, so a ray can meet only one of the two.
  Terrain({2000, 3, 2000}, false);
  struct Case {
    float x, z;  // from the corner
  };
  for (const Case& c : {Case{13, 27}, Case{0.5f, 0.5f}, Case{39, 1}, Case{20, 20}}) {
    SCOPED_TRACE(std::to_string(c.x) + ", " + std::to_string(c.z));
    // For (13, 27) this gives 3 + 1.3 + 5.4 = 9.7, so the ray from y = 25 travels 15.3 m.
    const float ground = 3 + 0.1f * c.x + 0.2f * c.z;
    ASSERT_TRUE(Physics::Raycast({2000 + c.x, 25, 2000 + c.z}, {0, -1, 0}, hit));
    EXPECT_NEAR(hit.point.y, ground, 1e-3f);
    EXPECT_NEAR(hit.distance, 25 - ground, 1e-3f);
    EXPECT_LT(hit.normal.x, 0) << "the slope rises along +x";
    EXPECT_LT(hit.normal.z, 0);
  }
  // The terrain ends at x = 2040, 1 m short of this ray.
  EXPECT_FALSE(Physics::Raycast({2041, 25, 2020}, {0, -1, 0}, hit, 100)) << "off the edge";
}

TEST_F(QueryTest, TheObjectsScaleSizesItsShapes) {
  struct Case {
    const char* name;
    Vec3 scale;
    float top;  // above the object's origin
  };
  // A box takes each axis by itself: 0.5 * 4 = 2. A sphere stays round and grows with the largest
  // factor: 0.5 * 3 = 1.5.
  const Case cases[] = {
      {"Box", {2, 4, 2}, 2}, {"Sphere", {1, 3, 1}, 1.5f}, {"Capsule", {1, 3, 1}, 3}};
  float x = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SceneObject& o = scene.CreateObject(c.name);
    o.GetTransform().SetPosition({x, 20, 0});
    o.GetTransform().SetLocalScale(c.scale);
    if (std::string(c.name) == "Box") o.AddComponent<BoxCollider>();
    if (std::string(c.name) == "Sphere") o.AddComponent<SphereCollider>();
    if (std::string(c.name) == "Capsule") o.AddComponent<CapsuleCollider>();
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({x, 30, 0}, {0, -1, 0}, hit));
    EXPECT_EQ(hit.object->Name(), c.name);
    EXPECT_NEAR(hit.point.y, 20 + c.top, 1e-3f);
    // 10 m between objects keeps each ray on its own shape.
    x += 10;
  }
}

TEST_F(QueryTest, MeshColliderAndABadGridOrMesh) {
  LogCapture log;
  SceneObject& roof = scene.CreateObject("Roof");
  roof.GetTransform().SetPosition({500, 2, 500});
  roof.GetTransform().SetLocalScale({2, 1, 2});
  // The winding makes both triangles face up: for the first, (2, 0, 2) x (2, 0, 0) = (0, 4, 0).
  roof.AddComponent<MeshCollider>().SetMesh({{-1, 0, -1}, {1, 0, -1}, {1, 0, 1}, {-1, 0, 1}},
                                            {0, 2, 1, 0, 3, 2});
  RaycastHit hit;
  // Unscaled, the roof would end at x = 501 and the ray would miss. It comes down on the diagonal
  // that both triangles share.
  ASSERT_TRUE(Physics::Raycast({501.5f, 25, 501.5f}, {0, -1, 0}, hit)) << "scaled to 4 m wide";
  EXPECT_EQ(hit.object->Name(), "Roof");
  EXPECT_NEAR(hit.distance, 23, 1e-3f);

  // One vertex allows only index 0, so index 1 is refused with a warning that names the object.
  scene.CreateObject("BadMesh").AddComponent<MeshCollider>().SetMesh({{0, 0, 0}}, {0, 0, 1});
  scene.CreateObject("BadGrid").AddComponent<HeightfieldCollider>().SetHeights(3, 3, {0, 1},
                                                                               {1, 1, 1});
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "MeshCollider on 'BadMesh': index 1"));
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "needs 9 heights, not 2"));
}

TEST_F(QueryTest, OverlapSphereListsEachOverlappingObjectOnceAndNoNearMisses) {
  const Vec3 c{0, 20, 0};                             // the query: radius 1 about c
  SceneObject& two = scene.CreateObject("TwoBoxes");  // two colliders, both inside
  two.GetTransform().SetPosition(c + Vec3(0.5f, 0, 0));
  two.AddComponent<BoxCollider>().center = {0, 0.2f, 0};
  two.AddComponent<BoxCollider>().center = {0, -0.2f, 0};
  SceneObject& plane = scene.CreateObject("Plane");  // a body with two parts inside
  plane.GetTransform().SetPosition(c + Vec3(0, 0, -0.5f));
  plane.AddComponent<RigidBody>().isKinematic = true;
  // Each part has its own collider, so the parts are listed and the plane, which has none, is not.
  for (float x : {-0.3f, 0.3f}) {
    SceneObject& part = scene.CreateObject(x < 0 ? "PartA" : "PartB", &plane);
    part.GetTransform().SetLocalPosition({x, 0, 0});
    part.AddComponent<SphereCollider>().radius = 0.2f;
  }
  // The near face is at 1.5 - 0.5 = 1, exactly the query radius, and contact counts as overlap.
  Box("Touching", c + Vec3(1.5f, 0, 0));         // its face is on the sphere
  Box("BoxCorner", c + Vec3(1.2f, 1.2f, 1.2f));  // bounds overlap, the corner is 1.21 away
  SceneObject& ball = scene.CreateObject("BallMiss");
  // The gap is 1.556 - 0.5 = 1.056, a miss, though the corner of the ball's bounding box at (0.6,
  // 0.6) is only 0.85 away.
  ball.GetTransform().SetPosition(c + Vec3(1.1f, 1.1f, 0));  // 1.556 away, radius 0.5
  ball.AddComponent<SphereCollider>();
  SceneObject& pill = scene.CreateObject("CapsuleMiss");
  pill.GetTransform().SetPosition(c + Vec3(1.2f, 1.2f, 1.2f) + Vec3(0, 0, 0));
  auto& capsule = pill.AddComponent<CapsuleCollider>();
  // The upright axis is 1.697 m away sideways, so with radius 0.3 the surface stays 1.397 m off at
  // any height.
  capsule.radius = 0.3f;
  capsule.center = {0, 0, 0};
  SceneObject& slab = scene.CreateObject("MeshCut");  // a triangle through the sphere
  slab.GetTransform().SetPosition(c + Vec3(0, 0.5f, 0));
  // All three corners lie outside the sphere, so only a test against the triangle's surface finds
  // it.
  slab.AddComponent<MeshCollider>().SetMesh({{-5, 0, -5}, {5, 0, -5}, {0, 0, 5}}, {0, 2, 1});
  SceneObject& shelf = scene.CreateObject("MeshAbove");
  shelf.GetTransform().SetPosition(c + Vec3(0, 1.02f, 0));
  shelf.AddComponent<MeshCollider>().SetMesh({{-5, 0, -5}, {5, 0, -5}, {0, 0, 5}}, {0, 2, 1});

  EXPECT_EQ(Overlap(c, 1), (Names{"MeshCut", "PartA", "PartB", "Touching", "TwoBoxes"}));
  // The same query again must fit into the storage it already has.
  const std::size_t capacity = found.capacity();
  EXPECT_EQ(Overlap(c, 1), (Names{"MeshCut", "PartA", "PartB", "Touching", "TwoBoxes"}));
  EXPECT_EQ(found.capacity(), capacity);
  // The result is the number of objects found, and a query without hits also clears what the last
  // one left.
  EXPECT_EQ(Physics::OverlapSphere(c + Vec3(0, 0, 50), 1, found), 0);
  EXPECT_TRUE(found.empty());
}

TEST_F(QueryTest, OverlapSphereFollowsTheMaskAndTheTriggerRule) {
  Box("Zero", {0, 20, 0});
  Box("Eight", {0.5f, 20, 0}, 8);
  Box("Zone", {-0.5f, 20, 0}, 0, true);
  EXPECT_EQ(Overlap({0, 20, 0}, 1), (Names{"Eight", "Zero", "Zone"}));
  EXPECT_EQ(Overlap({0, 20, 0}, 1, 1 << 8), (Names{"Eight"}));
  // The complement admits all layers except 8; Zone is still listed because triggers count at this
  // point.
  EXPECT_EQ(Overlap({0, 20, 0}, 1, ~(1 << 8)), (Names{"Zero", "Zone"}));
  Physics::queriesHitTriggers = false;
  EXPECT_EQ(Overlap({0, 20, 0}, 1), (Names{"Eight", "Zero"}));
}

TEST_F(QueryTest, QueriesSeeStaticCollidersWhereTheLastStepLeftThem) {
  SceneObject& box = Box("Mover", {0, 20, 0});
  EXPECT_EQ(Overlap({0, 20, 0}, 1), (Names{"Mover"}));
  // Static colliders take over a changed transform in the physics step, so until then the box is
  // found at its old place and not at the new one.
  box.GetTransform().SetPosition({30, 20, 0});
  EXPECT_EQ(Overlap({0, 20, 0}, 1), (Names{"Mover"})) << "not pushed in before the step";
  Steps(1);
  EXPECT_EQ(Overlap({0, 20, 0}, 1), (Names{}));
  EXPECT_EQ(Overlap({30, 20, 0}, 1), (Names{"Mover"}));
}

}  // namespace
