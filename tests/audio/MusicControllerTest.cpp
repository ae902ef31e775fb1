// The music of a level on the virtual clock: the menu track's fade after Play (0.972,
// 0.5 and 0.028 of its volume after 1, 5 and 9 s, stopped at about 9.41 s, on real time),
// the gameplay track 0.5 s of scaled time after take-off, the revive fade (held at about
// 1.88 s), revives during either fade, the pause, the level-complete fade, and a scene
// file whose tracks come after their controller.
#include <gtest/gtest.h>

#include "MusicTestLevel.hpp"
#include "pickups/GameProgressTracker.hpp"
#include "platform/audio/AudioClips.hpp"
#include "platform/audio/AudioLog.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/Time.hpp"
#include "support/ContentFolder.hpp"

using namespace pw;
using namespace pw::platform::core;
using platform::audio::AudioLog;
using platform::audio::AudioSource;
using test::MusicTestLevel;

namespace {
// Drives the music controller through play, take-off, revive and pause events, then moves the
// virtual clock and reads the state of the two tracks. The fixture tests share one default level
// set-up, the "Choices" tests build their own with other settings, and the last test loads a scene
// from JSON. The time scale is global, so a test that changes it puts it back to 1. Fading volumes
// are compared within this tolerance because the clock advances in whole frames.
constexpr float NEAR = 0.005f;
}

class MusicControllerTest : public ::testing::Test, public MusicTestLevel {};

TEST_F(MusicControllerTest, TheMenuTrackPlaysFromTheStartAndFadesOutOnRealTimeAfterPlay) {
  EXPECT_TRUE(menu->IsPlaying());
  EXPECT_FALSE(gameplay->IsPlaying());
  EXPECT_FLOAT_EQ(music->InitMenuVolume(), 0.8f);
  play->PublishPlay();
  const double pressed = Time::RealTimeExact();
  Time::SetTimeScale(0.25f);  // real time: a slow motion does not slow the fade
  struct Point {
    double at;
    float factor;
  };
  // The factors fit 1 − (3x² − 2x³) with x a tenth of the seconds since Play: x = 0.1 gives 0.972.
  // At 9.41 s the same curve is down to about 0.01.
  for (const Point& p : {Point{1, 0.972f}, Point{5, 0.5f}, Point{9, 0.028f}}) {
    // Each wait is what remains until a moment counted from `pressed`, so the overshoot of one
    // wait does not add to the next.
    game.Seconds(pressed + p.at - Time::RealTimeExact());
    EXPECT_NEAR(menu->Volume(), 0.8f * p.factor, NEAR) << p.at << " s after Play";
  }
  game.Seconds(pressed + 9.38 - Time::RealTimeExact());
  EXPECT_TRUE(menu->IsPlaying()) << "still fading at 9.38 s";
  game.Seconds(pressed + 9.45 - Time::RealTimeExact());
  EXPECT_FALSE(menu->IsPlaying()) << "stopped at about 9.41 s";
  EXPECT_FLOAT_EQ(menu->Volume(), 0.8f) << "its volume set back for the next Play";
  Time::SetTimeScale(1);
}

TEST_F(MusicControllerTest, TheGameplayTrackStartsHalfAScaledSecondAfterTakeOffOnce) {
  play->PublishPlay();
  level.TakeOff();
  Time::SetTimeScale(0.5f);  // 0.5 s of scaled time is a whole real second now
  // 0.95 real seconds are 0.475 scaled, just short of the delay; the next 0.1 brings it to 0.525.
  game.Seconds(0.95);
  EXPECT_FALSE(gameplay->IsPlaying());
  game.Seconds(0.1);
  EXPECT_TRUE(gameplay->IsPlaying());
  EXPECT_TRUE(menu->IsPlaying()) << "the menu track still fades beside it";
  Time::SetTimeScale(1);
  // Landing and taking off again schedules the start again: it plays on, not anew.
  const auto voice = gameplay->Voice();
  level.Land();
  // The scale is 1 again, so each of these waits outlasts the 0.5 s delay and a second start would
  // have happened by the checks.
  game.Seconds(1);
  level.Leave();
  game.Seconds(1);
  EXPECT_EQ(gameplay->Voice(), voice);
  EXPECT_EQ(AudioLog::Count("gameplay_music"), 1);
}

TEST_F(MusicControllerTest, AReviveRequestFadesTheGameplayTrackAndHoldsItAndAReviveResumesIt) {
  level.TakeOff();
  game.Seconds(1);
  ASSERT_TRUE(gameplay->IsPlaying());
  level.revive->RequestRevive();
  game.Seconds(1);
  EXPECT_NEAR(gameplay->Volume(), 0.6f * (1 - 0.5f), NEAR) << "halfway after a second";
  game.Seconds(0.85);
  EXPECT_TRUE(gameplay->IsPlaying()) << "still fading at 1.85 s";
  // 1.92 s in all since the request, just past the end of the fade.
  game.Seconds(0.07);
  EXPECT_TRUE(gameplay->IsPaused()) << "held, not stopped, at about 1.88 s";
  // The volume is already back while the track is held, so the revive can start it at full level.
  EXPECT_FLOAT_EQ(gameplay->Volume(), 0.6f);
  level.revive->GrantRevive();
  EXPECT_TRUE(gameplay->IsPlaying());
  // An exact 0 can be expected because no frame runs between the revive and this check.
  EXPECT_EQ(gameplay->Time(), 0) << "playing a held source starts it again";
}

TEST_F(MusicControllerTest, AReviveDuringTheGameplayFadeGivesTheTrackItsVolumeBackEveryTime) {
  level.TakeOff();
  game.Seconds(1);
  const auto voice = gameplay->Voice();
  // Several rounds expose a revive that takes the half-faded volume as the new full one: the level
  // would sink from 0.6 to about 0.3, then 0.15.
  for (int revive = 0; revive < 3; ++revive) {
    level.revive->RequestRevive();
    game.Seconds(1);
    EXPECT_LT(gameplay->Volume(), 0.4f);
    level.revive->GrantRevive();
    EXPECT_FLOAT_EQ(gameplay->Volume(), 0.6f) << "revive " << revive << ": no ratchet down";
    EXPECT_TRUE(gameplay->IsPlaying());
    // Longer than the whole revive fade of about 1.88 s, so a fade still running would show in the
    // volume.
    game.Seconds(2);
    EXPECT_FLOAT_EQ(gameplay->Volume(), 0.6f) << "the stopped fade does not come back";
  }
  EXPECT_EQ(gameplay->Voice(), voice) << "it played on throughout";
}

TEST_F(MusicControllerTest, AReviveDuringTheMenuFadeLetsTheMenuFadeEnd) {
  play->PublishPlay();
  level.TakeOff();
  game.Seconds(1);
  level.revive->RequestRevive();
  game.Seconds(0.5);
  level.revive->GrantRevive();  // 3 s after Play: the menu still fades
  EXPECT_TRUE(menu->IsPlaying());
  game.Seconds(7);
  EXPECT_FALSE(menu->IsPlaying()) << "its fade went on to its end: one track plays";
  EXPECT_TRUE(gameplay->IsPlaying());
}

TEST_F(MusicControllerTest, PauseHoldsWhatPlaysAndTheMenuFadeEndsOnThePausedTrack) {
  play->PublishPlay();
  game.Seconds(2);
  pause->Pause();
  EXPECT_TRUE(menu->IsPaused());
  // Ten seconds since Play with the two before the pause, past the fade's end at about 9.41 s.
  game.Seconds(8);
  // Neither paused nor playing means stopped, which is why unpausing below must not bring the
  // track back.
  EXPECT_FALSE(menu->IsPaused()) << "the fade ran on real time and stopped it";
  EXPECT_FALSE(menu->IsPlaying());
  pause->Unpause();
  game.Frames(2);
  EXPECT_FALSE(menu->IsPlaying()) << "a stopped track stays silent";

  level.TakeOff();
  game.Seconds(1);
  pause->Pause();
  EXPECT_TRUE(gameplay->IsPaused());
  game.Seconds(1);
  pause->Unpause();
  game.Frames(2);
  EXPECT_TRUE(gameplay->IsPlaying());
}

TEST_F(MusicControllerTest, PauseDuringTheGameplayFadeHoldsTheTrackAndTheFadeEndsIt) {
  level.TakeOff();
  game.Seconds(1);
  level.revive->RequestRevive();
  game.Seconds(0.5);
  pause->Pause();
  // With the half second before the pause this makes 2.5 s, so the fade has to end while the track
  // is held.
  game.Seconds(2);
  EXPECT_TRUE(gameplay->IsPaused());
  EXPECT_FLOAT_EQ(gameplay->Volume(), 0.6f) << "the fade ended and set the volume back";
  level.revive->GrantRevive();
  EXPECT_TRUE(gameplay->IsPlaying());
}

TEST(MusicControllerChoicesTest, WithoutChangingOnTakeOffTheMenuPlaysOnUntilARevive) {
  MusicTestLevel t(/*changeOnTakeOff=*/false);
  t.play->PublishPlay();
  t.level.TakeOff();
  // Longer than both the menu fade and the gameplay delay, so either would have shown by now.
  t.game.Seconds(12);
  EXPECT_TRUE(t.menu->IsPlaying());
  EXPECT_FLOAT_EQ(t.menu->Volume(), 0.8f);
  EXPECT_FALSE(t.gameplay->IsPlaying());
  t.level.revive->GrantRevive();
  EXPECT_TRUE(t.gameplay->IsPlaying()) << "a revive starts it";
}

TEST(MusicControllerChoicesTest, AMenuFadeSpeedOfZeroOrLessStopsTheMenuAtOnce) {
  // No time passes between Play and the checks: the stop and the restored volume must both come
  // from within the publish call.
  for (float speed : {0.0f, -1.0f}) {
    MusicTestLevel t(true, speed);
    t.play->PublishPlay();
    EXPECT_FALSE(t.menu->IsPlaying()) << speed;
    EXPECT_FLOAT_EQ(t.menu->Volume(), 0.8f);
  }
  MusicTestLevel twice(true, 2);
  twice.play->PublishPlay();
  // Half of 9.41 s is about 4.7 s, so this looks just after the end.
  twice.game.Seconds(4.75);
  EXPECT_FALSE(twice.menu->IsPlaying()) << "speed 2: over in about 4.7 s";
}

TEST(MusicControllerChoicesTest, TheLevelCompleteFadeLowersTheGameplayTrack) {
  MusicTestLevel t;
  t.game.Scene().CreateObject("Progress").AddComponent<pickups::GameProgressTracker>();
  t.level.TakeOff();
  t.game.Seconds(1);
  ASSERT_TRUE(t.gameplay->IsPlaying());
  for (int i = 0; i < 3; ++i) t.level.Collect(i);
  t.game.Seconds(1);
  // lerp(v, 0, d × 0.5) each frame: about e^-0.5 of it after a real second.
  EXPECT_NEAR(t.gameplay->Volume(), 0.6f * 0.6065f, 0.01f);
  // Four seconds in all leave about e^-2 = 0.135 of the volume, under the 0.15 limit.
  t.game.Seconds(3);
  EXPECT_LT(t.gameplay->Volume(), 0.6f * 0.15f);
}

// The controller names its tracks by path before the file has reached them, so this checks that
// the order of objects does not matter.
TEST(MusicControllerSceneTest, TracksAfterTheirControllerInTheFilePlayFromTheFirstFrame) {
  // The clips are shared by the whole process, so they are cleared before and after to keep tests
  // apart.
  platform::audio::AudioClips::Clear();
  test::ContentFolder folder{test::ContentFolder::Start::GameContent};
  // Declared before `game` so that it is destroyed after the engine it is added to.
  platform::audio::AudioSystem audio;
  test::TestGame game{folder.Path()};
  game.engine.AddSystem(audio);
  folder.SceneOfObjects("Main", R"(
    {"name": "Music", "components": [{"type": "MusicController", "menu": "Tracks/Menu",
                                      "gameplay": "Tracks/Gameplay"}]},
    {"name": "Tracks", "children": [
      {"name": "Menu", "components": [{"type": "AudioSource", "clip": "menu_music",
                                       "loop": true, "volume": 0.7}]},
      {"name": "Gameplay", "components": [{"type": "AudioSource", "clip": "gameplay_music",
                                           "loop": true}]}]})");
  // Capturing starts just before the load, so lines logged by the set-up do not count.
  LogCapture log;
  auto scene = game.engine.Loader().LoadScene("scenes/Main.json", "Main", -1);
  ASSERT_TRUE(scene.ok()) << scene.Error();
  game.engine.SetScene(std::move(*scene));
  game.Frames(1);
  auto* menu = game.Scene().FindByPath("Tracks/Menu")->GetComponent<AudioSource>();
  EXPECT_TRUE(menu->IsPlaying());
  EXPECT_TRUE(menu->music) << "the controller's tracks are music";
  EXPECT_FLOAT_EQ(
      game.Scene().Find("Music")->GetComponent<audio::MusicController>()->InitMenuVolume(), 0.7f);
  // The streamed message is evaluated only when the check fails, so `front()` is not called on an
  // empty list.
  EXPECT_TRUE(log.Lines().empty()) << log.Lines().front().message;
  // The scene goes first, so its sources are gone before the clips are cleared.
  game.engine.UnloadActiveScene();
  platform::audio::AudioClips::Clear();
}
