// A newcomer's first game, as a script: click Play, then touch nothing. The aeroplane
// takes off under the pilot input's own full throttle, burns its fuel, the run fails,
// and clicking "ReviveButton" on the fail menu lets it go on.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "support/ProgramRun.hpp"

using pw::test::RunPaperwing;
using pw::test::TempFolder;

TEST(NewcomerScriptTest, ClickPlayThenNothingRunsDryAndIsRevived) {
  TempFolder folder;
  auto script = folder.Path() / "newcomer.txt";
  // The menu reveals itself first: Play takes clicks 2 s after its second frame.
  std::ofstream(script) << "# the menu, then hands off\n"
                           "2.5 click PlayButton\n"
                           "200 click ReviveButton\n"
                           "205 quit\n";
  auto run = RunPaperwing("--headless --level 1 --seed 3 --events --script " + script.string() +
                              " --data-dir " + (folder.Path() / "data").string(),
                          folder);
  ASSERT_EQ(run.status, 0);
  double play = -1, takeOff = -1, empty = -1, revived = -1;
  for (const std::string& line : run.out) {
    nlohmann::json j = nlohmann::json::parse(line);
    const std::string event = j.value("event", "");
    double rt = j["rt"].get<double>();
    if (event == "OnPlayEvent" && play < 0) play = rt;
    if (event == "OnTakeOffEvent" && takeOff < 0) takeOff = rt;
    if (event == "OnFuelEmptyEvent" && empty < 0) empty = rt;
    if (event == "OnReviveGranted" && revived < 0) revived = rt;
  }
  EXPECT_NEAR(play, 2.5, 0.05) << "Play pressed through the pointer path";
  EXPECT_GT(takeOff, play + 5) << "the pilot input takes over 5 s after Play";
  EXPECT_GT(empty, takeOff + 99) << "a full tank lasts 100 s of flight";
  EXPECT_LT(empty, 199);
  EXPECT_NEAR(revived, 200.0, 0.05) << "granted at the end of the frame of the click";
}
