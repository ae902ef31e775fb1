// The aircraft cosmetics: the propellers' spin and blur states, the speed-dependent field
// of view and the wing-tip trails, on aeroplanes built in code and on the real prefab.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "flight/AeroplaneController.hpp"
#include "flight/AeroplanePropellerAnimator.hpp"
#include "flight/AirplaneTrails.hpp"
#include "flight/AirplaneUserControl.hpp"
#include "flight/FOVController.hpp"
#include "flight/SimplePropellerAnimator.hpp"
#include "platform/core/Scene.hpp"
#include "platform/math/Rotation.hpp"
#include "platform/physics/RigidBody.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/MeshRenderer.hpp"
#include "platform/render/TrailRenderer.hpp"
#include "support/TestGame.hpp"

using namespace pw;
using namespace pw::platform::core;
using namespace pw::platform::math;
using flight::AeroplaneController;
using flight::AeroplanePropellerAnimator;
using flight::AirplaneTrails;
using flight::FOVController;
using flight::SimplePropellerAnimator;
using platform::physics::RigidBody;
using platform::render::Camera;
using platform::render::MeshRenderer;
using platform::render::TrailRenderer;
using pw::test::Services;
using pw::test::TestGame;

namespace {

constexpr double FRAME = 0.02;  // seconds; one physics step per frame

/// An aeroplane without pilot input, with a tilted propeller model and a blur disc that is
/// not yet under the model; both renderers start visible. The aeroplane's object stays
/// inactive until an animator is wired, as a scene file would have it.
class PropellerTest : public ::testing::Test {
 protected:
  void SetUp() override { Build(); }
  /// A fresh scene with the aeroplane (for each row of a table).
  void Build() {
    Scene& scene = game.engine.SetScene(std::make_unique<Scene>("Propellers", -1));
    plane = &scene.CreateObject("Plane");
    plane->SetActive(false);
    plane->AddComponent<RigidBody>().useGravity = false;
    model = &plane->AddComponent<AeroplaneController>();
    model->m_ThrottleChangeSpeed = 50;  // one step of input x moves the throttle by x
    propeller = &scene.CreateObject("Propeller", plane);
    propeller->GetTransform().SetLocalRotation(START);
    modelRenderer = &propeller->AddComponent<MeshRenderer>();
    blur = &scene.CreateObject("PropellerBlur", plane);
    blurRenderer = &blur->AddComponent<MeshRenderer>();
  }

  SimplePropellerAnimator& AddSimple(float maxRpm, bool aroundX) {
    auto& a = plane->AddComponent<SimplePropellerAnimator>();
    a.propellerModel = propeller;
    a.maxRpm = maxRpm;
    a.rotateAroundX = aroundX;
    Activate();
    return a;
  }
  AeroplanePropellerAnimator& AddBlurring(float maxRpm = 2000, bool aroundX = false) {
    auto& a = plane->AddComponent<AeroplanePropellerAnimator>();
    a.m_PropellerModel = propeller;
    a.m_PropellerBlur = blur;
    a.m_PropellerBlurTextures = {"propeller", "propeller_blur_1", "propeller_blur_2",
                                 "propeller_blur_3"};
    a.m_MaxRpm = maxRpm;
    a.rotateAroundX = aroundX;
    Activate();
    return a;
  }
  void Activate() {
    plane->SetActive(true);
    game.Frames(1, FRAME);  // starts, at throttle 0
  }
  /// The throttle at exactly this value, without flying.
  void SetThrottle(float throttle) {
    model->Move(0, 0, 0, -1, false);
    model->Move(0, 0, 0, throttle, false);
    ASSERT_EQ(model->Throttle(), throttle);
  }
  /// Degrees between the propeller's local rotation and its start turned by `degrees`.
  float OffBy(float degrees, bool aroundX) const {
    Quat expected = START * AngleAxis(degrees, aroundX ? Vec3{1, 0, 0} : Vec3{0, 1, 0});
    return Angle(propeller->GetTransform().LocalRotation(), expected);
  }

  static inline const Quat START = FromEulerDegrees({90, 0, 30});
  TestGame game{Services::Platform};
  SceneObject* plane = nullptr;
  AeroplaneController* model = nullptr;
  SceneObject* propeller = nullptr;
  SceneObject* blur = nullptr;
  MeshRenderer* modelRenderer = nullptr;
  MeshRenderer* blurRenderer = nullptr;
};

struct SpinCase {
  float throttle;
  float maxRpm;
  bool aroundX;
  float degrees;  // in one 0.02 s frame
  const char* why;
};
const SpinCase SPIN_CASES[] = {
    {0.5f, 2000, false, 1200, "maxRpm x throttle x frame time x 60 (a factor 6 also lands on 120)"},
    {0.5f, 100, false, 60, "a factor 6 would turn 6 degrees"},
    {0.25f, 100, true, 30, "about the model's own x axis"},
    {0, 2000, false, 0, "engine idle"},
};

}  // namespace

TEST_F(PropellerTest, SimpleAnimatorTurnsAboutItsOwnAxisBySixtyTimesRpmThrottleAndFrameTime) {
  for (const SpinCase& c : SPIN_CASES) {
    Build();
    AddSimple(c.maxRpm, c.aroundX);
    SetThrottle(c.throttle);
    game.Frames(1, FRAME);
    EXPECT_LT(OffBy(c.degrees, c.aroundX), 0.01f) << c.why;
  }
}

TEST_F(PropellerTest, BlurringAnimatorTurnsLikeTheSimpleOne) {
  for (const SpinCase& c : SPIN_CASES) {
    Build();
    AddBlurring(c.maxRpm, c.aroundX);
    SetThrottle(c.throttle);
    game.Frames(1, FRAME);
    EXPECT_LT(OffBy(c.degrees, c.aroundX), 0.01f) << c.why;
  }
}

TEST_F(PropellerTest, BlurStatesFollowTheThrottleAcrossFourTextures) {
  AeroplanePropellerAnimator& animator = AddBlurring();
  EXPECT_EQ(blur->GetTransform().Parent(), &propeller->GetTransform()) << "turns with the model";
  EXPECT_EQ(animator.PropellorBlurState(), 0);
  EXPECT_TRUE(modelRenderer->Enabled());
  EXPECT_FALSE(blurRenderer->Enabled()) << "the first frame applies a state, even state 0";

  struct Row {
    float throttle;
    int state;
    const char* texture;  // on the disc; nullptr while the solid model shows
  };
  const Row rows[] = {
      {0.25f, 0, nullptr},  // at the start threshold: still the model
      {0.3f, 0, nullptr},   // floor(0.2 x 3) = 0
      {0.4f, 1, "propeller_blur_1"},
      {0.5f, 3, "propeller_blur_3"},
      {1.0f, 3, "propeller_blur_3"},
      {0.25f, 0, nullptr},  // back to the model
  };
  for (const Row& r : rows) {
    SetThrottle(r.throttle);
    game.Frames(1, FRAME);
    SCOPED_TRACE(r.throttle);
    EXPECT_EQ(animator.PropellorBlurState(), r.state);
    EXPECT_EQ(modelRenderer->Enabled(), r.texture == nullptr);
    EXPECT_EQ(blurRenderer->Enabled(), r.texture != nullptr);
    if (r.texture != nullptr) {
      EXPECT_EQ(blurRenderer->GetMaterial().mainTexture.name, r.texture);
    }
  }
}

TEST_F(PropellerTest, NothingTurnsWithoutAFlightModelOrAPropeller) {
  Scene& scene = game.Scene();
  SceneObject& bare = scene.CreateObject("Bare");
  bare.SetActive(false);
  bare.AddComponent<SimplePropellerAnimator>().propellerModel = propeller;
  bare.AddComponent<AeroplanePropellerAnimator>().m_PropellerModel = propeller;
  bare.SetActive(true);
  plane->AddComponent<AeroplanePropellerAnimator>().m_PropellerBlur = blur;  // no model
  Activate();
  SetThrottle(1);
  game.Frames(3, FRAME);
  EXPECT_LT(OffBy(0, false), 0.01f);
  EXPECT_TRUE(blurRenderer->Enabled()) << "untouched";
}

namespace {

/// A main camera at 60 degrees, an aeroplane with a speed cap of 35 whose pilot input is
/// off (as before the level starts), and the field-of-view control on an object of its own.
class FovTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Scene& scene = game.engine.SetScene(std::make_unique<Scene>("Fov", -1));
    camera = &scene.CreateObject("Camera").AddComponent<Camera>();
    camera->fieldOfView = 60;
    SceneObject& plane = scene.CreateObject("Plane");
    body = &plane.AddComponent<RigidBody>();
    body->useGravity = false;
    plane.AddComponent<AeroplaneController>().m_MaxSpeed = 35;
    plane.AddComponent<flight::AirplaneUserControl>().SetEnabled(false);
    fov = &scene.CreateObject("Fov").AddComponent<FOVController>();
    game.Frames(1, FRAME);
  }
  /// The field of view after a physics step at this speed.
  float FovAt(float speed) {
    body->SetVelocity({0, 0, speed});
    game.Frames(1, FRAME);
    return camera->fieldOfView;
  }

  TestGame game{Services::Platform};
  Camera* camera = nullptr;
  RigidBody* body = nullptr;
  FOVController* fov = nullptr;
};

}  // namespace

TEST_F(FovTest, WidensWithTheSquaredSpeedRatioUnclamped) {
  EXPECT_FLOAT_EQ(fov->BaseFov(), 60);
  EXPECT_NEAR(FovAt(0), 60, 1e-4f);
  EXPECT_NEAR(FovAt(17.5f), 63, 1e-4f) << "half the speed: a quarter of the 12 degrees";
  EXPECT_NEAR(FovAt(35), 72, 1e-4f);
  EXPECT_NEAR(FovAt(35.35f), 72.2412f, 1e-3f) << "just over the cap widens a little more";
  camera->fieldOfView = 90;  // someone else's change
  EXPECT_NEAR(FovAt(0), 60, 1e-4f) << "overwritten from the base fixed at the start";
}

TEST(FovWithoutAeroplane, LogsOnceAndLeavesTheCameraAlone) {
  TestGame game{Services::Platform};
  LogCapture log;
  Scene& scene = game.engine.SetScene(std::make_unique<Scene>("NoPlane", -1));
  auto& camera = scene.CreateObject("Camera").AddComponent<Camera>();
  camera.fieldOfView = 50;
  scene.CreateObject("Fov").AddComponent<FOVController>();
  game.Frames(5, FRAME);
  ASSERT_EQ(log.Count(LogLevel::Error), 1);
  EXPECT_EQ(log.Lines().front().message,
            "SKYFRAME StartLevelSequence: an AeroplaneUserControl component is missing in the "
            "scene");
  EXPECT_FLOAT_EQ(camera.fieldOfView, 50);
}

namespace {

std::vector<TrailRenderer*> TrailsUnder(SceneObject& container) {
  std::vector<TrailRenderer*> trails;
  container.GetComponentsInChildren(trails, true);
  return trails;
}

}  // namespace

// The vapour: none in calm flight below full speed, a wisp at full speed, thick in a turn
// at flying speed but not on the runway, never above 1.
TEST(AeroplaneVapourTrails, ShowOnlyAtSpeedOrInTurns) {
  AirplaneTrails t;
  struct Case {
    float speed, turn, least, most;
    const char* what;
  };
  const Case cases[] = {
      {20, 0, 0, 0, "slow and straight"},
      {t.vapourSpeed - 1, 5, 0, 0, "below the vapour speed, turning gently"},
      {t.fullSpeed, 0, t.speedStrength, t.speedStrength, "full speed, straight: the wisp"},
      {30, t.fullTurnRate, 1, 1, "a tight turn at flying speed"},
      {30, -t.fullTurnRate * 2, 1, 1, "tighter, the other way"},
      {30, (t.turnRate + t.fullTurnRate) / 2, 0.2f, 0.8f, "a middling turn"},
      {t.minTurnSpeed - 1, t.fullTurnRate, 0, 0, "turning on the runway"},
  };
  for (const Case& c : cases) {
    const float v = t.VapourStrength(c.speed, c.turn);
    EXPECT_GE(v, c.least - 1e-5f) << c.what;
    EXPECT_LE(v, c.most + 1e-5f) << c.what;
  }
}

// The real prefab in the FlightTest scene, at full throttle on the runway.
TEST(AeroplanePrefabCosmetics, BlurredPropellerAndWingTipTrailsThatSwitchOffAndWipe) {
  TestGame game{Services::Platform};
  ASSERT_TRUE(game.Load("FlightTest"));
  auto* trails = game.Scene().FindFirst<AirplaneTrails>();
  auto* animator = game.Scene().FindFirst<AeroplanePropellerAnimator>();
  ASSERT_NE(trails, nullptr);
  ASSERT_NE(animator, nullptr);
  SceneObject* container = trails->trailsContainer.Get();
  ASSERT_NE(container, nullptr);
  EXPECT_EQ(container->Path(), "Aeroplane/Trails");
  ASSERT_EQ(TrailsUnder(*container).size(), 2u);
  ASSERT_NE(animator->m_PropellerModel.Get(), nullptr);
  ASSERT_NE(animator->m_PropellerBlur.Get(), nullptr);
  auto* modelRenderer = animator->m_PropellerModel->GetComponent<MeshRenderer>();
  auto* blurRenderer = animator->m_PropellerBlur->GetComponent<MeshRenderer>();
  ASSERT_NE(modelRenderer, nullptr);
  ASSERT_NE(blurRenderer, nullptr);

  game.Seconds(3);  // the throttle winds up at 0.3 per second
  EXPECT_EQ(animator->PropellorBlurState(), 3);
  EXPECT_FALSE(modelRenderer->Enabled());
  EXPECT_TRUE(blurRenderer->Enabled());
  EXPECT_EQ(blurRenderer->GetMaterial().mainTexture.name, "propeller_blur_3");
  for (TrailRenderer* trail : TrailsUnder(*container)) {
    EXPECT_GT(trail->PointCount(), 2);
    EXPECT_EQ(trail->strength, 0) << "no vapour rolling down the runway";
    EXPECT_GT(trail->nearFade, 0) << "the ribbons fade out before they reach the camera";
    EXPECT_GT(trail->startWidth, trail->endWidth) << "widest at the wing tip";
  }

  trails->ClearTrails();
  for (TrailRenderer* trail : TrailsUnder(*container)) EXPECT_EQ(trail->PointCount(), 0);
  game.Frames(10);
  for (TrailRenderer* trail : TrailsUnder(*container)) EXPECT_GT(trail->PointCount(), 0);

  // The crash handling's order: switched off first, then wiped; the hidden ribbons are
  // wiped too, so no old path shows when they come back.
  trails->DeactivateTrails();
  EXPECT_FALSE(container->ActiveSelf());
  trails->ClearTrails();
  for (TrailRenderer* trail : TrailsUnder(*container)) EXPECT_EQ(trail->PointCount(), 0);
  trails->ActivateTrails();
  EXPECT_TRUE(container->ActiveSelf());

  trails->trailsContainer = nullptr;  // without a container every operation does nothing
  trails->DeactivateTrails();
  trails->ClearTrails();
  EXPECT_TRUE(container->ActiveSelf());
}
