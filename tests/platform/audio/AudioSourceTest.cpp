// AudioSource on the silent back end: play, pause, resume, stop and one-shots, and the
// position moving by real time whatever the time scale.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "AudioTestGame.hpp"
#include "platform/core/Log.hpp"

using namespace pw::platform::audio;
using namespace pw::platform::core;
using pw::test::AudioTestGame;

namespace {
// Steps a source through its play states and compares the source's own answers with the voice the
// silent back end holds for it and with the entries in AudioLog. A voice begins with Play and ends
// with a stop, the clip's end, a disable or the loss of its object; a pause keeps it. One-shots
// are counted apart from voices and do not make the source playing. Positions move as Seconds or
// Frames run the game, so a check straight after Play finds 0.
constexpr float NEAR = 1e-4f;
}

class AudioSourceTest : public ::testing::Test, public AudioTestGame {};

TEST_F(AudioSourceTest, PositionFollowsRealTimeAtAnyTimeScaleAndPitchScalesIt) {
  source->Play();
  EXPECT_TRUE(source->IsPlaying());
  EXPECT_EQ(source->Time(), 0);
  game.Seconds(0.5);
  EXPECT_NEAR(source->Time(), 0.5f, NEAR);

  // A scale of 0 stops scaled time altogether, so the step from 0.5 to 1.0 can only come from real
  // time.
  Time::SetTimeScale(0);
  game.Seconds(0.5);
  EXPECT_NEAR(source->Time(), 1.0f, NEAR) << "audio does not follow the time scale";

  // Changed while the voice plays: 0.25 s at pitch 2 moves the position by 0.5, from 1.0 to 1.5.
  source->pitch = 2;
  game.Seconds(0.25);
  EXPECT_NEAR(source->Time(), 1.5f, NEAR);
}

TEST_F(AudioSourceTest, PauseHoldsUnPauseResumesAndPlayAfterPauseStartsAgain) {
  source->Play();
  game.Seconds(0.5);
  source->Pause();
  EXPECT_FALSE(source->IsPlaying());
  EXPECT_TRUE(source->IsPaused());
  EXPECT_TRUE(Backend().Voice(source->Voice())->paused);
  game.Seconds(1);
  EXPECT_NEAR(source->Time(), 0.5f, NEAR);

  source->UnPause();
  source->UnPause();  // no longer paused: nothing
  EXPECT_FALSE(Backend().Voice(source->Voice())->paused);
  game.Seconds(0.25);
  EXPECT_NEAR(source->Time(), 0.75f, NEAR);

  source->Pause();
  // Kept because Play gives the source a new voice, and the old id is needed to show that the held
  // one did not linger.
  const VoiceId paused = source->Voice();
  source->Play();
  EXPECT_TRUE(source->IsPlaying());
  EXPECT_EQ(source->Time(), 0);
  EXPECT_NE(source->Voice(), paused);
  EXPECT_EQ(Backend().Voice(paused), nullptr) << "the held voice ended";
  EXPECT_EQ(Backend().VoiceCount(), 1);
}

TEST_F(AudioSourceTest, StopRewindsAndOnAStoppedSourceStopPauseAndUnPauseDoNothing) {
  source->Play();
  game.Seconds(0.3);
  source->Stop();
  EXPECT_FALSE(source->IsPlaying());
  EXPECT_EQ(source->Time(), 0);
  EXPECT_EQ(Backend().VoiceCount(), 0);

  LogCapture log;  // the silent back end would warn of a voice it does not have
  source->Stop();
  source->Pause();
  source->UnPause();
  game.Seconds(0.3);
  EXPECT_TRUE(log.Lines().empty());
  EXPECT_FALSE(source->IsPlaying());
  // A pause on a stopped source is not remembered.
  EXPECT_FALSE(source->IsPaused());
  EXPECT_EQ(source->Time(), 0);
}

TEST_F(AudioSourceTest, AClipEndsAtItsLengthUnlessItLoops) {
  source->Play();
  // The two checks fall at 1.9 and 2.1 s, well clear of the end at 2 s, so rounding in the frame
  // steps cannot decide them.
  game.Seconds(1.9);
  EXPECT_TRUE(source->IsPlaying());
  game.Seconds(0.2);
  EXPECT_FALSE(source->IsPlaying()) << "the two-second clip is over";
  EXPECT_EQ(source->Time(), 0);
  EXPECT_EQ(Backend().VoiceCount(), 0);

  source->loop = true;
  source->Play();
  // 4.5 s less two lengths of 2 s leaves 0.5. The tolerance is wider than NEAR because some 270
  // frames add up their rounding.
  game.Seconds(4.5);
  EXPECT_TRUE(source->IsPlaying());
  EXPECT_NEAR(source->Time(), 0.5f, 1e-3f) << "wrapped round twice";
  EXPECT_TRUE(Backend().Voice(source->Voice())->settings.loop);
}

TEST_F(AudioSourceTest, OneShotsAreLoggedAndLeaveThePlayStateAlone) {
  source->SetVolume(0.8f);
  // Gives the entries a real time other than 0 to be checked against.
  game.Seconds(1);
  source->PlayOneShot(blip, 0.5f);
  // The volume logged is the source's times the one-shot's, clamped after multiplying: 0.8 x 0.5
  // is 0.4, and 0.8 x 3 is 2.4, kept as 1. Clamping the 3 first would give 0.8.
  source->PlayOneShot(blip, 3);
  EXPECT_FALSE(source->IsPlaying());
  EXPECT_EQ(Backend().OneShotCount(), 2);
  source->Play();

  const auto& log = AudioLog::Entries();
  ASSERT_EQ(log.size(), 3u);
  EXPECT_EQ(log[0].clip, "blip");
  EXPECT_EQ(log[0].source, "Speaker");
  EXPECT_TRUE(log[0].oneShot);
  EXPECT_NEAR(log[0].realTime, 1.0, 1e-6);
  EXPECT_FLOAT_EQ(log[0].volume, 0.4f);
  EXPECT_FLOAT_EQ(log[1].volume, 1) << "a one-shot's volume is clamped too";
  EXPECT_EQ(log[2].clip, "tone");
  EXPECT_FALSE(log[2].oneShot);
  EXPECT_EQ(AudioLog::Count("blip"), 2);
  AudioLog::Clear();
  EXPECT_TRUE(AudioLog::Entries().empty());
}

TEST_F(AudioSourceTest, VolumeIsKeptBetweenZeroAndOne) {
  const std::pair<float, float> cases[] = {{0.25f, 0.25f}, {1.5f, 1}, {-1, 0}, {NAN, 0}};
  source->Play();
  for (auto [asked, kept] : cases) {
    // No frame runs before the checks, so SetVolume itself has to pass the new volume to the
    // voice.
    source->SetVolume(asked);
    EXPECT_EQ(source->Volume(), kept) << asked;
    EXPECT_EQ(Backend().Voice(source->Voice())->settings.volume, kept) << "heard at once";
  }
}

TEST_F(AudioSourceTest, MisuseLogsOneLineAndDoesNothing) {
  SceneObject& off = game.Scene().CreateObject("Off");
  auto& disabled = off.AddComponent<AudioSource>();
  disabled.clip = tone;
  disabled.SetEnabled(false);
  auto& noClip = game.Scene().CreateObject("Empty").AddComponent<AudioSource>();
  // The order matters: the last case enables the source again, so that only the inactive object
  // stands in its way, and must therefore come after the disabled one.
  const std::pair<const char*, std::function<void()>> cases[] = {
      {"Play with no clip", [&] { noClip.Play(); }},
      {"a one-shot of no clip", [&] { noClip.PlayOneShot(nullptr); }},
      {"Play on a disabled source", [&] { disabled.Play(); }},
      {"a one-shot on an inactive object",
       [&] {
         disabled.SetEnabled(true);
         off.SetActive(false);
         disabled.PlayOneShot(blip);
       }},
  };
  for (const auto& [what, call] : cases) {
    LogCapture log;
    call();
    EXPECT_EQ(log.Count(LogLevel::Warning), 1) << what;
    // With the count above, this shows that the warning is the only line at any level.
    EXPECT_EQ(log.Lines().size(), 1u) << what;
  }
  EXPECT_FALSE(noClip.IsPlaying());
  EXPECT_FALSE(disabled.IsPlaying());
  EXPECT_TRUE(AudioLog::Entries().empty());
  EXPECT_EQ(Backend().VoiceCount() + Backend().OneShotCount(), 0);
}

TEST_F(AudioSourceTest, PlayOnAwakePlaysOnTheFirstEnableOnlyAndDisablingStops) {
  SceneObject& radio = game.Scene().CreateObject("Radio");
  // Inactive during set-up, so the clip and playOnAwake are in place when SetActive(true) brings
  // the first enable.
  radio.SetActive(false);
  auto& music = radio.AddComponent<AudioSource>();
  music.clip = tone;
  music.playOnAwake = true;
  radio.SetActive(true);
  EXPECT_TRUE(music.IsPlaying());

  music.SetEnabled(false);
  EXPECT_FALSE(music.IsPlaying());
  EXPECT_EQ(Backend().VoiceCount(), 0);
  music.SetEnabled(true);
  EXPECT_FALSE(music.IsPlaying()) << "only the first enable plays";
  EXPECT_EQ(AudioLog::Count("tone"), 1);
}

TEST_F(AudioSourceTest, DestroyedAndUnloadedSourcesEndTheirVoices) {
  auto& other = game.Scene().CreateObject("Other").AddComponent<AudioSource>();
  other.clip = tone;
  // A looping voice cannot run out by itself, so only Destroy can account for its end.
  other.loop = true;
  source->Play();
  other.Play();
  EXPECT_EQ(Backend().VoiceCount(), 2);

  game.Scene().Destroy(other.Owner());
  game.Frames(2);
  EXPECT_EQ(Backend().VoiceCount(), 1);
  // Two frames at 60 a second: the source that was left played on undisturbed.
  EXPECT_NEAR(source->Time(), 2.0f / 60, NEAR);

  // Replaces the scene that owns source, so from here only the back end is asked. Just a few
  // frames of the two-second clip have played, so its voice ends through the unload and not at its
  // length.
  game.NewScene("Next");
  game.Frames(2);
  EXPECT_EQ(Backend().VoiceCount(), 0);
}
