// The way to the nearest sphere, as a newcomer meets it in Level1: the HUD counter and the
// marker from take-off on, the ring on a sphere ahead, the edge arrow towards one behind,
// collected spheres skipped, nothing shown once none is left or with the marker switched
// off; and the placement's edge cases as a table.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "flight/AeroplaneController.hpp"
#include "pickups/PickupSphere.hpp"
#include "platform/core/Scene.hpp"
#include "platform/math/Rotation.hpp"
#include "platform/prefs/PreferencesStore.hpp"
#include "platform/render/Camera.hpp"
#include "platform/rigs/FollowCameraRig.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/PointerRouter.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/TextLabel.hpp"
#include "support/EventRecorder.hpp"
#include "support/TestGame.hpp"
#include "ui/SphereMarker.hpp"

using namespace pw;
using namespace pw::platform::core;
using platform::math::Vec2;
using platform::math::Vec3;
using platform::prefs::PreferencesStore;
using ui::SphereMarker;

namespace {

// Checks the static Place and DistanceText functions without a scene. Place takes a viewport
// point, the canvas size and an edge margin, so every expected value can be worked out by hand.
// With a 1920 by 1080 canvas and a margin of 80, the arrow moves on a rectangle reaching 880 to
// each side of the middle and 460 above and below it.
TEST(SphereMarkerPlace, RingInViewArrowOnTheEdgeTowardsTheSphere) {
  const Vec2 canvas{1920, 1080};
  constexpr float M = 80;
  struct Case {
    const char* what;
    // x and y are fractions of the view, so (0.25, 0.75) is (480, 810) on the canvas. z is the
    // depth, negative behind the eye; x and y are not mirrored there, so 0.9 still means right.
    Vec3 viewport;
    bool inView;
    Vec2 position;
    // Counted anticlockwise from pointing right: 0 is right, 90 up, -90 down. Compared only for
    // rows out of view.
    float angleDegrees;
  };
  // In the low left row the offset from the middle is (-768, -216). Reaching the side takes a
  // factor of 880 / 768, about 1.15, and reaching the bottom 460 / 216, about 2.13. The smaller
  // one wins, which puts the arrow at (80, 292.5).
  const Case cases[] = {
      {"ahead, upper left", {0.25f, 0.75f, 100}, true, {480, 810}, 0},
      {"ahead, off the right edge", {1.5f, 0.5f, 100}, false, {1920 - M, 540}, 0},
      {"ahead, above the view", {0.5f, 1.4f, 50}, false, {960, 1080 - M}, 90},
      {"behind, to the right", {0.9f, 0.5f, -50}, false, {1920 - M, 540}, 0},
      // Along the line from the middle to (192, 324): it meets the left edge first.
      {"behind, to the left and low",
       {0.1f, 0.3f, -50},
       false,
       {M, 540 - 216 * 880.0f / 768},
       std::atan2(-216.0f, -768.0f) * 180 / 3.14159265f},
      {"straight behind: down", {0.5f, 0.5f, -50}, false, {960, M}, -90},
      {"level with the eye on the left", {-1e6f, 0.5f, 0}, false, {M, 540}, 180},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SphereMarker::Placement p = SphereMarker::Place(c.viewport, canvas, M);
    EXPECT_EQ(p.inView, c.inView);
    EXPECT_NEAR(p.position.x, c.position.x, 0.05f);
    EXPECT_NEAR(p.position.y, c.position.y, 0.05f);
    if (!c.inView) {
      // Place gives radians, the table degrees.
      EXPECT_NEAR(p.angle * 180 / 3.14159265f, c.angleDegrees, 0.01f);
    }
  }
  // Short distances round to whole metres and long ones to tens, so 237 reads 240 and 1234 reads
  // 1230. A negative distance reads as zero.
  EXPECT_EQ(SphereMarker::DistanceText(7.4f), "7 m");
  EXPECT_EQ(SphereMarker::DistanceText(99.4f), "99 m");
  EXPECT_EQ(SphereMarker::DistanceText(237), "240 m");
  EXPECT_EQ(SphereMarker::DistanceText(1234), "1230 m");
  EXPECT_EQ(SphereMarker::DistanceText(-3), "0 m");
}

/// Level1 played to its take-off, the camera then held still by the test.
class SphereMarkerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Set before the level loads, so that loading already finds this test's in-memory store.
    PreferencesStore::SetCurrent(&prefs);
    ASSERT_TRUE(game.Load("Level1"));
    game.Seconds(2.1);
    scene = &game.Scene();
    marker = scene->FindFirst<SphereMarker>();
    ASSERT_NE(marker, nullptr);
    EXPECT_FALSE(marker->IsShowing()) << "the menu shows: no marker yet";
    SceneObject* play = scene->Find("PlayButton");
    ASSERT_NE(play, nullptr);
    ASSERT_NE(platform::ui::PointerRouter::Main().ClickObject(*play), nullptr);
    while (events.FirstTime("OnTakeOffEvent") < 0 && Time::ScaledTime() < 40) game.Frames(1);
    // The wait above also ends at 40 seconds of scaled time, so a level that never takes off fails
    // here instead of hanging. A negative first time means the event has not been recorded.
    ASSERT_GE(events.FirstTime("OnTakeOffEvent"), 0) << "Level1 takes off by itself";
    game.Frames(2);
    camera = platform::render::Camera::Main();
    ASSERT_NE(camera, nullptr);
    // Left enabled, the rig could move the camera again after Look has placed it.
    if (auto* rig = scene->FindFirst<platform::rigs::FollowCameraRig>()) rig->SetEnabled(false);
    plane = &scene->FindFirst<flight::AeroplaneController>()->Owner();
  }
  // The store is a member of the fixture, so the current pointer is cleared before the member is
  // destroyed.
  void TearDown() override { PreferencesStore::SetCurrent(nullptr); }

  // Searches the scene afresh on each call, so spheres collected in the meantime drop out.
  std::vector<pickups::PickupSphere*> Left() {
    std::vector<pickups::PickupSphere*> all, left;
    scene->FindAll(all);
    for (auto* s : all) {
      if (!s->IsActivated()) left.push_back(s);
    }
    return left;
  }
  // Works out the expected target independently of the marker. Null when no sphere is left; of two
  // at equal distance the first found stays.
  pickups::PickupSphere* Nearest() {
    pickups::PickupSphere* best = nullptr;
    for (auto* s : Left()) {
      if (best == nullptr || Distance(*s) < Distance(*best)) best = s;
    }
    return best;
  }
  float Distance(const pickups::PickupSphere& s) {
    return glm::length(s.GetTransform().Position() - plane->GetTransform().Position());
  }
  /// The camera at the aeroplane, looking along `forward`; then one frame.
  void Look(const Vec3& forward) {
    // With the camera at the aeroplane, distances and directions from either agree. The frame
    // afterwards lets the marker update to the new view.
    camera->GetTransform().SetPosition(plane->GetTransform().Position());
    camera->GetTransform().SetRotation(platform::math::LookRotation(forward));
    game.Frames(1);
  }
  // Calls the sphere's trigger handler directly with the aeroplane as the contact, so a test need
  // not fly there.
  void Collect(pickups::PickupSphere& s) {
    TriggerContact contact;
    contact.other = plane;
    contact.otherBody = plane;
    ComponentCalls::TriggerEnter(s, contact);
  }
  Vec2 At(const platform::ui::Graphic* g) {
    return g->GetComponent<platform::ui::RectTransform>()->anchoredPosition;
  }
  Vec2 CanvasSize() { return platform::ui::Canvas::RootOf(marker->Owner())->Size(); }

  // Declared before the game, so it is destroyed after it.
  PreferencesStore prefs = PreferencesStore::InMemory();
  pw::test::EventRecorder events;
  pw::test::TestGame game{pw::test::Services::Platform};
  Scene* scene = nullptr;
  SphereMarker* marker = nullptr;
  platform::render::Camera* camera = nullptr;
  SceneObject* plane = nullptr;
};

TEST_F(SphereMarkerTest, FromTakeOffTheCounterReadsNoneCollectedAndTheMarkerShows) {
  auto* current = scene->Find("PickupsCurrent")->GetComponent<platform::ui::TextLabel>();
  auto* total = scene->Find("PickupsTotal")->GetComponent<platform::ui::TextLabel>();
  EXPECT_TRUE(current->Enabled());
  EXPECT_TRUE(total->Enabled());
  EXPECT_EQ(current->Text(), "0");
  // Equals the full number only because nothing has been collected yet.
  EXPECT_EQ(total->Text(), std::to_string(Left().size()));
  game.Seconds(1.1);
  EXPECT_EQ(current->RenderAlpha(), 1.0f) << "a short fade at take-off";
  EXPECT_TRUE(marker->IsShowing());
}

TEST_F(SphereMarkerTest, TheRingSitsOnASphereAheadAndTheArrowOnTheRightEdgeForOneBehindRight) {
  pickups::PickupSphere* nearest = Nearest();
  ASSERT_NE(nearest, nullptr);
  const Vec3 to = nearest->GetTransform().Position() - plane->GetTransform().Position();
  Look(to);
  EXPECT_EQ(marker->Target(), &nearest->Owner());
  EXPECT_TRUE(marker->ring->Enabled());
  EXPECT_FALSE(marker->arrow->Enabled());
  const Vec2 size = CanvasSize();
  EXPECT_NEAR(At(marker->ring.Get()).x, size.x / 2, 1.0f) << "straight ahead: the middle";
  EXPECT_NEAR(At(marker->ring.Get()).y, size.y / 2, 1.0f);
  EXPECT_TRUE(marker->distanceText->Enabled());
  EXPECT_EQ(marker->distanceText->Text(), SphereMarker::DistanceText(Distance(*nearest)));

  // Turned away, the sphere behind and to the right.
  const Vec3 flat = glm::normalize(Vec3{to.x, 0, to.z});
  // The height is dropped first to keep the camera level. Turning the view by 150 degrees leaves
  // the sphere well past the 90 degrees where "behind" begins.
  Look(platform::math::AngleAxis(-150, platform::math::UP) * flat);
  EXPECT_FALSE(marker->ring->Enabled());
  EXPECT_TRUE(marker->arrow->Enabled());
  const Vec2 arrow = At(marker->arrow.Get());
  const float m = marker->edgeMargin;
  EXPECT_GT(arrow.x, size.x / 2) << "on the right side";
  // The sphere's height may push the arrow to the top or bottom edge before it reaches the side,
  // so three edges count. The left one is ruled out by the check above.
  const bool onEdge = std::abs(arrow.x - (size.x - m)) < 1 || std::abs(arrow.y - m) < 1 ||
                      std::abs(arrow.y - (size.y - m)) < 1;
  EXPECT_TRUE(onEdge) << arrow.x << ", " << arrow.y;
  // Turned to point from the middle towards it.
  const Vec3 x = marker->arrow->Owner().GetTransform().Rotation() * Vec3{1, 0, 0};
  const Vec2 out = arrow - size * 0.5f;
  // The arrow lies in the right half, so both angles stay between -90 and 90 degrees and cannot
  // differ by a full turn.
  EXPECT_NEAR(std::atan2(x.y, x.x), std::atan2(out.y, out.x), 1e-3f);
}

TEST_F(SphereMarkerTest, CollectedSpheresAreSkippedAndNoneLeftShowsNoMarker) {
  pickups::PickupSphere* first = Nearest();
  ASSERT_NE(first, nullptr);
  Collect(*first);
  Look(platform::math::FORWARD);
  EXPECT_NE(marker->Target(), &first->Owner());
  // Needs at least one sphere left after the first, as Nearest is dereferenced.
  EXPECT_EQ(marker->Target(), &Nearest()->Owner());

  // Left returns its own list, so collecting does not disturb the loop.
  for (auto* s : Left()) Collect(*s);
  game.Frames(1);
  EXPECT_FALSE(marker->IsShowing());
  EXPECT_FALSE(marker->ring->Enabled());
  EXPECT_FALSE(marker->arrow->Enabled());
  EXPECT_FALSE(marker->distanceText->Enabled());
}

TEST_F(SphereMarkerTest, SwitchedOffInThePreferencesNothingShows) {
  prefs.SetInt(SphereMarker::PREF_KEY_SPHERE_MARKER, 0);
  game.Frames(1);
  EXPECT_FALSE(marker->IsShowing());
  EXPECT_FALSE(marker->ring->Enabled());
  EXPECT_FALSE(marker->arrow->Enabled());
  // Switching back on must bring the marker back within a frame, without loading the level again.
  prefs.SetInt(SphereMarker::PREF_KEY_SPHERE_MARKER, 1);
  game.Frames(1);
  EXPECT_TRUE(marker->IsShowing());
}

}  // namespace
