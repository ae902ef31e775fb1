// The level's music followed from outside, as a player's ears would: a headless
// autopilot run of level 1 with --events. The menu track plays from the first frame,
// stops about 9.4 s of real time after Play, and the gameplay track starts 0.5 s after
// take-off, once; the engine note starts only once the aeroplane moves.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "support/ProgramRun.hpp"
#include "support/TempFolder.hpp"

using nlohmann::json;
using pw::test::ProgramRun;
using pw::test::RunPaperwing;
using pw::test::TempFolder;

namespace {

struct Lines {
  std::vector<json> all;
  /// The first line with this member equal to this value (and, if given, this source).
  const json* First(const char* key, const char* value, const char* source = nullptr) const {
    for (const json& j : all) {
      if (j.contains(key) && j[key] == value &&
          (source == nullptr || (j.contains("source") && j["source"] == source)))
        return &j;
    }
    return nullptr;
  }
  int Count(const char* key, const char* value, const char* source) const {
    int n = 0;
    for (const json& j : all) {
      n += j.contains(key) && j[key] == value && j.contains("source") && j["source"] == source;
    }
    return n;
  }
};

}  // namespace

TEST(SoundEventsProgramTest,
     TheMenuTrackStopsAboutNineSecondsAfterPlayAndTheGameplayTrackFollowsTakeOff) {
  TempFolder folder;
  ProgramRun run = RunPaperwing(
      "--headless --level 1 --autopilot --seed 3 --seconds 40 --events "
      "--data-dir " +
          (folder.Path() / "data").string(),
      folder);
  ASSERT_EQ(run.status, 0);
  Lines lines;
  for (const std::string& l : run.out) lines.all.push_back(json::parse(l));

  const json* menu = lines.First("audio", "play", "Music/Menu");
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ((*menu)["clip"], "menu_music");
  EXPECT_LE((*menu)["frame"].get<int>(), 1) << "from the first frame";
  const json* play = lines.First("event", "OnPlayEvent");
  ASSERT_NE(play, nullptr);
  const json* menuStop = lines.First("audio", "stop", "Music/Menu");
  ASSERT_NE(menuStop, nullptr);
  EXPECT_NEAR(menuStop->at("rt").get<double>() - play->at("rt").get<double>(), 9.41, 0.05);

  const json* takeOff = lines.First("event", "OnTakeOffEvent");
  ASSERT_NE(takeOff, nullptr);
  const json* gameplay = lines.First("audio", "play", "Music/Gameplay");
  ASSERT_NE(gameplay, nullptr);
  EXPECT_EQ((*gameplay)["clip"], "gameplay_music");
  EXPECT_NEAR(gameplay->at("t").get<double>() - takeOff->at("t").get<double>(), 0.5, 0.02);
  EXPECT_EQ(lines.Count("audio", "play", "Music/Gameplay"), 1);

  const json* engine = lines.First("audio", "play", "Aeroplane/Engine");
  ASSERT_NE(engine, nullptr);
  EXPECT_GT(engine->at("rt").get<double>(), play->at("rt").get<double>()) << "silent in the menu";
  EXPECT_EQ(lines.Count("audio", "play", "Aeroplane/Engine"), 1);
}
