// The listener: its global pause holds every source, plays during it start held, and the
// back end hears the pause, the volume and where the listener is.
#include <gtest/gtest.h>

#include <cmath>

#include "AudioTestGame.hpp"

using namespace pw::platform::audio;
using namespace pw::platform::core;
using pw::test::AudioTestGame;

namespace {
// Changes the listener's static pause and volume and its component in the scene, then reads the
// outcome from both the sources and the silent back end. Pause and volume belong to no scene or
// object: they reach a system made after they were set, and are back at their defaults once the
// next Engine is up. NEAR allows for rounding in positions added up frame by frame.
constexpr float NEAR = 1e-4f;
}

class AudioListenerTest : public ::testing::Test, public AudioTestGame {
 protected:
  AudioSource& AddSource(const char* name) {
    auto& s = game.Scene().CreateObject(name).AddComponent<AudioSource>();
    s.clip = tone;
    return s;
  }
};

TEST_F(AudioListenerTest, PauseHoldsEverySourceAndAPlayDuringItStartsHeld) {
  AudioSource& later = AddSource("Later");
  AudioSource& menu = AddSource("Menu");
  menu.ignoreListenerPause = true;
  source->Play();
  game.Seconds(0.5);

  AudioListener::SetPaused(true);
  EXPECT_TRUE(Backend().ListenerPaused());
  later.Play();
  menu.Play();
  game.Seconds(1);
  EXPECT_NEAR(source->Time(), 0.5f, NEAR);
  EXPECT_TRUE(source->IsPlaying()) << "held by the listener, not paused itself";
  EXPECT_TRUE(later.IsPlaying());
  EXPECT_EQ(later.Time(), 0) << "started held";
  EXPECT_NEAR(menu.Time(), 1.0f, NEAR) << "this one ignores the listener's pause";
  EXPECT_TRUE(Backend().Voice(menu.Voice())->settings.ignoreListenerPause);

  // Two holds are now on this source, its own and the listener's. Lifting the listener's leaves
  // the other, so it stays at 0.5 while Later moves from 0 to 0.25.
  source->Pause();
  AudioListener::SetPaused(false);
  EXPECT_FALSE(Backend().ListenerPaused());
  game.Seconds(0.25);
  EXPECT_NEAR(later.Time(), 0.25f, NEAR);
  EXPECT_NEAR(source->Time(), 0.5f, NEAR) << "its own pause still holds it";
}

TEST_F(AudioListenerTest, VolumeIsClampedAndHeardByTheBackEnd) {
  // NaN compares false with every number, so a clamp made of comparisons alone could let it
  // through; here it counts as 0.
  const std::pair<float, float> cases[] = {{0.5f, 0.5f}, {2, 1}, {-1, 0}, {NAN, 0}};
  for (auto [asked, kept] : cases) {
    AudioListener::SetVolume(asked);
    EXPECT_EQ(AudioListener::Volume(), kept) << asked;
    EXPECT_EQ(Backend().MasterVolume(), kept) << asked;
  }
}

TEST_F(AudioListenerTest, TheEnabledListenerIsWhereSoundIsHeardFrom) {
  SceneObject& ears = game.Scene().CreateObject("Ears");
  auto& listener = ears.AddComponent<AudioListener>();
  ears.GetTransform().SetPosition({1, 2, 3});
  EXPECT_EQ(AudioListener::Active(), &listener);
  // Active answers at once, but the back end is told the position as a frame runs, so one must
  // follow the move.
  game.Frames(1);
  EXPECT_EQ(Backend().ListenerPosition(), (pw::platform::math::Vec3{1, 2, 3}));

  source->spatialBlend = 1;
  source->GetTransform().SetPosition({0, 0, 9});
  source->Play();
  game.Frames(1);
  EXPECT_EQ(Backend().Voice(source->Voice())->settings.position.z, 9);

  listener.SetEnabled(false);
  EXPECT_EQ(AudioListener::Active(), nullptr);
}

TEST(AudioListenerStateTest, ASystemMadeLaterHearsTheCurrentPauseAndVolume) {
  {
    Engine engine(PW_TEST_CONTENT_DIR);
    AudioListener::SetPaused(true);
    AudioListener::SetVolume(0.3f);
    // No audio system existed when the pause and volume were set, so its back end can only have
    // them from the static state.
    AudioSystem audio;
    auto& backend = static_cast<SilentAudioBackend&>(audio.Backend());
    EXPECT_TRUE(backend.ListenerPaused());
    EXPECT_FLOAT_EQ(backend.MasterVolume(), 0.3f);
  }
  Engine next(PW_TEST_CONTENT_DIR);  // the next game starts unpaused at full volume
  EXPECT_FALSE(AudioListener::IsPaused());
  EXPECT_EQ(AudioListener::Volume(), 1);
}
