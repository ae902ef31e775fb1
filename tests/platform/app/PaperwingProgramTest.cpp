// The paperwing program as outside checks run it: the --events stream, exit statuses
// and the one-line messages for bad input, and a corrupted preferences file.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "support/ContentFolder.hpp"
#include "support/ProgramRun.hpp"
#include "support/TempFolder.hpp"

using pw::test::ContentFolder;
using pw::test::ProgramRun;
using pw::test::ReadLines;
using pw::test::RunPaperwing;
using pw::test::TempFolder;

// Runs the program with a given command line through RunPaperwing and judges it by its exit
// status, its output and error lines, and the files left in its data folder. Tests share no state:
// each has its own TempFolder, and the data folders they name lie inside it. Successful runs
// expect status 0, while a bad option or scene expects status 2 with exactly one error line.
TEST(PaperwingProgramTest, HeadlessEventsAreOneJsonObjectPerLineWithTimes) {
  TempFolder folder;
  ProgramRun run = RunPaperwing("--headless --scene Sandbox --frames 120 --events --data-dir " +
                                    (folder.Path() / "data").string(),
                                folder);
  ASSERT_EQ(run.status, 0);
  ASSERT_FALSE(run.out.empty());
  int scenes = 0;
  int events = 0;
  double lastRt = -1;
  for (const std::string& line : run.out) {
    nlohmann::json j = nlohmann::json::parse(line);  // throws on a bad line
    ASSERT_TRUE(j.contains("t") && j.contains("rt") && j.contains("frame")) << line;
    EXPECT_GE(j["rt"].get<double>(), lastRt) << "lines come in time order";
    lastRt = j["rt"].get<double>();
    // Adds three yes/no answers, so a line that is both an event and a log gives 2, a line with no
    // kind gives 0, and both fail.
    int kinds = int(j.contains("event")) + int(j.contains("log")) + int(j.contains("scene"));
    EXPECT_EQ(kinds, 1) << line;
    if (j.contains("log")) {
      EXPECT_TRUE(j.contains("msg")) << line;
    }
    if (j.contains("scene")) {
      scenes++;
      EXPECT_EQ(j["scene"], "Sandbox");
      EXPECT_EQ(j["index"], 5);
    }
    if (j.contains("event")) events++;
    // Looks at the raw text, since parsing hides spacing: the key must be written compactly, with
    // no space before the colon.
    EXPECT_NE(line.find("\"t\":"), std::string::npos);
  }
  EXPECT_EQ(scenes, 1);
  EXPECT_GE(events, 2) << "the sandbox raises its beacon and Play";
  // This is the time of the last printed line, not of the last frame, hence the wide margin: 120 /
  // 60 = 2 s, and 1 to 3 s passes.
  EXPECT_NEAR(lastRt, 2.0, 1.0) << "120 frames of 1/60 s";
  EXPECT_TRUE(std::filesystem::exists(folder.Path() / "data" / "paperwing.log"));
}

TEST(PaperwingProgramTest, AnUnknownFlagGivesOneLineAndStatusTwo) {
  TempFolder folder;
  ProgramRun run = RunPaperwing("--bogus", folder);
  EXPECT_EQ(run.status, 2);
  ASSERT_EQ(run.err.size(), 1u);
  EXPECT_EQ(run.err[0], "error: paperwing: unknown option '--bogus' (see --help)");
  EXPECT_TRUE(run.out.empty());
}

TEST(PaperwingProgramTest, BadWindowValuesGiveOneLineAndStatusTwoBeforeAnyWindow) {
  TempFolder folder;
  for (const char* args : {"--size 12x34", "--screenshot shot.png --seconds 1"}) {
    ProgramRun run = RunPaperwing(args, folder);
    EXPECT_EQ(run.status, 2) << args;
    ASSERT_EQ(run.err.size(), 1u) << args;
    // A search limited to position 0 is a starts-with test; the rest of the message differs
    // between the two cases.
    EXPECT_EQ(run.err[0].rfind("error: paperwing: --", 0), 0u) << run.err[0];
    EXPECT_TRUE(run.out.empty()) << args;
  }
}

TEST(PaperwingProgramTest, ABrokenStartSceneGivesItsOneLineAndStatusTwo) {
  TempFolder folder;
  ContentFolder content{ContentFolder::Start::GameContent};
  // The JSON itself is well formed, so it is the field check that must refuse "volume". The
  // expected message leads from the scene file to the object, the component and the field.
  content.Scene(
      "Sandbox",
      R"({"objects": [{"name": "Events", "components": [{"type": "UIEventsPublisher", "volume": 3}]}]})");
  ProgramRun run =
      RunPaperwing("--headless --scene Sandbox --frames 10 --content " + content.Path().string() +
                       " --data-dir " + (folder.Path() / "data").string(),
                   folder);
  EXPECT_EQ(run.status, 2);
  ASSERT_EQ(run.err.size(), 1u);
  EXPECT_EQ(run.err[0], "error: " + content.ScenePath("Sandbox") +
                            ": Events: UIEventsPublisher.volume: unknown field");
}

TEST(PaperwingProgramTest, ACorruptedPreferencesFileIsKeptAsideWithOneWarningAndTheRunGoesOn) {
  TempFolder folder;
  auto data = folder.Path() / "data";
  std::filesystem::create_directories(data);
  // The text ends before its two closing braces, so it cannot parse. The temporary stream closes
  // at the end of the statement, so the program finds the whole text on disk.
  std::ofstream(data / "prefs.json") << "{\"version\": 1, \"values\": {\"Sphere\": 1";
  ProgramRun run = RunPaperwing("--headless --frames 30 --data-dir " + data.string(), folder);
  EXPECT_EQ(run.status, 0);
  int warnings = 0;
  for (const auto& line : run.err) warnings += line.rfind("warning: ", 0) == 0 ? 1 : 0;
  EXPECT_EQ(warnings, 1);
  bool keptAside = false;
  for (const auto& entry : std::filesystem::directory_iterator(data)) {
    if (entry.path().filename().string().rfind("prefs.json.corrupt", 0) == 0) {
      keptAside = true;
      std::ifstream in(entry.path());
      std::stringstream text;
      text << in.rdbuf();
      EXPECT_EQ(text.str(), "{\"version\": 1, \"values\": {\"Sphere\": 1") << "kept as it was";
    }
  }
  EXPECT_TRUE(keptAside);
}
