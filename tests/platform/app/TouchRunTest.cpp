// The phone's controls through the paperwing program under --touch, headless, checked
// through the trace lines' input values: a run with only a Play click keeps Roll level (no
// accelerometer reads level), tilt lines steer and calibrate, and a finger drags the
// touch stick once the controls panel's choice is the stick.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "support/ProgramRun.hpp"
#include "support/TempFolder.hpp"

using pw::test::ProgramRun;
using pw::test::RunPaperwing;
using pw::test::TempFolder;

namespace {

/// The trace lines' input values by whole second of real time.
struct Inputs {
  double roll = 0;
  double pitch = 0;
};

std::vector<Inputs> TouchRun(const TempFolder& folder, const std::string& script, int seconds) {
  folder.Write("play.txt", script);
  ProgramRun run = RunPaperwing("--headless --touch --level 1 --events --trace --seconds " +
                                    std::to_string(seconds) + " --script " +
                                    (folder.Path() / "play.txt").string() + " --data-dir " +
                                    (folder.Path() / "data").string(),
                                folder);
  EXPECT_EQ(run.status, 0);
  for (const std::string& line : run.err) {
    EXPECT_TRUE(line.rfind("warning:", 0) != 0 && line.rfind("error:", 0) != 0) << line;
  }
  std::vector<Inputs> bySecond(static_cast<std::size_t>(seconds) + 1);
  for (const std::string& line : run.out) {
    const nlohmann::json j = nlohmann::json::parse(line);
    if (!j.contains("trace")) continue;
    const nlohmann::json& input = j["trace"]["input"];
    const auto second = static_cast<std::size_t>(j["rt"].get<double>() + 0.5);
    if (second < bySecond.size()) bySecond[second] = {input["Roll"], input["Pitch"]};
  }
  return bySecond;
}

}  // namespace

TEST(TouchRun, OnlyAPlayClickKeepsRollLevelForThirtySeconds) {
  TempFolder folder;
  const std::vector<Inputs> inputs = TouchRun(folder, "3 click PlayButton\n", 31);
  for (std::size_t s = 1; s < inputs.size(); ++s) EXPECT_EQ(inputs[s].roll, 0) << "at " << s;
}

TEST(TouchRun, TiltSteersAndTheCalibrationAfterPlayMakesItLevel) {
  TempFolder folder;
  // Play at 3 s: the popup at 11 s, the tilt of that moment is level from 14 s.
  const std::vector<Inputs> inputs = TouchRun(folder,
                                              "3 click PlayButton\n"
                                              "6 tilt 0.5 -0.866 0\n"
                                              "16 tilt 0 -1 0\n",
                                              18);
  EXPECT_EQ(inputs[5].roll, 0);
  EXPECT_NEAR(inputs[7].roll, 0.75, 1e-3) << "30 degrees of the full 40";
  EXPECT_NEAR(inputs[13].roll, 0.75, 1e-3);
  EXPECT_NEAR(inputs[15].roll, 0, 1e-3) << "calibrated at 30 degrees";
  EXPECT_NEAR(inputs[17].roll, -0.75, 1e-3) << "upright is now 30 degrees to the left";
}

TEST(TouchRun, AFingerDragsTheTouchStick) {
  TempFolder folder;
  folder.Write("data/prefs.json", R"({"version": 1, "values": {
    "FlightControls_RollEnabled": 1, "FlightControls_MouseEnabled": 0,
    "FlightControls_TiltEnabled": 0, "FlightControls_InversePitch": 0}})");
  // Down on the left half, then 50 right and 100 up: full deflection, (0.447, -0.894).
  const std::vector<Inputs> inputs = TouchRun(folder,
                                              "3 click PlayButton\n"
                                              "9 pointer down 400 700\n"
                                              "9.5 pointer move 450 600\n"
                                              "12.5 pointer up 450 600\n",
                                              14);
  EXPECT_EQ(inputs[9].roll, 0);
  for (std::size_t s : {10u, 11u, 12u}) {
    EXPECT_NEAR(inputs[s].roll, 0.4472, 1e-3) << "at " << s;
    EXPECT_NEAR(inputs[s].pitch, -0.8944, 1e-3) << "at " << s;
  }
  EXPECT_EQ(inputs[13].roll, 0) << "the lift centres the stick";
  EXPECT_EQ(inputs[13].pitch, 0);
}
