// The one-shot sounds and the switches: the fuel and revive sounds, a button's and a
// toggle's click on the shared "SoundFX" source, the sound on/off switch and its stored
// "Mute" (missing, 0, 1 and other values; pressed twice), one-shots dropped while sound
// is off, the listener volume buttons, and the stored music and effects volumes.
#include <gtest/gtest.h>

#include "MusicTestLevel.hpp"
#include "audio/ButtonSound.hpp"
#include "audio/SfxController.hpp"
#include "platform/audio/AudioListener.hpp"
#include "platform/audio/AudioLog.hpp"
#include "platform/audio/SilentAudioBackend.hpp"
#include "platform/core/Log.hpp"
#include "platform/prefs/PreferencesStore.hpp"
#include "platform/ui/Button.hpp"

using namespace pw;
using namespace pw::platform::core;
using platform::audio::AudioListener;
using platform::audio::AudioLog;
using platform::audio::AudioSource;
using platform::prefs::PreferencesStore;

namespace {

/// A level with the "SoundFX" source and its sound effects.
class SoundLevel : public test::MusicTestLevel {
 public:
  // The base class has already built the level and run a frame, so clearing the log here drops
  // what that frame or an earlier test logged. Counts in the tests then start from zero.
  SoundLevel() {
    AudioLog::Clear();
    SceneObject& fx = game.Scene().CreateObject("SoundFX");
    fxSource = &fx.AddComponent<AudioSource>();
    // The object is inactive while the controller is added and filled in. On an active object the
    // controller would wake up without its source and switch itself off.
    fx.SetActive(false);
    sfx = &fx.AddComponent<audio::SfxController>();
    sfx->audioSource = fxSource;
    sfx->lowFuelSound = test::Track("fuel_low");
    sfx->levelFailSound = test::Track("fuel_empty");
    sfx->userRevivedSound = test::Track("revive");
    fx.SetActive(true);
    SceneObject& button = game.Scene().CreateObject("Button");
    // No container name is set, so the tests lean on the component's default leading to the
    // "SoundFX" source.
    click = &button.AddComponent<audio::ButtonSound>();
    click->sound = test::Track("click");
    game.Frames(1);
  }
  AudioSource* fxSource = nullptr;
  audio::SfxController* sfx = nullptr;
  audio::ButtonSound* click = nullptr;
};

class SoundEffectsTest : public ::testing::Test, public SoundLevel {
 protected:
  // The listener's pause is static and outlives the level, so a test that ends muted would
  // otherwise silence the next one.
  void TearDown() override { AudioListener::SetPaused(false); }
};

}  // namespace

TEST_F(SoundEffectsTest, LowFuelTheEmptyTankAndAReviveEachPlayTheirSoundOnce) {
  level.fuel->consumptionRate = 20;  // 5 s of fuel
  level.TakeOff();
  // With 5 s of fuel, a fifth of the tank is left after 4 s: low, but not empty. The further 1.5 s
  // go half a second past the end.
  game.Seconds(4);
  EXPECT_EQ(AudioLog::Count("fuel_low"), 1);
  EXPECT_EQ(AudioLog::Count("fuel_empty"), 0);
  game.Seconds(1.5);
  EXPECT_EQ(AudioLog::Count("fuel_empty"), 1);
  // The waiting ads provider never answers, so this direct call is the only thing that revives the
  // player.
  level.revive->GrantRevive();
  EXPECT_EQ(AudioLog::Count("revive"), 1);
  // Calling back() on an empty list is undefined, so the test stops here if nothing was logged.
  ASSERT_FALSE(AudioLog::Entries().empty());
  EXPECT_TRUE(AudioLog::Entries().back().oneShot);
  EXPECT_EQ(AudioLog::Entries().back().source, "SoundFX");

  sfx->userRevivedSound = nullptr;  // a clip left out: that sound is not played
  level.revive->GrantRevive();
  EXPECT_EQ(AudioLog::Count("revive"), 1);
}

TEST_F(SoundEffectsTest, WithoutItsSourceTheSoundEffectsSwitchThemselvesOff) {
  SceneObject& o = game.Scene().CreateObject("Lonely");
  // The object is active, so the component wakes up inside AddComponent, before a source could be
  // assigned. That is why no frame is needed before the check.
  auto& lonely = o.AddComponent<audio::SfxController>();
  EXPECT_FALSE(lonely.Enabled());
}

TEST_F(SoundEffectsTest, AButtonClicksAndAToggleClicksOnlyWhenSwitchedOn) {
  // A plain button passes no argument, which counts as switched on; a toggle passes its new state.
  click->PlaySound();
  EXPECT_EQ(AudioLog::Count("click"), 1);
  click->PlaySound(false);
  EXPECT_EQ(AudioLog::Count("click"), 1) << "a toggle switched off";
  click->PlaySound(true);
  EXPECT_EQ(AudioLog::Count("click"), 2);
  EXPECT_EQ(AudioLog::Entries().back().source, "SoundFX");

  auto& elsewhere = game.Scene().CreateObject("Other").AddComponent<audio::ButtonSound>();
  // No object has this name, so there is no source to play on and the count stays at 2.
  elsewhere.audioSourceContainerName = "NoSuchObject";
  elsewhere.sound = test::Track("click");
  game.Frames(1);
  elsewhere.PlaySound();
  EXPECT_EQ(AudioLog::Count("click"), 2) << "no shared source: nothing";
}

TEST_F(SoundEffectsTest, OneShotsWhileSoundIsOffAreDroppedNotSavedUp) {
  AudioListener::SetPaused(true);
  click->PlaySound();
  // A source with this flag plays through the listener's pause, so of the two clicks so far just
  // the second is logged.
  fxSource->ignoreListenerPause = true;
  click->PlaySound();
  EXPECT_EQ(AudioLog::Count("click"), 1) << "only the one that ignores the pause";
  fxSource->ignoreListenerPause = false;
  AudioListener::SetPaused(false);
  click->PlaySound();
  // The total is 2 and not 3: the click dropped during the pause is not played once the pause
  // ends.
  EXPECT_EQ(AudioLog::Count("click"), 2);
}

namespace {

// A sound switch with the three objects it shows and hides. Store the "Mute" value before building
// one, and run a frame before ExpectShown, so that the switch has started from that value.
struct MuteSwitch {
  explicit MuteSwitch(Scene& scene) {
    SceneObject& o = scene.CreateObject("Sound");
    source = &scene.CreateObject("Source");
    off = &scene.CreateObject("TurnOffButton");
    on = &scene.CreateObject("TurnOnButton");
    // Kept inactive until the three references are set, so that the switch does not wake up with
    // null pointers.
    o.SetActive(false);
    mute = &o.AddComponent<audio::Mute>();
    mute->source = source;
    mute->turnOff = off;
    mute->turnOn = on;
    o.SetActive(true);
  }
  /// Sound on: what is shown and what the listener does agree.
  void ExpectShown(bool muted) const {
    EXPECT_EQ(mute->isMute, muted);
    EXPECT_EQ(source->ActiveSelf(), !muted);
    // Each button is visible just in the state it can change: turn-off while sound is on, turn-on
    // while muted.
    EXPECT_EQ(off->ActiveSelf(), !muted);
    EXPECT_EQ(on->ActiveSelf(), muted);
    EXPECT_EQ(AudioListener::IsPaused(), muted) << "the switch tells the truth";
  }
  audio::Mute* mute = nullptr;
  SceneObject* source = nullptr;
  SceneObject* off = nullptr;
  SceneObject* on = nullptr;
};

}  // namespace

TEST_F(SoundEffectsTest, TheStoredMuteSetsTheSwitchAndTheListenerAtStart) {
  struct Case {
    const char* stored;  // nullptr: no key
    bool muted;
  };
  // Just a stored 1 mutes. A missing key, other numbers and text that is no number all leave the
  // sound on.
  for (const Case& c : {Case{nullptr, false}, Case{"0", false}, Case{"1", true}, Case{"2", false},
                        Case{"-1", false}, Case{"yes", false}}) {
    SCOPED_TRACE(c.stored ? c.stored : "missing");
    PreferencesStore& store = PreferencesStore::Current();
    store.DeleteAll();
    if (c.stored != nullptr) {
      // std::stoi would throw on "yes", so this case is stored as a string, which also puts the
      // wrong type under the key.
      if (std::string(c.stored) == "yes") {
        store.SetString("Mute", "yes");
      } else {
        store.SetInt("Mute", std::stoi(c.stored));
      }
    }
    // The "1" case leaves the listener paused. Starting each case with sound on means a pause seen
    // later comes from this case's own value.
    AudioListener::SetPaused(false);
    // The objects of earlier passes stay in the scene under the same names, so the checks go
    // through this switch's own pointers and not through a search by name.
    MuteSwitch sw(game.Scene());
    game.Frames(1);
    sw.ExpectShown(c.muted);
  }
}

TEST_F(SoundEffectsTest, PressingTheSwitchTwiceStoresOneThenZeroAndSoundComesBack) {
  PreferencesStore::Current().DeleteAll();
  MuteSwitch sw(game.Scene());
  game.Frames(1);
  fxSource->clip = test::Track("engine");
  // A playing source gives the test a clock that must stop with the mute and run on after it.
  fxSource->Play();
  sw.mute->MuteButton();
  // The fallback of -1 tells a missing key from a stored 0, which matters for the second press
  // below.
  EXPECT_EQ(PreferencesStore::Current().GetInt("Mute", -1), 1);
  sw.ExpectShown(true);
  const float held = fxSource->Time();
  game.Seconds(1);
  EXPECT_EQ(fxSource->Time(), held) << "everything holds while muted";
  sw.mute->MuteButton();
  EXPECT_EQ(PreferencesStore::Current().GetInt("Mute", -1), 0);
  sw.ExpectShown(false);
  game.Seconds(1);
  EXPECT_GT(fxSource->Time(), held);
}

TEST_F(SoundEffectsTest, TheVolumeButtonsSetTheListenerAndStoreNothing) {
  PreferencesStore::Current().DeleteAll();
  auto& buttons = game.Scene().CreateObject("Volume").AddComponent<audio::SoundButton>();
  // These buttons change the listener's volume and leave its pause alone, so they are independent
  // of the mute switch and its key.
  buttons.TurnOff();
  EXPECT_EQ(AudioListener::Volume(), 0);
  buttons.TurnOn();
  EXPECT_EQ(AudioListener::Volume(), 1);
  EXPECT_FALSE(PreferencesStore::Current().HasKey("Mute"));
}

TEST_F(SoundEffectsTest, TheMusicAndEffectsVolumesAreStoredAndABadOneIsNamedAndKept) {
  PreferencesStore& store = PreferencesStore::Current();
  store.DeleteAll();
  auto& volumes = game.Scene().CreateObject("Volumes").AddComponent<audio::SoundVolumes>();
  // No frame has run yet: the defaults are in force as soon as the component is added.
  EXPECT_FLOAT_EQ(AudioListener::MusicVolume(), 0.8f) << "by default";
  EXPECT_FLOAT_EQ(AudioListener::EffectsVolume(), 1.0f);
  volumes.SetMusicVolume(0.25f);
  volumes.SetSfxVolume(2);
  EXPECT_FLOAT_EQ(AudioListener::MusicVolume(), 0.25f);
  EXPECT_FLOAT_EQ(AudioListener::EffectsVolume(), 1.0f) << "clamped";
  EXPECT_FLOAT_EQ(audio::SoundVolumes::StoredMusicVolume(), 0.25f);
  // The cast is unchecked and relies on the level's audio system using the silent back end. On its
  // own, "audio" is the level's member; before "::" it is the namespace.
  EXPECT_EQ(static_cast<platform::audio::SilentAudioBackend&>(audio.Backend()).MusicVolume(), 0.25f)
      << "the back end hears it";

  // Written straight to the store, past the setters: text where a number belongs, and a whole
  // number where a fraction is usual.
  store.SetString("MusicVolume", "loud");
  store.SetInt("SfxVolume", 0);
  LogCapture log;
  audio::SoundVolumes::ApplyStored();
  EXPECT_FLOAT_EQ(AudioListener::MusicVolume(), 0.8f);
  EXPECT_FLOAT_EQ(AudioListener::EffectsVolume(), 0.0f) << "a whole 0 is a volume too";
  // Exactly one line: the text is reported, while the whole 0 is accepted without complaint.
  ASSERT_EQ(log.Lines().size(), 1u);
  EXPECT_NE(log.Lines()[0].message.find("\"MusicVolume\" holds \"loud\""), std::string::npos);
  EXPECT_EQ(store.GetString("MusicVolume"), "loud") << "nothing saved is lost";
  store.DeleteAll();
  // The volumes are static too, so they go back to full for the tests that follow.
  AudioListener::SetMusicVolume(1);
  AudioListener::SetEffectsVolume(1);
}

TEST(SoundSwitchInALevelTest, TheMainMenusSpeakerTurnsTheSoundOffAndTheCrossedOneOn) {
  PreferencesStore::Current().DeleteAll();
  test::TestGame game(test::Services::Platform);
  ASSERT_TRUE(game.Load("Level1"));
  game.Seconds(8);  // the menu has faded in
  const std::string where = "Canvas/MainMenu/ScoreText/SoundSwitch/";
  SceneObject* off = game.Scene().FindByPath(where + "SoundOffButton");
  SceneObject* on = game.Scene().FindByPath(where + "SoundOnButton");
  ASSERT_TRUE(off && on);
  EXPECT_TRUE(off->ActiveInHierarchy());
  // The turn-on button must be hidden by its own flag, whereas the turn-off button is checked
  // together with its parents, since it has to be really visible.
  EXPECT_FALSE(on->ActiveSelf());
  auto* menu = game.Scene().FindByPath("Music/Menu")->GetComponent<AudioSource>();
  ASSERT_TRUE(menu->IsPlaying());

  AudioLog::Clear();
  // The press mutes before it plays its click, so the one-shot meets a paused listener.
  off->GetComponent<platform::ui::Button>()->Click();
  EXPECT_TRUE(AudioListener::IsPaused());
  EXPECT_EQ(PreferencesStore::Current().GetInt("Mute", -1), 1);
  EXPECT_TRUE(on->ActiveSelf());
  EXPECT_FALSE(off->ActiveSelf());
  EXPECT_EQ(AudioLog::Count("click"), 0) << "muted first: its own click is dropped";
  const float held = menu->Time();
  game.Seconds(1);
  EXPECT_EQ(menu->Time(), held) << "the music holds";

  // The order is the same here, but now the pause is lifted first, so the click gets through.
  on->GetComponent<platform::ui::Button>()->Click();
  EXPECT_FALSE(AudioListener::IsPaused());
  EXPECT_EQ(PreferencesStore::Current().GetInt("Mute", -1), 0);
  EXPECT_TRUE(off->ActiveSelf());
  EXPECT_EQ(AudioLog::Count("click"), 1) << "sound is back: the click is heard";
  // The scene goes before the store is cleared, so anything written while it is torn down is wiped
  // as well.
  game.engine.UnloadActiveScene();
  PreferencesStore::Current().DeleteAll();
}
