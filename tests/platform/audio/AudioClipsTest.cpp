// The clips list: the game's own loads, a bad one leaves no clips with one line, and scene
// files name clips.
#include <gtest/gtest.h>

#include <fstream>

#include "platform/audio/AudioClips.hpp"
#include "platform/audio/AudioLog.hpp"
#include "platform/audio/AudioSource.hpp"
#include "support/ContentFolder.hpp"
#include "support/TestGame.hpp"

using namespace pw::platform::audio;
using namespace pw::platform::core;
using pw::test::ContentFolder;
using pw::test::TestGame;

// Checks the clip list from three sides: the list in the game's own content, lists written into a
// ContentFolder, and scenes whose sources look clips up by name. The list is static state that
// outlives a test, so the tests clear it before and after use, and the next look-up reads it
// afresh from the running game's folder. Load hands its error back to the caller, while Find can
// only return null and logs the problem; the bad-list test holds both paths to the same text.
TEST(AudioClipsTest, TheGamesListHoldsEveryClipItPlays) {
  AudioClips::Clear();
  // Made before the first Find, because that look-up is what reads the list and would log a
  // problem with it.
  LogCapture log;
  TestGame game;  // the game's own content folder
  for (const char* name : {"pickup", "fuel_low", "fuel_empty", "revive", "crash", "hit", "reset",
                           "click", "menu_music", "gameplay_music"}) {
    AudioClipPtr clip = AudioClips::Find(name);
    ASSERT_NE(clip, nullptr) << name;
    EXPECT_GT(clip->length, 0) << name;
  }
  EXPECT_TRUE(AudioClips::Find("menu_music")->synth.at(0).song) << "music is a song";
  EXPECT_TRUE(AudioClips::Find("engine")->loop);
  EXPECT_EQ(AudioClips::Find("pickup")->synth.at(0).wave, Wave::Sine);
  EXPECT_TRUE(log.Lines().empty());
  AudioClips::Clear();
}

// Runs a game on a content folder of its own, so each test writes the list and the scenes it
// needs. Clips left from one folder would otherwise answer look-ups in the next test.
class AudioClipsFileTest : public ::testing::Test {
 protected:
  void SetUp() override { AudioClips::Clear(); }
  void TearDown() override { AudioClips::Clear(); }
  /// Loads a scene with these objects; the error line, or "" once it is the active scene.
  std::string Load(const std::string& objects) {
    folder.SceneOfObjects("Main", objects);
    auto scene = game.engine.Loader().LoadScene("scenes/Main.json", "Main", -1);
    // Returns before SetScene, so a refused scene never replaces the active one. The last test
    // relies on this.
    if (!scene.ok()) return scene.Error();
    game.engine.SetScene(std::move(*scene));
    return "";
  }

  // Must stay declared before game: members are built in order and game needs the folder's path.
  // They are destroyed in reverse, so the folder also outlives the game that reads from it.
  ContentFolder folder;
  TestGame game{folder.Path()};
};

TEST_F(AudioClipsFileTest, ABadListLeavesNoClipsAndLogsOneLineNamingTheProblem) {
  const std::string list = (folder.Path() / AudioClips::LIST_FILE).string();
  // The opening fields for cases whose fault lies elsewhere in the clip. It ends in a comma, so a
  // case adds only the rest.
  const std::string clip = R"("name": "a", "length": 1, )";
  struct Case {
    std::string text;  // empty: no file at all
    // Part of the message, looked for anywhere in it, so a case can name the file, the place in it
    // or the reason.
    std::string error;
  };
  // Clips, layers and tracks are counted from 0 in these messages, bars from 1. The song cases
  // give no beatsPerBar and expect 8 steps a bar. At two steps a beat that is 4 beats, and at a
  // tempo of 120 each lasts 0.5 s, so one bar makes the song's 2 s that a length of 3 contradicts.
  const std::vector<Case> cases = {
      {"", list + ": cannot read the file"},
      {"{\"clips\": [}", list + ":1:"},
      {R"({"sounds": []})", list + ": expected {\"clips\": [...]}"},
      {R"({"clips": [{"length": 1}]})", "clip 0: needs a \"name\" string"},
      {R"({"clips": [{)" + clip + R"("synth": {"from": 1}}, {)" + clip +
           R"("synth": {"from": 1}}]})",
       "clip \"a\": named twice"},
      {R"({"clips": [{"name": "a", "synth": {"from": 1}}]})", "clip \"a\": needs a \"length\""},
      {R"({"clips": [{"name": "a", "length": 0, "synth": {"from": 1}}]})",
       "clip \"a\": \"length\" must be a positive number"},
      {R"({"clips": [{)" + clip + R"("lenght": 2, "synth": {"from": 1}}]})",
       "clip \"a\": unknown key \"lenght\""},
      {R"({"clips": [{"name": "a", "length": 1}]})", "needs either a \"file\" or a \"synth\""},
      {R"({"clips": [{)" + clip + R"("file": "a.ogg"}]})", "clip \"a\": no file "},
      {R"({"clips": [{)" + clip + R"("synth": {"wave": "sawtooth", "from": 1}}]})",
       "synth: \"wave\" must be sine, square, triangle, saw or noise"},
      {R"({"clips": [{)" + clip + R"("synth": [{"from": 1}, {"from": 1, "decay": -1}]}]})",
       "synth: layer 1: \"decay\" must be a number of 0 or more"},
      {R"({"clips": [{"name": "a", "length": 3, "synth": {"song": {"tempo": 120, "bars": 1,
          "tracks": [{"bars": ["A4 - - - . . . ."]}]}}}]})",
       "clip \"a\": \"length\" must be the song's 2"},
      {R"({"clips": [{"name": "a", "synth": {"song": {"bars": 1,
          "tracks": [{"bars": ["A4 - - H4 . . . ."]}]}}}]})",
       "song: track 0: bar 1: \"H4\" is not a note"},
      {R"({"clips": [{"name": "a", "synth": {"song": {"bars": 1,
          "tracks": [{"bars": ["A4 - -"]}]}}}]})",
       "song: track 0: bar 1: a bar has 3 steps, not 8"},
      {R"({"clips": [{"name": "a", "synth": {"song": {"bars": 1,
          "tracks": [{"wave": "drums", "bars": ["k s h x . . . ."]}]}}}]})",
       "\"x\" is not a drum step"},
      {R"({"clips": [{)" + clip + R"("synth": {"from": 1, "volume": 2}}]})",
       "synth: \"volume\" must be a number from 0 to 1"},
      {R"({"clips": [{)" + clip + R"("synth": {"from": 1, "freq": 2}}]})",
       "synth: unknown key \"freq\""},
      {R"({"clips": [{)" + clip + R"("synth": {"wave": "sine"}}]})",
       "synth: needs \"from\" (Hz) or \"notes\""},
      {R"({"clips": [{)" + clip + R"("synth": {"notes": [440, 0]}}]})",
       "synth: \"notes\" must be positive numbers (Hz)"},
  };
  for (const Case& c : cases) {
    // Drops the list of the case before, so that an empty text really means no file. Removing a
    // file that is not there is no error.
    std::filesystem::remove(folder.Path() / AudioClips::LIST_FILE);
    if (!c.text.empty()) folder.Write(AudioClips::LIST_FILE, c.text);
    auto loaded = AudioClips::Load(folder.Path());
    ASSERT_FALSE(loaded.ok()) << c.text;
    EXPECT_NE(loaded.Error().find(c.error), std::string::npos) << loaded.Error();
    // The running game reads the list at its first look-up and logs the same line.
    AudioClips::Clear();
    LogCapture log;
    // A list is taken whole or not at all: in the case named twice the first clip "a" is well
    // formed, yet it is not kept either.
    EXPECT_EQ(AudioClips::Find("a"), nullptr);
    ASSERT_EQ(log.Lines().size(), 1u) << c.text;
    EXPECT_EQ(log.Lines()[0].message, loaded.Error());
    EXPECT_TRUE(AudioClips::All().empty());
    EXPECT_EQ(log.Lines().size(), 1u) << "read once from this folder, not again per look-up";
  }

  folder.Write(AudioClips::LIST_FILE,
               R"({"clips": [{"name": "voice", "length": 2.5, "file": "v.ogg"},
      {"name": "tune", "length": 90, "synth": {"wave": "triangle", "notes": [262, 330],
       "noteLength": 0.5}}]})");
  // Loading checks that the file is there under audio/ but does not decode it, so any text will
  // do.
  folder.Write("audio/v.ogg", "not really a sound");
  // Load is called directly because after a failed read the look-ups do not try this folder again.
  EXPECT_TRUE(AudioClips::Load(folder.Path()).ok());
  ASSERT_NE(AudioClips::Find("voice"), nullptr);
  EXPECT_EQ(AudioClips::Find("voice")->file, "v.ogg");
  const AudioClip& tune = *AudioClips::Find("tune");
  EXPECT_EQ(tune.synth.at(0).wave, Wave::Triangle);
  EXPECT_EQ(tune.synth.at(0).notes, (std::vector<float>{262, 330}));
  EXPECT_FLOAT_EQ(tune.synth.at(0).noteLength, 0.5f);
}

TEST_F(AudioClipsFileTest, ScenesNameClipsAndAnUnknownNameRefusesTheScene) {
  folder.Write(AudioClips::LIST_FILE, R"({"clips": [
    {"name": "pickup", "length": 0.6, "synth": {"wave": "sine", "from": 880, "to": 1320}},
    {"name": "menu_music", "length": 90, "synth": {"notes": [262, 330, 392]}}]})");
  // The log is shared between tests, and the count of menu_music below must start from nothing.
  AudioLog::Clear();
  ASSERT_EQ(Load(R"({"name": "Music", "components": [{"type": "AudioSource",
      "clip": "menu_music", "loop": true, "playOnAwake": true, "volume": 2}]},
    {"name": "Quiet", "components": [{"type": "AudioSource", "clip": null}]})"),
            "");
  auto& music = *game.Scene().Find("Music")->GetComponent<AudioSource>();
  // Compares pointers: the source shares the list's own clip and does not hold a copy.
  EXPECT_EQ(music.clip, AudioClips::Find("menu_music"));
  EXPECT_TRUE(music.loop);
  EXPECT_TRUE(music.IsPlaying()) << "played on awake";
  EXPECT_EQ(music.Volume(), 1) << "a scene's volume is clamped too";
  EXPECT_EQ(AudioLog::Count("menu_music"), 1);
  EXPECT_EQ(game.Scene().Find("Quiet")->GetComponent<AudioSource>()->clip, nullptr);

  const std::string f = folder.ScenePath("Main");
  // The whole message is compared: scene file, object, component and field, then the reason. An
  // unknown name is an error, whereas the null of "Quiet" above is a valid way to have no clip.
  EXPECT_EQ(Load(R"({"name": "Bad", "components": [{"type": "AudioSource", "clip": "pickpu"}]})"),
            f + ": Bad: AudioSource.clip: no audio clip \"pickpu\"");
  EXPECT_EQ(Load(R"({"name": "Bad", "components": [{"type": "AudioSource", "clip": 7}]})"),
            f + ": Bad: AudioSource.clip: expected an audio clip name or null, got a whole number");
  // Load calls every scene "Main", so the name alone cannot tell the old scene from a refused one.
  // The Music object, which only the first scene has, can.
  EXPECT_EQ(game.Scene().Name(), "Main");
  EXPECT_NE(game.Scene().Find("Music"), nullptr) << "the running scene stays";
  AudioLog::Clear();
}
