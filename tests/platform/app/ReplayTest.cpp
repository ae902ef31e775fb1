// Replays: a recorded run played back prints the same lines and ends in the same state,
// a changed input changes the end, and a damaged, truncated or foreign file is one line
// and status 2. Device writes go through the file and back to the same device state.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/app/Replay.hpp"
#include "platform/input/DeviceInput.hpp"
#include "support/ProgramRun.hpp"
#include "support/TempFolder.hpp"

using namespace pw::platform::app;
using pw::platform::input::DeviceInput;
using pw::platform::input::DeviceSource;
using pw::platform::input::GamepadAxis;
using pw::platform::input::GamepadButton;
using pw::platform::input::PointerPhase;
using pw::platform::input::TouchPhase;
using pw::test::ProgramRun;
using pw::test::ReadLines;
using pw::test::RunPaperwing;
using pw::test::TempFolder;

namespace {

// Checks replays at two levels. In process, a recorder taps device writes into a file, LoadReplay
// reads them back and a fresh DeviceInput applies them; ParseReplay is also given damaged text
// directly. Through the program, a scripted run is recorded, then played back with --replay, and
// the two outputs are compared line by line. The last output line carries a hash of the end state,
// so equal output also means an equal end. Small helpers read and write files byte for byte and
// give each run its own data folder.
std::string Text(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

/// The error lines of a run's standard error (its info lines aside).
std::vector<std::string> Errors(const std::vector<std::string>& err) {
  std::vector<std::string> errors;
  for (const std::string& line : err) {
    // Only a prefix counts: a line that mentions "error:" further in is left out.
    if (line.rfind("error:", 0) == 0) errors.push_back(line);
  }
  return errors;
}

// Binary mode keeps "\n" as one byte on every platform, so the text can be searched and replaced
// exactly. An existing file is overwritten, and the stream closes before the function returns, so
// a program started next reads the full text.
void Write(const std::filesystem::path& file, const std::string& text) {
  std::ofstream(file, std::ios::binary) << text;
}

// The writes a player's devices make in one frame.
struct Devices : DeviceSource {
  // Makes eleven writes, one for each kind of device call used here. Most numbers are exact in
  // binary, but -0.866f is not, so the comparison of accelerations also shows that a float
  // survives being written as text.
  void Poll(DeviceInput& d) override {
    d.KeyEvent("W", true);
    d.MouseMove(640.5f, 300.25f, 2, -1);
    d.MouseButtonEvent(1, true);
    d.MouseWheel(0, 1);
    d.Touch(3, 10, 20, TouchPhase::Began);
    d.Pointer(-1, PointerPhase::Down, 11, 21);
    d.SetAcceleration({0.5f, -0.866f, 0.0f});
    d.SetGamepadConnected(0, true);
    d.SetGamepadAxis(0, GamepadAxis::LeftY, -0.75f);
    d.GamepadButtonEvent(0, GamepadButton::Start, true);
    d.CancelPointers();
  }
};

TEST(ReplayTest, DeviceWritesGoThroughTheFileAndBackToTheSameState) {
  TempFolder folder;
  const auto file = folder.Path() / "r.replay";
  ReplayHeader header;
  header.game = PW_VERSION;
  header.screen = {1280, 720, 1280, 720, false};
  auto recorder = ReplayRecorder::Open(file, header);
  ASSERT_TRUE(recorder.ok()) << recorder.Error();
  Devices devices;
  // The tap stands between the real source and the DeviceInput: one Poll both updates the live
  // state and records the writes. The poll has to fall between the recorder's BeginFrame and
  // EndFrame to belong to a frame.
  auto tapping = (*recorder)->Tapping(devices);
  DeviceInput live;
  (*recorder)->BeginFrame(0.016);
  live.BeginFrame();
  tapping->Poll(live);
  (*recorder)->Add(ReplayFocus{false});
  (*recorder)->EndFrame();
  live.KeyEvent("X", true);  // after the tap: not recorded
  // The count must equal the frames written, here 1, because a reader refuses a file whose end
  // line disagrees. The hash is only a placeholder, as loading does not play the run.
  ASSERT_TRUE((*recorder)->Finish(1, "0123456789abcdef"));

  auto replay = LoadReplay(file);
  ASSERT_TRUE(replay.ok()) << replay.Error();
  ASSERT_EQ(replay->frames.size(), 1u);
  // Compared without tolerance: 0.016 has no exact binary form, so the file must hold enough
  // digits to give back the very same double.
  EXPECT_EQ(replay->frames[0].dt, 0.016);
  // Eleven writes from the poll and the one focus change; the X key pressed on the live input
  // afterwards would have made it thirteen.
  ASSERT_EQ(replay->frames[0].inputs.size(), 12u);
  EXPECT_EQ(std::get<ReplayFocus>(replay->frames[0].inputs.back()).focused, false);

  // Playback starts from an empty device state and opens a frame just as the live one did, then
  // applies the writes in file order. The focus entry is another type in the variant, so the
  // get_if below passes over it.
  DeviceInput played;
  played.BeginFrame();
  for (const ReplayInput& input : replay->frames[0].inputs) {
    if (auto* e = std::get_if<pw::platform::input::InputEvent>(&input)) played.Apply(*e);
  }
  EXPECT_TRUE(played.GetKey("W"));
  // The one place where the two states differ on purpose: live holds X, but that press did not go
  // through the tap.
  EXPECT_FALSE(played.GetKey("X"));
  EXPECT_EQ(played.MousePosition(), live.MousePosition());
  EXPECT_EQ(played.MouseDelta(), live.MouseDelta());
  EXPECT_EQ(played.WheelDelta(), live.WheelDelta());
  EXPECT_TRUE(played.GetMouseButtonDown(1));
  EXPECT_EQ(played.Acceleration(), live.Acceleration());
  EXPECT_EQ(played.GetGamepadAxis(0, GamepadAxis::LeftY), -0.75f);
  EXPECT_TRUE(played.GetGamepadButtonDown(0, GamepadButton::Start));
  // The list still holds the touch although the poll ended with CancelPointers, so cancelling
  // pointers does not remove touches.
  ASSERT_EQ(played.Touches().size(), 1u);
  EXPECT_EQ(played.Touches()[0].id, 3);
  // Both lists must be equally long before the loop indexes them with one counter.
  ASSERT_EQ(played.PointerEvents().size(), live.PointerEvents().size());
  for (std::size_t i = 0; i < live.PointerEvents().size(); ++i) {
    EXPECT_EQ(played.PointerEvents()[i].id, live.PointerEvents()[i].id);
    EXPECT_EQ(played.PointerEvents()[i].phase, live.PointerEvents()[i].phase);
    EXPECT_EQ(played.PointerEvents()[i].position, live.PointerEvents()[i].position);
  }
}

TEST(ReplayTest, ABadFileIsRefusedWithOneLineNamingWhere) {
  // The version macro is joined in as a literal, so this header passes the version check and the
  // cases built on it reach the later checks.
  const std::string header =
      R"({"replay":"paperwing","version":1,"game":")" PW_VERSION
      R"(","seed":7,"level":1,"screen":[1920,1080,1920,1080,false],"prefs":""})";
  const std::string frame = R"({"dt":0.016666666666666666})";
  const std::string end = R"({"end":1,"hash":"0123456789abcdef"})";
  const struct {
    std::string text;
    std::string line;
  } cases[] = {
      {"", "r: empty: not a Paperwing replay"},
      {header + "\n" + frame + "\n", "r: truncated: no end line after 1 frames"},
      {R"({"replay":"paperwing","version":2,"game":"9.9.9"})",
       "r:1: written in replay format 2, newer than this game reads (1)"},
      {R"({"replay":"paperwing","version":1,"game":"0.0.1","seed":1})",
       "r:1: recorded by Paperwing 0.0.1, not this version (" PW_VERSION
       "): it would not play back the same"},
      {"hello", "r:1: not a JSON line"},
      {R"({"hello":1})",
       "r:1: not a Paperwing replay (no {\"replay\": \"paperwing\", \"version\": ...} line)"},
      {header + "\n{\"dt\":0.01,\"in\":[[\"key\",\"W\"]]}\n" + end,
       "r:2: input 0: a \"key\" input with values out of place or range"},
      {header + "\n{\"dt\":0.01,\"in\":[[\"axis\",0,9,0.5]]}\n" + end,
       "r:2: input 0: a \"axis\" input with values out of place or range"},
      {header + "\n{\"dt\":0.01,\"in\":[[\"warp\"]]}\n" + end,
       "r:2: input 0: unknown input \"warp\""},
      {header + "\n{\"dt\":1e400}\n" + end, "r:2: not a JSON line"},
      {header + "\n{\"dt\":-1}\n" + end, "r:2: \"dt\" must be a time step in seconds, 0 to 3600"},
      {header + "\n" + frame + "\n" + R"({"end":2,"hash":"0123456789abcdef"})",
       "r:3: the end line counts 2 frames, the file has 1"},
      {header + "\n" + frame + "\n" + end + "\n" + frame, "r:4: a line after the end line"},
      {R"({"replay":5,"version":1})",
       "r:1: not a Paperwing replay (no {\"replay\": \"paperwing\", \"version\": ...} line)"},
      {header.substr(0, header.size() - 1) + R"(,"autopilot":"yes"})" + "\n" + end,
       "r:1: \"autopilot\" must be true or false"},
      {R"({"replay":"paperwing","version":1,"game":")" PW_VERSION R"(","seed":7,"screen":"wide"})",
       "r:1: \"screen\" must be [canvas width, canvas height, width, height, full screen]"},
      {header.substr(0, header.size() - 1) + R"(,"platform":"amiga"})" + "\n" + end,
       "r:1: \"platform\" must be \"desktop\", \"android\" or \"ios\""},
  };
  for (const auto& c : cases) {
    auto read = ParseReplay(c.text, "r");
    ASSERT_FALSE(read.ok()) << c.text;
    EXPECT_EQ(read.Error(), c.line) << c.text;
  }
  // The control case: the same header, frame and end line, undamaged and with a final newline,
  // must be accepted, so the refusals above come from the damage and not from the shared parts.
  EXPECT_TRUE(ParseReplay(header + "\n" + frame + "\n" + end + "\n", "r").ok());
}

// The leading space lets the result be appended straight to a command line. Different names keep
// the preferences and logs of one run away from the next.
std::string DataDir(const TempFolder& folder, const char* name) {
  return " --data-dir " + (folder.Path() / name).string();
}

TEST(ReplayTest, ARecordedRunReplaysToTheSameLinesAndStateAndAChangedOneDoesNot) {
  TempFolder folder;
  Write(folder.Path() / "fly.txt",
        "3 click PlayButton\n4 axis Pitch -0.4\n6 axis Roll 0.3\n7 key down Space\n");
  const auto file = folder.Path() / "fly.replay";
  ProgramRun recorded = RunPaperwing("--headless --level 1 --seconds 9 --events --script " +
                                         (folder.Path() / "fly.txt").string() + " --record " +
                                         file.string() + DataDir(folder, "d1"),
                                     folder);
  ASSERT_EQ(recorded.status, 0) << (recorded.err.empty() ? "" : recorded.err.back());
  ASSERT_FALSE(recorded.out.empty());
  int played = 0;
  for (const std::string& line : recorded.out)
    played += line.find("OnPlayEvent") != std::string::npos;
  EXPECT_EQ(played, 1) << "the run flew";
  // Position 0 makes this a starts-with test that leaves the hash value open. Nine seconds at 60
  // frames each give frame 540.
  EXPECT_EQ(recorded.out.back().find("{\"t\":9.000000,\"rt\":9.000000,\"frame\":540,\"hash\":\""),
            0u)
      << recorded.out.back();

  // Replayed from another folder: the player's preferences are not what it reads.
  ProgramRun replayed = RunPaperwing(
      "--replay " + file.string() + " --events" + DataDir(folder, "elsewhere"), folder);
  EXPECT_EQ(replayed.status, 0) << (replayed.err.empty() ? "" : replayed.err.back());
  // The vectors include the final hash line, so this compares the events, their times and the end
  // state at once.
  EXPECT_EQ(replayed.out, recorded.out);
  EXPECT_FALSE(std::filesystem::exists(folder.Path() / "elsewhere" / "prefs.json"))
      << "a replay plays in a folder of its own";

  // The replay reads the recorded wall clock: the daily reminder is for the day after it.
  std::string text = Text(file);
  std::string early = text;
  const std::size_t clock = early.find("\"clock\":");
  ASSERT_NE(clock, std::string::npos);
  // Replaces the key and its number up to the comma, which stays, so the header remains valid
  // JSON. The pattern searched for below takes 1 to 9 January 1970, leaving room for the next day
  // and for the time zone.
  early.replace(clock, early.find(',', clock) - clock, "\"clock\":86400");
  Write(folder.Path() / "early.replay", early);
  ProgramRun then = RunPaperwing(
      "--replay " + (folder.Path() / "early.replay").string() + DataDir(folder, "d5"), folder);
  bool remindedThen = false;
  for (const std::string& line : then.err) {
    remindedThen =
        remindedThen || (line.find("services: notifications: send") != std::string::npos &&
                         line.find(" for 1970-01-0") != std::string::npos);
  }
  EXPECT_TRUE(remindedThen) << "the reminder follows the recorded clock, not today's";

  // One byte of one frame: its time step, or a key the recording never had.
  const std::string step = "{\"dt\":0.016666666666666666}\n";
  // Starts halfway so that the change lands in the middle of the run. The pattern closes its brace
  // right after the time step, so it matches only a frame without inputs, which both replacements
  // rely on.
  const std::size_t at = text.find(step, text.size() / 2);
  ASSERT_NE(at, std::string::npos);
  for (const std::string& changed :
       {std::string("{\"dt\":0.016666666666676666}\n"),
        std::string("{\"dt\":0.016666666666666666,\"in\":[[\"key\",\"W\",1]]}\n")}) {
    // Starts from the untouched text each time, so the second change is tested alone and not on
    // top of the first.
    std::string tampered = text;
    tampered.replace(at, step.size(), changed);
    Write(folder.Path() / "tampered.replay", tampered);
    ProgramRun run = RunPaperwing("--replay " + (folder.Path() / "tampered.replay").string() +
                                      " --events" + DataDir(folder, "d3"),
                                  folder);
    // Status 1, not 2: the altered file is still well formed, so it is played to its end, and only
    // there does the hash fail to match the recorded one.
    EXPECT_EQ(run.status, 1) << changed;
    const std::vector<std::string> errors = Errors(run.err);
    ASSERT_EQ(errors.size(), 1u) << changed;
    EXPECT_NE(errors[0].find("the replay ended in another state than it recorded"),
              std::string::npos)
        << errors[0];
    EXPECT_NE(run.out.back(), recorded.out.back()) << "another hash";
  }

  // A truncated file and one from a later format: one line and status 2, no frame run.
  Write(folder.Path() / "short.replay", text.substr(0, text.size() / 2));
  std::string future = text;
  // The 11 is the length of "version":1 with its quotes. The first match lies in the header, which
  // is the first line.
  future.replace(future.find("\"version\":1"), 11, "\"version\":7");
  Write(folder.Path() / "future.replay", future);
  for (const char* name : {"short.replay", "future.replay"}) {
    ProgramRun run = RunPaperwing(
        "--replay " + (folder.Path() / name).string() + " --events" + DataDir(folder, "d4"),
        folder);
    EXPECT_EQ(run.status, 2) << name;
    const std::vector<std::string> errors = Errors(run.err);
    ASSERT_EQ(errors.size(), 1u) << name;
    EXPECT_NE(errors[0].find(name), std::string::npos) << errors[0];
    // Either nothing was printed or the last line belongs to frame 0, so no later frame can have
    // printed after the refusal.
    EXPECT_TRUE(run.out.empty() || run.out.back().find("\"frame\":0") != std::string::npos) << name;
  }
}

TEST(ReplayTest, ATouchRunOnAPhoneReplaysWithTheSameControls) {
  TempFolder folder;
  Write(folder.Path() / "tilt.txt",
        "3 click PlayButton\n4 tilt 0.4 -0.9 0\n6 tilt -0.3 -0.9 0.2\n");
  const auto file = folder.Path() / "tilt.replay";
  // Touch and platform are given only here. The replay command below leaves them out, so it has to
  // take them from the recording, while --trace is repeated because its lines are part of the
  // compared output.
  ProgramRun recorded = RunPaperwing(
      "--headless --level 1 --seconds 8 --events --trace --touch "
      "--platform android --script " +
          (folder.Path() / "tilt.txt").string() + " --record " + file.string() +
          DataDir(folder, "d1"),
      folder);
  ASSERT_EQ(recorded.status, 0) << (recorded.err.empty() ? "" : recorded.err.back());
  EXPECT_NE(Text(file).find(R"("platform":"android")"), std::string::npos);
  ProgramRun replayed = RunPaperwing(
      "--replay " + file.string() + " --events --trace" + DataDir(folder, "d2"), folder);
  EXPECT_EQ(replayed.status, 0) << (replayed.err.empty() ? "" : replayed.err.back());
  EXPECT_EQ(replayed.out, recorded.out) << "steered by tilt, as it was recorded";
}

}  // namespace

namespace {

// The script pauses at 6 s, saves at 7 s and resumes at 8 s, so the save happens while the run is
// paused and still being recorded. The saved file must nevertheless be complete, with an end line
// and hash of its own, or its replay could not finish with status 0.
TEST(ReplayTest, SaveReplayOnThePausePanelWritesTheRunSoFarWhichReplaysToItsEnd) {
  TempFolder folder;
  Write(folder.Path() / "save.txt",
        "3 click PlayButton\n4 axis Pitch -0.3\n6 click PauseButton\n7 click SaveReplayButton\n"
        "8 click ResumeButton\n");
  const std::string data = (folder.Path() / "d").string();
  // Headless, a run keeps a recording only with --record.
  ProgramRun run = RunPaperwing("--headless --level 1 --seconds 9 --events --script " +
                                    (folder.Path() / "save.txt").string() + " --record " +
                                    (folder.Path() / "all.replay").string() + " --data-dir " + data,
                                folder);
  ASSERT_EQ(run.status, 0) << (run.err.empty() ? "" : run.err.back());
  std::vector<std::filesystem::path> saved;
  // The file named by --record lies one folder higher, so only what the button saved is counted
  // here.
  for (const auto& entry : std::filesystem::directory_iterator(folder.Path() / "d" / "replays")) {
    saved.push_back(entry.path());
  }
  ASSERT_EQ(saved.size(), 1u);
  EXPECT_EQ(saved[0].filename().string().rfind("Level1-", 0), 0u) << saved[0];
  EXPECT_EQ(saved[0].extension(), ".replay");

  ProgramRun replayed = RunPaperwing(
      "--replay " + saved[0].string() + " --events --data-dir " + (folder.Path() / "e").string(),
      folder);
  EXPECT_EQ(replayed.status, 0) << (replayed.err.empty() ? "" : replayed.err.back());
  ASSERT_FALSE(replayed.out.empty());
  // 7 s at 60 frames each is frame 420; the full recording would have gone on to 540.
  EXPECT_NE(replayed.out.back().find("\"frame\":420,\"hash\":"), std::string::npos)
      << "the save came at the end of the frame of the click, 7 s in: " << replayed.out.back();

  // Without --record there is nothing to save: a warning, no file.
  ProgramRun bare = RunPaperwing("--headless --level 1 --seconds 8 --events --script " +
                                     (folder.Path() / "save.txt").string() + " --data-dir " +
                                     (folder.Path() / "f").string(),
                                 folder);
  EXPECT_EQ(bare.status, 0);
  // Even the folder must be missing: a refused save leaves no trace on disk.
  EXPECT_FALSE(std::filesystem::exists(folder.Path() / "f" / "replays"));
  int warned = 0;
  for (const std::string& line : bare.err)
    warned += line.find("keeps no recording") != std::string::npos;
  EXPECT_EQ(warned, 1);
}

}  // namespace
