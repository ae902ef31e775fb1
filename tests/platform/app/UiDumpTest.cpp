// --ui-dump as outside checks use it: a headless run of a level writes what its menu
// shows, and a dump the run never reaches is an error and status 1.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "support/ProgramRun.hpp"
#include "support/TempFolder.hpp"

using nlohmann::json;
using pw::test::ProgramRun;
using pw::test::RunPaperwing;
using pw::test::TempFolder;

namespace {

// A missing file gives the parser no input, which throws too, so a dump that was not written fails
// the test here.
json ReadJson(const std::filesystem::path& file) {
  std::ifstream in(file);
  return json::parse(in);  // throws on a bad file
}

/// The element of the dump with this path, or null.
json Find(const json& dump, const std::string& path) {
  // The first match is returned as a copy. The dump is const, and [] on a const json must not be
  // given a missing key, so each canvas visited needs its elements and each element its path. With
  // no match, nullptr turns into a json null, which callers test for before reading members.
  for (const json& canvas : dump["canvases"]) {
    for (const json& e : canvas["elements"]) {
      if (e["path"] == path) return e;
    }
  }
  return nullptr;
}

}  // namespace

TEST(UiDumpTest, AHeadlessLevelDumpsItsMenuAsThePlayerSeesIt) {
  TempFolder folder;
  const auto early = folder.Path() / "early.json";
  // The test does not create the "out" folder, so this dump also needs the run to make it.
  const auto shown = folder.Path() / "out" / "shown.json";
  // Each dump is a path, then @ and its second. The later one is given first, so the order of the
  // options does not have to follow time, and 6.1 s leaves a few frames after the dump at 6.
  ProgramRun run = RunPaperwing("--headless --level 1 --seconds 6.1 --data-dir " +
                                    (folder.Path() / "data").string() + " --ui-dump " +
                                    shown.string() + "@6 --ui-dump " + early.string() + "@0",
                                folder);
  ASSERT_EQ(run.status, 0);

  const json first = ReadJson(early);
  EXPECT_EQ(first["scene"], "Level1");
  EXPECT_EQ(first["frame"], 1) << "the first frame at or after 0 s";
  const json dump = ReadJson(shown);
  EXPECT_GE(dump["time"].get<double>(), 6.0);
  EXPECT_EQ(dump["screen"], json::array({1920, 1080}));
  ASSERT_EQ(dump["canvases"].size(), 1u);
  EXPECT_EQ(dump["canvases"][0]["path"], "Canvas");

  const json play = Find(dump, "Canvas/MainMenu/PlayButton");
  ASSERT_TRUE(play.is_object());
  EXPECT_EQ(play["kind"], "button");
  EXPECT_EQ(play["text"], "PLAY");
  EXPECT_TRUE(play["clicks"].get<bool>());
  EXPECT_DOUBLE_EQ(play["alpha"].get<double>(), 1.0);
  // Pinned 50 units below the centre, 460 x 140: its top is 1080 / 2 + 50 - 70 from the top.
  EXPECT_EQ(play["rect"], json::array({730.0, 520.0, 460.0, 140.0}));

  const json caption = Find(dump, "Canvas/MainMenu/PlayButton/PlayButtonCaption");
  ASSERT_TRUE(caption.is_object());
  EXPECT_EQ(caption["kind"], "label");
  EXPECT_TRUE(caption["clicks"].get<bool>()) << "a click on the caption presses Play";
  // An inactive element is left out of the dump altogether, unlike one that is present but faded
  // to alpha 0.
  const json paused = Find(dump, "Canvas/PausePanel/PausedTitle");
  EXPECT_TRUE(paused.is_null()) << "the pause panel is inactive";
  const json fuel = Find(dump, "Canvas/FuelGauge/FuelWord");
  // Either form of a hidden gauge passes: absent from the dump, or present with alpha 0 and taking
  // no clicks.
  if (fuel.is_object()) {
    EXPECT_DOUBLE_EQ(fuel["alpha"].get<double>(), 0.0) << "the gauge waits for take-off";
    EXPECT_FALSE(fuel["clicks"].get<bool>());
  }
}

TEST(UiDumpTest, ADumpTheRunEndsBeforeIsAnErrorAndStatusOne) {
  TempFolder folder;
  const auto late = folder.Path() / "late.json";
  // The run lasts 0.5 s and the dump is due at 3 s, so its moment never comes.
  ProgramRun run =
      RunPaperwing("--headless --scene Sandbox --seconds 0.5 --data-dir " +
                       (folder.Path() / "data").string() + " --ui-dump " + late.string() + "@3",
                   folder);
  EXPECT_EQ(run.status, 1);
  EXPECT_FALSE(std::filesystem::exists(late));
  bool told = false;
  for (const std::string& line : run.err) {
    // The match includes the dump's own path but stops before the time the run ended, which is
    // left unchecked.
    told = told || line.find(late.string() + ": no ui dump: the run ended at") != std::string::npos;
  }
  EXPECT_TRUE(told);
}
