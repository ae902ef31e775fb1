// The mixer back end, heard: sources on SDL's dummy driver (which mixes in real time),
// the mixed output read through Mix_SetPostMix. A playing source is heard; a paused
// one, the listener's pause and a volume of 0 are silent; the music volume scales the
// music only; a placed source to the right is louder on the right; voices started while
// the clips are still being made start as they were last told.
#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <thread>

#include "platform/audio/AudioClips.hpp"
#include "platform/audio/AudioListener.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/audio/AudioSystem.hpp"
#include "platform/audio/mixer/MixerAudioBackend.hpp"
#include "platform/core/Scene.hpp"
#include "platform/core/Transform.hpp"
#include "support/ContentFolder.hpp"
#include "support/TestGame.hpp"

using namespace pw::platform::audio;
using namespace pw::platform::core;
using pw::test::TestGame;

namespace {

struct Heard {
  std::atomic<double> left{0};
  std::atomic<double> right{0};
  std::atomic<long> frames{0};
  std::atomic<long> crossings{0};
  std::int16_t last = 0;
};
Heard heard;

void PostMix(void*, Uint8* stream, int length) {
  const auto* s = reinterpret_cast<const std::int16_t*>(stream);
  const int frames = length / 4;  // 16-bit stereo
  double l = 0;
  double r = 0;
  long crossings = 0;
  for (int i = 0; i < frames; ++i) {
    if ((s[2 * i] >= 0) != (heard.last >= 0)) crossings++;
    heard.last = s[2 * i];
    l += double(s[2 * i]) * s[2 * i];
    r += double(s[2 * i + 1]) * s[2 * i + 1];
  }
  heard.left = heard.left + l;
  heard.right = heard.right + r;
  heard.frames += frames;
  heard.crossings += crossings;
}

AudioClipPtr Tone(float hz) {
  auto clip = std::make_shared<AudioClip>();
  clip->name = "tone";
  clip->length = 1;
  clip->loop = true;
  SynthRecipe r;
  r.wave = Wave::Sine;
  r.fromHz = r.toHz = hz;
  r.volume = 0.8f;
  clip->synth.push_back(r);
  return clip;
}

struct Loudness {
  double left = 0;
  double right = 0;
  /// Of the left side: twice the note's frequency.
  double crossingsPerSecond = 0;
  double both() const { return (left + right) / 2; }
};

}  // namespace

class MixerBackendTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto mixer = MixerAudioBackend::Open(true);
    if (!mixer.ok()) GTEST_SKIP() << mixer.Error();
    ASSERT_EQ((*mixer)->DeviceChannels(), 2);
    audio.SetBackend(std::move(*mixer));
    Mix_SetPostMix(&PostMix, nullptr);
    game.engine.AddSystem(audio);
    Scene& scene = game.NewScene();
    scene.CreateObject("Listener").AddComponent<AudioListener>();
    music = &scene.CreateObject("Music").AddComponent<AudioSource>();
    music->clip = Tone(440);
    music->loop = true;
    music->music = true;
    effect = &scene.CreateObject("Effect").AddComponent<AudioSource>();
    effect->clip = Tone(660);
    effect->loop = true;
  }
  void TearDown() override {
    Mix_SetPostMix(nullptr, nullptr);
    game.engine.UnloadActiveScene();
    audio.SetBackend(nullptr);
  }

  /// What the mixer put out over a while, once what was queued before has played (RMS of
  /// full scale per side). One frame of the game runs first, so the back end hears it.
  Loudness Listen() {
    game.Frames(1);
    std::this_thread::sleep_for(std::chrono::milliseconds(120));
    heard.left = 0;
    heard.right = 0;
    heard.frames = 0;
    heard.crossings = 0;
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
    const auto frames = static_cast<double>(std::max<long>(1, heard.frames.load()));
    EXPECT_GT(heard.frames.load(), 1000) << "the dummy driver mixes in real time";
    int rate = 0;
    Mix_QuerySpec(&rate, nullptr, nullptr);
    return {std::sqrt(heard.left / frames) / 32767, std::sqrt(heard.right / frames) / 32767,
            static_cast<double>(heard.crossings.load()) / frames * rate};
  }

  AudioSystem audio;
  TestGame game;
  AudioSource* music = nullptr;
  AudioSource* effect = nullptr;
};

TEST_F(MixerBackendTest, APlayingSourceIsHeardAndPauseTheListenersPauseAndVolumeZeroAreSilent) {
  EXPECT_LT(Listen().both(), 1e-4) << "nothing plays yet";
  music->Play();
  const double playing = Listen().both();
  EXPECT_GT(playing, 0.2) << "a sine of 0.8 at full volume";

  music->Pause();
  EXPECT_LT(Listen().both(), 1e-4) << "paused";
  music->UnPause();
  EXPECT_NEAR(Listen().both(), playing, playing * 0.1) << "resumed";

  AudioListener::SetPaused(true);
  EXPECT_LT(Listen().both(), 1e-4) << "the listener's pause";
  effect->Play();  // started while the listener is paused: held with the rest
  EXPECT_LT(Listen().both(), 1e-4);
  AudioListener::SetPaused(false);
  EXPECT_GT(Listen().both(), playing) << "both sound once the listener goes on";
  effect->Stop();

  music->SetVolume(0);
  EXPECT_LT(Listen().both(), 1e-4) << "volume 0";
  music->SetVolume(0.5f);
  EXPECT_NEAR(Listen().both(), playing * 0.5, playing * 0.1);
  music->SetVolume(1);
  AudioListener::SetVolume(0);
  EXPECT_LT(Listen().both(), 1e-4) << "the master volume";
  AudioListener::SetVolume(1);
  music->Stop();
  EXPECT_LT(Listen().both(), 1e-4) << "stopped";
}

TEST_F(MixerBackendTest, TheMusicVolumeScalesTheMusicOnlyAndTheEffectsVolumeTheRest) {
  music->Play();
  const double alone = Listen().both();
  AudioListener::SetMusicVolume(0);
  EXPECT_LT(Listen().both(), 1e-4);
  effect->Play();
  EXPECT_NEAR(Listen().both(), alone, alone * 0.1) << "the effect plays on at full volume";
  AudioListener::SetEffectsVolume(0);
  EXPECT_LT(Listen().both(), 1e-4);
  AudioListener::SetMusicVolume(1);
  EXPECT_NEAR(Listen().both(), alone, alone * 0.1) << "the music is back, the effect silent";
  AudioListener::SetEffectsVolume(1);
  AudioListener::SetMusicVolume(1);
}

TEST_F(MixerBackendTest, APlacedSourceToTheRightIsLouderOnTheRightAndQuieterFarAway) {
  effect->spatialBlend = 1;
  effect->GetTransform().SetPosition({4, 0, 0});  // the listener at the origin faces +z
  effect->Play();
  const Loudness near = Listen();
  EXPECT_GT(near.right, near.left * 2) << "panned right";
  effect->GetTransform().SetPosition({0, 0, 200});
  const Loudness far = Listen();
  EXPECT_LT(far.both(), near.both() * 0.5) << "falls with distance";
  EXPECT_NEAR(far.left, far.right, far.both() * 0.2) << "straight ahead";
}

TEST_F(MixerBackendTest, PitchRaisesTheNoteOfAVoiceWhileItPlays) {
  // Zero crossings a second of what the mixer puts out tell the note: two a cycle.
  effect->Play();
  EXPECT_NEAR(Listen().crossingsPerSecond, 2 * 660, 60);
  effect->pitch = 1.5f;
  const Loudness higher = Listen();
  EXPECT_NEAR(higher.crossingsPerSecond, 2 * 990, 80);
  EXPECT_GT(higher.both(), 0.2);
}

namespace {

/// The mixer's output a moment from now (RMS of full scale, both sides).
double HeardNow() {
  std::this_thread::sleep_for(std::chrono::milliseconds(120));
  heard.left = 0;
  heard.right = 0;
  heard.frames = 0;
  std::this_thread::sleep_for(std::chrono::milliseconds(150));
  const auto frames = static_cast<double>(std::max<long>(1, heard.frames.load()));
  return std::sqrt((heard.left + heard.right) / 2 / frames) / 32767;
}

}  // namespace

// The list's clips are made on a worker thread after Open. A long loop keeps it busy while
// voices are told things: each starts as last told once the clips are made, and a
// one-shot's start waits for them (whether or not the worker was done by then).
TEST(MixerClipsMadeAhead, VoicesToldThingsWhileTheirClipIsMadeStartAsLastToldAndAOneShotWaits) {
  pw::test::ContentFolder content;
  content.Write("audio/clips.json", R"({"clips": [
      {"name": "drone", "length": 120, "loop": true,
       "synth": [{"wave": "sine", "from": 440, "volume": 0.8}, {"wave": "noise", "from": 500, "volume": 0.1}]},
      {"name": "blip", "length": 0.05, "synth": {"wave": "sine", "from": 880, "volume": 0.5}}]})");
  TestGame game(content.Path());
  auto opened = MixerAudioBackend::Open(true);
  if (!opened.ok()) GTEST_SKIP() << opened.Error();
  MixerAudioBackend& mixer = **opened;
  Mix_SetPostMix(&PostMix, nullptr);
  const AudioClipPtr drone = AudioClips::Find("drone");
  const AudioClipPtr blip = AudioClips::Find("blip");
  ASSERT_TRUE(drone && blip);
  VoiceSettings settings;
  settings.loop = true;
  mixer.StartVoice(1, drone, settings);
  mixer.StartVoice(2, drone, settings);
  mixer.StopVoice(2);
  mixer.StartVoice(3, drone, settings);
  mixer.PauseVoice(3, true);
  settings.volume = 0.5f;
  mixer.UpdateVoice(1, settings);

  mixer.PlayOneShot(blip, VoiceSettings{});
  EXPECT_TRUE(mixer.ClipsMade()) << "the one-shot waited for the worker";
  EXPECT_EQ(mixer.BusyChannels(), 3) << "voices 1 and 3 and the one-shot; 2 was stopped";
  const double half = HeardNow();
  EXPECT_GT(half, 0.1) << "voice 1 plays, at the volume it was last given";
  EXPECT_LT(half, 0.5);
  mixer.PauseVoice(1, true);
  EXPECT_LT(HeardNow(), 1e-4) << "voice 3 started held";
  mixer.PauseVoice(3, false);
  EXPECT_GT(HeardNow(), half * 1.5) << "voice 3 at full volume";
  Mix_SetPostMix(nullptr, nullptr);
}
