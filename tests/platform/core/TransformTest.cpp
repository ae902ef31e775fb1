// Transforms: the game's left-handed axes, parents, and local/world conversions.
#include <gtest/gtest.h>

#include "platform/math/Rotation.hpp"
#include "support/TestGame.hpp"

using namespace pw::platform::core;
using namespace pw::platform::math;
using pw::test::TestGame;

namespace {
// Checks that poses are composed correctly down a chain of parents, converted back correctly, and
// kept up to date when anything above changes. The first tests use right angles and simple scales
// so that results can be worked out by hand, and compare through this helper with a small
// tolerance. The last test uses awkward values and exact equality, comparing remembered world
// poses with freshly composed ones.
void ExpectNear(const Vec3& a, const Vec3& b) {
  EXPECT_NEAR(a.x, b.x, 1e-4f);
  EXPECT_NEAR(a.y, b.y, 1e-4f);
  EXPECT_NEAR(a.z, b.z, 1e-4f);
}
}  // namespace

TEST(TransformTest, AxesFollowTheGamesFrame) {
  TestGame game;
  Transform& t = game.NewScene().CreateObject("Plane").GetTransform();
  ExpectNear(t.Forward(), {0, 0, 1});
  ExpectNear(t.Right(), {1, 0, 0});
  ExpectNear(t.Up(), {0, 1, 0});
  t.SetLocalEulerAngles({0, 90, 0});  // yaw right
  ExpectNear(t.Forward(), {1, 0, 0});
  t.SetLocalEulerAngles({90, 0, 0});  // positive pitch: nose down
  ExpectNear(t.Forward(), {0, -1, 0});
  t.SetLocalEulerAngles({0, 0, 90});  // positive roll: right wing up
  ExpectNear(t.Right(), {0, 1, 0});
}

TEST(TransformTest, ChildPoseFollowsARotatedScaledParentBothWays) {
  TestGame game;
  Scene& scene = game.NewScene();
  SceneObject& parent = scene.CreateObject("Parent");
  SceneObject& child = scene.CreateObject("Child", &parent);
  Transform& p = parent.GetTransform();
  Transform& c = child.GetTransform();
  p.SetPosition({10, 0, 0});
  p.SetLocalEulerAngles({0, 90, 0});
  p.SetLocalScale({2, 2, 2});
  c.SetLocalPosition({0, 0, 1});

  // The local point (0, 0, 1) is scaled to (0, 0, 2), turned by the yaw to (2, 0, 0), then moved
  // by the parent's position to (12, 0, 0).
  ExpectNear(c.Position(), {12, 0, 0});
  ExpectNear(c.Forward(), {1, 0, 0});
  ExpectNear(p.InverseTransformPoint(c.Position()), {0, 0, 1});
  // A direction is only rotated and keeps its length, a vector is also scaled by 2, and neither is
  // moved by the parent's position.
  ExpectNear(p.TransformDirection({0, 0, 1}), {1, 0, 0});
  ExpectNear(p.TransformVector({0, 0, 1}), {2, 0, 0});
  ExpectNear(p.InverseTransformDirection({1, 0, 0}), {0, 0, 1});
  ExpectNear(p.InverseTransformVector({2, 0, 0}), {0, 0, 1});

  c.SetPosition({10, 4, 0});
  // The way back: (10, 4, 0) less the parent's position is (0, 4, 0), the yaw leaves the y axis
  // alone, and dividing by the scale of 2 gives (0, 2, 0).
  ExpectNear(c.LocalPosition(), {0, 2, 0});
  ExpectNear(c.LossyScale(), {2, 2, 2});
}

TEST(TransformTest, ReparentingKeepsTheWorldPoseOrTheLocalValues) {
  TestGame game;
  Scene& scene = game.NewScene();
  Transform& a = scene.CreateObject("A").GetTransform();
  Transform& b = scene.CreateObject("B").GetTransform();
  a.SetPosition({5, 0, 0});
  a.SetLocalEulerAngles({0, 180, 0});
  b.SetPosition({1, 2, 3});

  // With true the world pose stays, so the local values must change to cancel a's offset and its
  // half turn.
  b.SetParent(&a, true);
  ExpectNear(b.Position(), {1, 2, 3});
  ExpectNear(b.Forward(), {0, 0, 1});
  EXPECT_EQ(a.ChildCount(), 1);

  // With false the local values stay and the world pose may jump; without a parent the two are the
  // same.
  b.SetParent(nullptr, false);
  EXPECT_EQ(a.ChildCount(), 0);
  ExpectNear(b.Position(), b.LocalPosition());

  LogCapture log;
  b.SetParent(&a);
  // b is already under a, so this would close a loop. It is refused with one warning and a stays a
  // root.
  a.SetParent(&b);  // a cycle
  EXPECT_EQ(a.Parent(), nullptr);
  EXPECT_EQ(log.Count(LogLevel::Warning), 1);
}

TEST(TransformTest, KeptWorldPosesFollowEveryChangeAboveThemExactly) {
  // A chain Root > Mid > Leaf > Tip beside another root. World values are kept once read:
  // after each change, what is read must be bit for bit what composing the chain afresh
  // gives (setting each one's position to itself makes them all compose afresh).
  struct Change {
    const char* what;
    // A plain function pointer suffices because the lambdas below capture nothing. The tip is not
    // passed, since each change happens above it and must reach it from there.
    void (*apply)(Transform& root, Transform& mid, Transform& leaf, Transform& other);
  };
  const Change changes[] = {
      {"root moved",
       [](Transform& r, Transform&, Transform&, Transform&) {
         r.SetLocalPosition({3, -1, 2});
       }},
      {"root turned",
       [](Transform& r, Transform&, Transform&, Transform&) {
         r.SetLocalRotation(FromEulerDegrees({10, 70, -20}));
       }},
      {"root scaled",
       [](Transform& r, Transform&, Transform&, Transform&) {
         r.SetLocalScale({1, 3, 0.5f});
       }},
      {"mid euler angles",
       [](Transform&, Transform& m, Transform&, Transform&) {
         m.SetLocalEulerAngles({0, -35, 5});
       }},
      {"mid placed in the world",
       [](Transform&, Transform& m, Transform&, Transform&) {
         // Sets a world pose while mid hangs under a turned, unevenly scaled root, so its local
         // values have to be worked out from the parent.
         m.SetPositionAndRotation({-4, 2, 9}, FromEulerDegrees({30, 0, 12}));
       }},
      {"mid rotated and translated",
       [](Transform&, Transform& m, Transform&, Transform&) {
         m.Rotate({5, 15, -25});
         m.Translate({0.5f, 0, -2});
       }},
      {"leaf under the other root, world kept",
       [](Transform&, Transform&, Transform& l, Transform& o) { l.SetParent(&o, true); }},
      {"leaf under the root, locals kept",
       [](Transform& r, Transform&, Transform& l, Transform&) { l.SetParent(&r, false); }},
      {"leaf to the scene root",
       [](Transform&, Transform&, Transform& l, Transform&) { l.SetParent(nullptr, true); }},
      {"root under the other",
       [](Transform& r, Transform&, Transform&, Transform& o) {
         // Two changes in one: the new parent turns first, then the chain is hung under it with
         // its local values kept, so every world pose in the chain changes.
         o.SetLocalEulerAngles({0, 45, 0});
         r.SetParent(&o, false);
       }},
  };
  struct World {
    Vec3 position, scale, forward;
    Quat rotation;
    // The defaulted comparison goes member by member without tolerance, so even a difference in
    // the last bit of rounding fails.
    bool operator==(const World&) const = default;
  };
  auto world = [](const Transform& t) {
    return World{t.Position(), t.LossyScale(), t.Forward(), t.Rotation()};
  };
  for (const Change& change : changes) {
    // Runs each change from two starting states, since a change has to reach the tip both when its
    // ancestors' world values were asked for directly and when only the tip was read.
    for (bool readAll : {false, true}) {
      SCOPED_TRACE(std::string(change.what) + (readAll ? ", everything read" : ", tip read"));
      // A fresh game for each run, so no change builds on the one before.
      TestGame game;
      Scene& scene = game.NewScene();
      Transform& root = scene.CreateObject("Root").GetTransform();
      Transform& mid = scene.CreateObject("Mid", &root.Owner()).GetTransform();
      Transform& leaf = scene.CreateObject("Leaf", &mid.Owner()).GetTransform();
      Transform& tip = scene.CreateObject("Tip", &leaf.Owner()).GetTransform();
      Transform& other = scene.CreateObject("Other").GetTransform();
      root.SetPositionAndRotation({1, 2, 3}, FromEulerDegrees({20, 40, 60}));
      root.SetLocalScale({2, 0.5f, 1.5f});
      mid.SetLocalPosition({0.3f, -7, 1});
      mid.SetLocalEulerAngles({-15, 25, 80});
      mid.SetLocalScale({1.25f, 1, 3});
      leaf.SetLocalPosition({4, 0.1f, -2});
      leaf.SetLocalEulerAngles({5, -60, 0});
      tip.SetLocalPosition({0, 0, 1.7f});
      other.SetLocalPosition({-10, 5, 0});
      for (const Transform* t : {&root, &mid, &leaf, &tip}) {
        // Called only for its effect of having the world values read and kept before the change;
        // the result is dropped.
        if (readAll || t == &tip) world(*t);
      }
      change.apply(root, mid, leaf, other);
      // All five poses have to be read before the loop below, which makes them compose afresh and
      // would hide a stale value.
      std::vector<World> kept;
      for (const Transform* t : {&root, &mid, &leaf, &tip, &other}) kept.push_back(world(*t));
      // The local position keeps its value, so any difference found afterwards comes from the
      // values kept earlier, not from a moved object.
      for (Transform* t : {&root, &mid, &leaf, &tip, &other})
        t->SetLocalPosition(t->LocalPosition());
      // Must list the transforms in the same order as the loops above and below, because i indexes
      // both kept and names.
      const char* names[] = {"root", "mid", "leaf", "tip", "other"};
      int i = 0;
      for (const Transform* t : {&root, &mid, &leaf, &tip, &other}) {
        EXPECT_TRUE(kept[i] == world(*t)) << names[i];
        ++i;
      }
    }
  }
}
