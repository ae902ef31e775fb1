// The post-effect settings come from the effect components on the camera's object: an
// absent or disabled one, or one the player switched off, does nothing. Played on a real level: it
// starts grey and has its colours back after take-off.
#include <gtest/gtest.h>

#include "TestImage.hpp"
#include "platform/core/Scene.hpp"
#include "platform/render/BloomEffect.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/ColorCorrectionEffect.hpp"
#include "platform/render/NoiseAndScratchesEffect.hpp"
#include "platform/render/QualitySettings.hpp"
#include "platform/render/post/PostSettings.hpp"
#include "platform/ui/PointerRouter.hpp"
#include "support/EventRecorder.hpp"
#include "support/TestGame.hpp"

namespace pw::platform::render::post {
namespace {

// The first test takes a new PostSettings snapshot from a bare camera object after each change: no
// effects, effects on another object, effects of its own, the player's switches, and disabled
// components. The second needs a GL window and joins three parts. FromCamera reads the main camera
// of a loaded level, PostChain applies those settings to the fixed TestImage, and the mean chroma
// of the pixels read back is compared before and after take-off. As the image stays the same, the
// change in chroma comes from the settings.
TEST(PostSettings, ReadsTheEffectsOnTheCamerasObjectWhileEnabled) {
  test::TestGame game;
  core::Scene& scene = game.NewScene();
  core::SceneObject& eye = scene.CreateObject("Eye");
  Camera& camera = eye.AddComponent<Camera>();
  PostSettings none = PostSettings::FromCamera(camera);
  EXPECT_FALSE(none.bloomEnabled);
  EXPECT_FALSE(none.colorCorrectionEnabled);
  EXPECT_FALSE(none.noiseEnabled);

  // Effects on another object are not this camera's.
  core::SceneObject& other = scene.CreateObject("Other");
  other.AddComponent<BloomEffect>();
  // Were the lookup scene-wide instead of per object, these two components would switch the
  // effects on and the next checks would fail.
  other.AddComponent<ColorCorrectionEffect>().saturation = 0;
  EXPECT_FALSE(PostSettings::FromCamera(camera).bloomEnabled);
  EXPECT_FALSE(PostSettings::FromCamera(camera).colorCorrectionEnabled);

  auto& bloom = eye.AddComponent<BloomEffect>();
  // Each value differs from the others, so two fields copied into each other's place would show up
  // below.
  bloom.intensity = 2.3f;
  bloom.threshold = 0.4f;
  auto& color = eye.AddComponent<ColorCorrectionEffect>();
  color.saturation = 0.25f;
  auto& noise = eye.AddComponent<NoiseAndScratchesEffect>();
  noise.grainIntensity = 0.3f;
  noise.scratchIntensity = 0.7f;
  // The clock has not moved before this, so half a second of play gives a timeSeconds of 0.5.
  game.Seconds(0.5);
  PostSettings all = PostSettings::FromCamera(camera);
  EXPECT_TRUE(all.bloomEnabled);
  EXPECT_FLOAT_EQ(all.bloomIntensity, 2.3f);
  EXPECT_FLOAT_EQ(all.bloomThreshold, 0.4f);
  EXPECT_TRUE(all.colorCorrectionEnabled);
  EXPECT_FLOAT_EQ(all.saturation, 0.25f);
  EXPECT_TRUE(all.noiseEnabled);
  EXPECT_FLOAT_EQ(all.grainIntensity, 0.3f);
  EXPECT_FLOAT_EQ(all.scratchIntensity, 0.7f);
  EXPECT_NEAR(all.timeSeconds, 0.5, 1e-6) << "real seconds since start-up";

  QualitySettings::SetBloomAllowed(false);  // the player's switches
  QualitySettings::SetFilmGrainAllowed(false);
  PostSettings switchedOff = PostSettings::FromCamera(camera);
  EXPECT_FALSE(switchedOff.bloomEnabled);
  EXPECT_TRUE(switchedOff.colorCorrectionEnabled);
  EXPECT_FALSE(switchedOff.noiseEnabled);
  // The switches are static and outlive this test, so they are put back. The components were never
  // touched, so the effects return without being enabled again.
  QualitySettings::SetBloomAllowed(true);
  QualitySettings::SetFilmGrainAllowed(true);
  EXPECT_TRUE(PostSettings::FromCamera(camera).bloomEnabled);
  EXPECT_TRUE(PostSettings::FromCamera(camera).noiseEnabled);

  bloom.SetEnabled(false);
  color.SetEnabled(false);
  noise.SetEnabled(false);
  PostSettings off = PostSettings::FromCamera(camera);
  EXPECT_FALSE(off.bloomEnabled);
  EXPECT_FALSE(off.colorCorrectionEnabled);
  EXPECT_FALSE(off.noiseEnabled);
}

TEST(PostSettings, ALevelStartsGreyAndHasItsColoursBackAfterTakeOff) {
  PW_REQUIRE_GL_WINDOW();
  // Get() is dereferenced here, so the window requirement has to come first.
  gl::GlWindow& window = *test::GlTestWindow::Get();
  PostChain chain;
  test::TestImage image;
  auto built = image.Init();
  ASSERT_TRUE(built.ok()) << built.Error();
  built = chain.Init(window.IsEs(), window.HasFloatColorBuffer());
  ASSERT_TRUE(built.ok()) << built.Error();

  // Constructed before the game, so it is there when the level loads and is destroyed after the
  // game.
  test::EventRecorder events;
  test::TestGame game{test::Services::Platform};
  ASSERT_TRUE(game.Load("Level1"));
  game.Frames(2);
  ASSERT_NE(Camera::Main(), nullptr);
  PostSettings menu = PostSettings::FromCamera(*Camera::Main());
  EXPECT_TRUE(menu.bloomEnabled);
  EXPECT_FALSE(menu.noiseEnabled);
  EXPECT_LT(test::MeanChroma(image.Frame(chain, menu)), 0.5) << "grey in the menu";

  core::SceneObject* play = game.Scene().Find("PlayButton");
  ASSERT_NE(play, nullptr);
  game.Seconds(2.1);  // the menu shows Play after a moment
  ASSERT_EQ(ui::PointerRouter::Main().ClickObject(*play), play);
  while (events.FirstTime("OnTakeOffEvent") < 0 && core::Time::ScaledTime() < 30) game.Frames(1);
  // FirstTime is negative until the event is seen, so this stops the test if the loop gave up at
  // 30 s of scaled time.
  ASSERT_GT(events.FirstTime("OnTakeOffEvent"), 0);
  game.Seconds(2);
  ASSERT_NE(Camera::Main(), nullptr);
  // The main camera is looked up again rather than kept from the menu.
  auto flying = image.Frame(chain, PostSettings::FromCamera(*Camera::Main()));
  EXPECT_GT(test::MeanChroma(flying), 15) << "the colours are back";
}

}  // namespace
}  // namespace pw::platform::render::post
