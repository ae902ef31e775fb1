// TrailRenderer: points follow movement, age by scaled time, and stop coming while the
// trail is not emitting.
#include <gtest/gtest.h>

#include "platform/render/TrailRenderer.hpp"
#include "support/TestGame.hpp"

using namespace pw::platform::core;
using pw::platform::math::Vec3;
using pw::platform::render::TrailRenderer;
using pw::test::TestGame;

class TrailRendererTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SceneObject& object = game.NewScene().CreateObject("Wing");
    trail = &object.AddComponent<TrailRenderer>();
    // Half a second is 30 frames of the test game, the figure the expiry tests below count with.
    trail->time = 0.5f;
    trail->minVertexDistance = 0.5f;
    move = &object.GetTransform();
  }
  /// Runs frames, moving the object by step metres along x before each.
  void Fly(int frames, float step) {
    // The move comes before the frame, so each frame's update sees the new position and can add at
    // most one point for it.
    for (int i = 0; i < frames; ++i) {
      move->Translate({step, 0, 0});
      game.Frames(1);
    }
  }
  TestGame game;
  TrailRenderer* trail = nullptr;
  Transform* move = nullptr;
};

TEST_F(TrailRendererTest, PointsComeWithMovementBeyondTheMinimumDistance) {
  game.Frames(5);
  ASSERT_EQ(trail->PointCount(), 1) << "where the trail starts, then nothing while still";

  // The start point is at 0. Steps to 0.2 and 0.4 are too close, 0.6 adds a point, 0.8 and 1.0 are
  // within 0.5 of that one, and 1.2 adds the third.
  Fly(6, 0.2f);  // 1.2 m: a point each time the object is more than 0.5 m from the last
  ASSERT_EQ(trail->PointCount(), 3);
  EXPECT_NEAR(trail->Points()[1].position.x, 0.6f, 1e-5);
  EXPECT_NEAR(trail->Points()[2].position.x, 1.2f, 1e-5);
  EXPECT_LT(trail->Points()[1].time, trail->Points()[2].time) << "oldest first";

  trail->minVertexDistance = 0;
  Fly(3, 0.01f);
  EXPECT_EQ(trail->PointCount(), 6) << "with no minimum, any movement adds a point";
}

TEST_F(TrailRendererTest, PointsExpireAfterTheirTimeInScaledTimeOnly) {
  Fly(10, 1.0f);  // a point a frame
  // One more frame without movement: it ages the points but adds none.
  game.Frames(1);
  const int flying = trail->PointCount();
  EXPECT_EQ(flying, 10) << "30 frames make 0.5 s; all ten are younger";

  Time::SetTimeScale(0);
  // 120 frames would be 2 s at normal speed, four times a point's life, so ageing by unscaled time
  // would empty the trail here.
  game.Frames(120);
  EXPECT_EQ(trail->PointCount(), flying) << "a paused game keeps its trail";

  Time::SetTimeScale(1);
  // 24 more frames bring the oldest point to about 34 frames of age and the newest to about 25, so
  // the limit of 30 falls between them.
  game.Seconds(0.4);
  EXPECT_GT(trail->PointCount(), 0);
  EXPECT_LT(trail->PointCount(), flying) << "the oldest went first";
  game.Seconds(0.2);
  // The object is still and the trail still emits, yet no new start point appears: running out of
  // points does not restart the trail the way Clear() does.
  EXPECT_EQ(trail->PointCount(), 0);
}

TEST_F(TrailRendererTest, NotEmittingAddsNothingButPointsStillAge) {
  trail->emitting = false;
  Fly(10, 1.0f);
  EXPECT_EQ(trail->PointCount(), 0);

  trail->emitting = true;
  Fly(5, 1.0f);
  trail->emitting = false;
  Fly(3, 1.0f);
  EXPECT_EQ(trail->PointCount(), 5);
  // The newest point was already three frames old when the flight ended, so another 30 frames take
  // all five past their time.
  game.Seconds(0.5);
  EXPECT_EQ(trail->PointCount(), 0);
}

TEST_F(TrailRendererTest, ClearEmptiesAndTheTrailRestartsWhereTheObjectIsNow) {
  Fly(5, 1.0f);
  trail->Clear();
  EXPECT_EQ(trail->PointCount(), 0);
  game.Frames(1);
  ASSERT_EQ(trail->PointCount(), 1) << "a new start, though the object has not moved since";
  EXPECT_EQ(trail->Points()[0].position, (Vec3{5, 0, 0}));
}

TEST_F(TrailRendererTest, SteadyFlightReusesTheSameStorage) {
  trail->minVertexDistance = 0;
  // 120 frames are four lifetimes, so the count has settled and the storage has reached its full
  // size before its address is taken.
  Fly(120, 1.0f);  // past the point where as many points go as come
  const auto* storage = trail->Points().data();
  const int count = trail->PointCount();
  Fly(600, 1.0f);
  EXPECT_EQ(trail->Points().data(), storage) << "no frame reallocated the points";
  EXPECT_EQ(trail->PointCount(), count);
}

// How a point is drawn: fainter with age and with a weaker strength, gone at strength 0,
// wider at the newest end, fading out near the eye.
TEST_F(TrailRendererTest, APointsLookFollowsItsAgeStrengthPlaceAndDistance) {
  // A life of 1 and points stamped with time 0 make LookOf's fourth argument equal to the share of
  // life used up. The second and third are the point's index and the point count, and the last is
  // the distance to the eye.
  trail->time = 1;
  trail->startWidth = 0.5f;
  trail->endWidth = 0.1f;
  trail->color = {1, 1, 1, 0.6f};
  trail->nearFade = 10;
  const pw::platform::render::TrailPoint full{{0, 0, 0}, 0, 1}, weak{{0, 0, 0}, 0, 0.3f},
      none{{0, 0, 0}, 0, 0};
  const auto fresh = trail->LookOf(full, 9, 10, 0, 50);
  EXPECT_NEAR(fresh.alpha, 0.6f, 1e-5);
  EXPECT_NEAR(fresh.width, 0.5f, 1e-5) << "the newest point, at the wing tip";
  EXPECT_NEAR(trail->LookOf(full, 0, 10, 0, 50).width, 0.1f, 1e-5) << "the oldest";
  // Strictly less than half at half its life: a straight-line fade would give exactly half and
  // fail. The near fade is held to the same at 5 of its 10 m.
  EXPECT_LT(trail->LookOf(full, 9, 10, 0.5f, 50).alpha, fresh.alpha * 0.5f) << "fades with age";
  EXPECT_EQ(trail->LookOf(full, 9, 10, 1, 50).alpha, 0) << "gone at its time";
  const auto faint = trail->LookOf(weak, 9, 10, 0, 50);
  // Strength scales the colour's alpha: 0.6 x 0.3 = 0.18.
  EXPECT_NEAR(faint.alpha, 0.18f, 1e-5);
  EXPECT_LT(faint.width, fresh.width);
  EXPECT_EQ(trail->LookOf(none, 9, 10, 0, 50).alpha, 0) << "no vapour, nothing drawn";
  EXPECT_LT(trail->LookOf(full, 9, 10, 0, 5).alpha, fresh.alpha * 0.5f) << "near the eye";
  EXPECT_EQ(trail->LookOf(full, 9, 10, 0, 0).alpha, 0);
  // Zero switches the near fade off, so even a point at distance 0 keeps its full alpha.
  trail->nearFade = 0;
  EXPECT_NEAR(trail->LookOf(full, 9, 10, 0, 0).alpha, 0.6f, 1e-5) << "no near fade asked";
}

TEST_F(TrailRendererTest, PointsKeepTheStrengthTheyWereAddedWith) {
  trail->strength = 0;
  // Steps of 0.6 m exceed the 0.5 m minimum, so each frame adds a point: two with strength 0, then
  // two with the clamped 1.
  Fly(2, 0.6f);
  trail->strength = 2;  // clamped
  Fly(2, 0.6f);
  ASSERT_GE(trail->PointCount(), 4);
  EXPECT_EQ(trail->Points()[1].strength, 0);
  EXPECT_EQ(trail->Points()[trail->Points().size() - 1].strength, 1);
}
