// Scripted play through the paperwing program: a broken script stops it before the game
// starts, a script flies LoopTest with the trace on, the same seed and script print the
// same lines, a long LoopTest run prints the lines pinned by their hash, and clicks and
// fingers press a button through the pointer path.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdint>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "support/ContentFolder.hpp"
#include "support/ProgramRun.hpp"
#include "support/TempFolder.hpp"

using pw::test::ContentFolder;
using pw::test::ProgramRun;
using pw::test::ReadLines;
using pw::test::RunPaperwing;
using pw::test::TempFolder;

namespace {

// The path returned goes both on the command line and into the expected messages, because the
// program names the script by the path it was given.
std::filesystem::path WriteScript(const TempFolder& folder, const std::string& text,
                                  const std::string& name = "play.txt") {
  return folder.Write(name, text);
}

// The data folder lies inside the test's temporary folder, so preferences saved by one test cannot
// change the run of another.
std::string DataDir(const TempFolder& folder) {
  return (folder.Path() / "data").string();
}

// nlohmann's parse throws on text that is not JSON, so a stray plain line on standard output fails
// the test here, before any check of the contents.
std::vector<nlohmann::json> Parse(const std::vector<std::string>& lines) {
  std::vector<nlohmann::json> parsed;
  for (const std::string& line : lines) parsed.push_back(nlohmann::json::parse(line));
  return parsed;
}

/// FNV-1a, 64 bits, of the program's standard output: the lines, each ended by a newline.
std::uint64_t Fnv1a64(const std::vector<std::string>& lines) {
  // The offset basis that 64-bit FNV-1a starts from; an empty output hashes to this value.
  std::uint64_t hash = 0xcbf29ce484222325;
  // Taking the byte as unsigned char keeps one of 0x80 or more from being sign-extended and
  // changing the upper bits. The exclusive-or has to come before the multiplication, since the
  // other order is FNV-1 and gives other values. The product wraps at 64 bits, as the algorithm
  // expects.
  const auto add = [&hash](unsigned char byte) {
    hash ^= byte;
    hash *= 0x100000001b3;
  };
  for (const std::string& line : lines) {
    for (char c : line) add(static_cast<unsigned char>(c));
    // The lines are held without their newlines. Without this byte the two lines "a" and "b" would
    // hash the same as the single line "ab".
    add('\n');
  }
  return hash;
}

std::string Hex(std::uint64_t value) {
  // Two characters for "0x", sixteen digits padded with zeros and the closing null make 19.
  char text[19];
  std::snprintf(text, sizeof text, "0x%016llx", static_cast<unsigned long long>(value));
  return text;
}

int WarningCount(const ProgramRun& run) {
  int warnings = 0;
  // Asking rfind to start at 0 lets it match only at the very beginning, so a line with "warning:
  // " further in is not counted.
  for (const auto& line : run.err) warnings += line.rfind("warning: ", 0) == 0 ? 1 : 0;
  return warnings;
}

}  // namespace

TEST(ScriptProgramTest, ABadLineNamesTheFileAndLineAndStopsBeforeAnyFrame) {
  struct Case {
    std::string script;
    std::string error;  // after "FILE:"
  };
  // The cases also pin how a line is split. Comment and blank lines count towards the line number,
  // so the third line is reported as 3. A key name is the whole rest of the line, as in 'Lft
  // Shift'. An axis takes its last word as the value and all before it as the name, so "Mouse Y
  // fast" is the axis "Mouse Y" with the bad value "fast". Pointers are followed from line to line
  // during parsing, which is how a second up or down is caught before the game runs.
  const std::vector<Case> cases = {
      {"x quit", "1: 'x' is not a time in seconds (0 or more)"},
      {"-1 quit", "1: '-1' is not a time in seconds (0 or more)"},
      {"inf quit", "1: 'inf' is not a time in seconds (0 or more)"},
      {"1s quit", "1: '1s' is not a time in seconds (0 or more)"},
      {"2 quit\n# later\n1 quit", "3: the time 1 is before 2 on line 1; times must not go back"},
      {"0.5   # only a time", "1: the time 0.5 needs an action after it"},
      {"0 quit\n\n1 jump", "3: unknown action 'jump' (click, key, axis, tilt, pointer or quit)"},
      {"1 Quit", "1: unknown action 'Quit' (click, key, axis, tilt, pointer or quit)"},
      {"1 click   # whom?", "1: click needs the name of an object"},
      {"1 key", "1: key needs down or up, then a key name"},
      {"1 key press A", "1: key: 'press' is not down or up"},
      {"1 key down", "1: key down needs a key name"},
      {"1 key up Lft Shift", "1: 'Lft Shift' is not a key name"},
      {"1 axis Pitch", "1: axis needs a name and a value from -1 to 1"},
      {"1 axis Pitch 1.5", "1: axis Pitch: '1.5' is not a value from -1 to 1"},
      {"1 axis Mouse Y fast", "1: axis Mouse Y: 'fast' is not a value from -1 to 1"},
      {"1 tilt 0 -1", "1: tilt needs three numbers, x y z in g"},
      {"1 tilt 0 one 0", "1: tilt: 'one' is not a number"},
      {"1 pointer press 1 2", "1: pointer needs down, move or up, then x y and an optional id"},
      {"1 pointer down 1", "1: pointer down needs x y and an optional id"},
      {"1 pointer down 1 2 3 4", "1: pointer down needs x y and an optional id"},
      {"1 pointer down a 2", "1: pointer down: 'a' is not a position in pixels"},
      {"1 pointer down 1 2 -1",
       "1: pointer down: '-1' is not a pointer id (a whole number 0 or more)"},
      {"1 pointer move 1 2", "1: pointer 0 is not down"},
      {"1 pointer down 1 2 3\n2 pointer up 1 2 3\n2 pointer up 1 2 3", "3: pointer 3 is not down"},
      {"1 pointer down 1 2 3\n2 pointer down 1 2 3", "2: pointer 3 is already down (since line 1)"},
      {"1 quit now", "1: quit takes no arguments"},
  };
  for (const Case& c : cases) {
    TempFolder folder;
    auto script = WriteScript(folder, c.script);
    // The frame limit ends the run soon even if a script in the table were accepted, so that case
    // fails on its status and does not hang.
    ProgramRun run = RunPaperwing("--headless --events --frames 5 --script " + script.string() +
                                      " --data-dir " + DataDir(folder),
                                  folder);
    // The script text is printed with each check, since many cases share this code and the line of
    // a failure would not tell them apart.
    EXPECT_EQ(run.status, 2) << c.script;
    // One error line and nothing else: parsing ends at the first fault. The assert also guards the
    // index on the next line.
    ASSERT_EQ(run.err.size(), 1u) << c.script;
    EXPECT_EQ(run.err[0], "error: " + script.string() + ":" + c.error) << c.script;
    EXPECT_TRUE(run.out.empty()) << "no scene, no frame: " << c.script;
  }
}

TEST(ScriptProgramTest, AScriptFileThatIsNotThereIsBadUsage) {
  TempFolder folder;
  // Nothing is written at this path, so opening the script is what fails.
  auto missing = folder.Path() / "missing.txt";
  ProgramRun run = RunPaperwing(
      "--headless --events --script " + missing.string() + " --data-dir " + DataDir(folder),
      folder);
  // A missing script gives the same status as a broken one.
  EXPECT_EQ(run.status, 2);
  ASSERT_EQ(run.err.size(), 1u);
  EXPECT_EQ(run.err[0], "error: " + missing.string() + ": no such script file");
  EXPECT_TRUE(run.out.empty());
}

TEST(ScriptProgramTest, AScriptFliesLoopTestWithTheTraceOnAndQuits) {
  TempFolder folder;
  auto script = WriteScript(folder,
                            "# the level plays on start; the pilot pulls up once airborne\n"
                            "2 click Canvas/FailMenu/ReviveButton   # the menu is not up yet\n"
                            "6 axis Pitch -0.3\n"
                            "12 quit\n");
  // No frame count or length is given here, so the script's quit is what ends the run.
  ProgramRun run = RunPaperwing("--headless --scene LoopTest --events --trace --seed 5 --script " +
                                    script.string() + " --data-dir " + DataDir(folder),
                                folder);
  ASSERT_EQ(run.status, 0);
  // The same text is looked for twice: on standard error after "warning: ", and as the "msg" of a
  // line in the event stream.
  const std::string warning = script.string() +
                              ":2: click: no active object 'Canvas/FailMenu/ReviveButton' in "
                              "scene 'LoopTest'";
  ASSERT_EQ(run.err.size(), 1u);
  EXPECT_EQ(run.err[0], "warning: " + warning);

  std::vector<nlohmann::json> lines = Parse(run.out);
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines.front()["scene"], "LoopTest");
  // 12 s at 60 frames a second is frame 720.
  EXPECT_EQ(lines.back()["frame"], 720) << "quit at 12 s ends the run after that frame";

  // Stays at -1 if no take-off is seen, which makes the check that it is above 0 fail. Should
  // there be several take-offs, the last one is kept.
  double takeOff = -1;
  bool warned = false;
  std::vector<nlohmann::json> traces;
  for (const nlohmann::json& j : lines) {
    // The lines are of several kinds with different keys. Reading through value with a default
    // passes over a line that lacks the key, where indexing a const object by a missing key is not
    // allowed.
    if (j.value("event", "") == "OnTakeOffEvent") takeOff = j["rt"].get<double>();
    if (j.value("msg", "") == warning) {
      warned = true;
      EXPECT_EQ(j["log"], "warning");
      // The click is due at 2 s, which is frame 120, and the warning carries the frame in which
      // the step was played.
      EXPECT_EQ(j["frame"], 120);
    }
    if (j.contains("trace")) traces.push_back(j);
  }
  EXPECT_TRUE(warned);
  EXPECT_GT(takeOff, 0);
  EXPECT_LT(takeOff, 7) << "off the runway within about 6 s, on its own";

  // The last trace falls on frame 720, the frame of the quit, so that frame is still traced in
  // full. The assert also protects the indexing below.
  ASSERT_EQ(traces.size(), 12u) << "one a second, 1 s to 12 s";
  for (std::size_t i = 0; i < traces.size(); ++i) {
    // Index 0 is frame 60 and index 11 is frame 720.
    EXPECT_EQ(traces[i]["frame"], 60 * (i + 1));
    const nlohmann::json& t = traces[i]["trace"];
    ASSERT_EQ(t["position"].size(), 3u);
    EXPECT_TRUE(t["speed"].is_number() && t["altitude"].is_number()) << traces[i];
    EXPECT_TRUE(t["fuel"].is_number()) << "LoopTest has a fuel tank";
    // A time scale of 1 in every trace shows that nothing paused or slowed the game during the
    // flight.
    EXPECT_EQ(t["timeScale"], 1.0);
  }
  // From 7 s on the held pitch climbs it, a good deal every second.
  for (std::size_t i = 7; i < traces.size(); ++i) {
    EXPECT_GT(traces[i]["trace"]["altitude"].get<double>(),
              traces[i - 1]["trace"]["altitude"].get<double>() + 5)
        << traces[i];
  }
  // Compares the fuel at 1 s with that at 12 s, so it only asks that some was burnt in between.
  EXPECT_LT(traces.back()["trace"]["fuel"].get<double>(),
            traces.front()["trace"]["fuel"].get<double>());
}

TEST(ScriptProgramTest, TheSameSeedAndScriptPrintTheSameLines) {
  TempFolder folder;
  // The steps mix keys, tilt, a dragged finger and two axes, so that each of these ways in is held
  // to the same repeatable result.
  auto script = WriteScript(folder,
                            "1 key down Space\n"
                            "1.5 key up Space\n"
                            "3 tilt 0.2 -0.9 -0.1\n"
                            "4 pointer down 100 200\n"
                            "4.5 pointer move 300 200\n"
                            "5 pointer up 300 200\n"
                            "6 axis Pitch -0.5\n"
                            "7 axis Roll 0.4\n"
                            "9 axis Roll -0.4\n"
                            "11 quit\n");
  // Both runs use one argument string, with the same script and data paths, so a path printed in a
  // message cannot make them differ.
  const std::string args = "--headless --scene LoopTest --events --trace --seed 42 --script " +
                           script.string() + " --data-dir " + DataDir(folder);
  ProgramRun first = RunPaperwing(args, folder);
  std::filesystem::remove_all(DataDir(folder));  // no preferences kept from the first run
  ProgramRun second = RunPaperwing(args, folder);
  ASSERT_EQ(first.status, 0);
  ASSERT_EQ(second.status, 0);
  // The one-a-second trace alone gives 11 lines in 11 s, so more than that must be there. Without
  // this, two runs that printed nothing would compare equal.
  ASSERT_GT(first.out.size(), 11u);
  EXPECT_EQ(first.out, second.out);
  EXPECT_EQ(first.err, second.err);
}

// One long run, pinned: the whole --events --trace stream of LoopTest on seed 7 (take-off,
// a sphere, the tank running dry, revives, the level over and over) hashes to the value
// below. The check above sees a run that differs from its twin; this one sees a change of
// the game's behaviour that every run shares: a moved time, position, speed or event.
TEST(ScriptProgramTest, TheSeedSevenLoopTestRunPrintsThePinnedLines) {
  constexpr std::uint64_t PINNED = 0xea06e3a76bbcb87a;
  // The data folder is left out of this string because the failure message quotes it as the
  // command to run by hand, and the temporary folder is gone by then.
  const std::string args = "--headless --scene LoopTest --seed 7 --seconds 300 --events --trace";
  TempFolder folder;
  ProgramRun run = RunPaperwing(args + " --data-dir " + DataDir(folder), folder);
  // The status and the empty output are checked first, so a run that failed is reported as such
  // and not as a changed hash.
  ASSERT_EQ(run.status, 0);
  ASSERT_FALSE(run.out.empty());
  const std::uint64_t hash = Fnv1a64(run.out);
  EXPECT_EQ(hash, PINNED)
      << "the lines of `paperwing " << args << "` changed: their FNV-1a 64 hash is now "
      << Hex(hash) << ", pinned " << Hex(PINNED) << " (" << run.out.size()
      << " lines now). If nothing was meant to change the game's behaviour, this is a fault: "
         "find what moved. If the change is meant to, run that command with the binaries "
         "before and after the change, diff their output, and when every difference is "
         "intended, set PINNED in "
      << __FILE__ << " to " << Hex(hash) << " in the same commit, saying why.";
}

TEST(ScriptProgramTest, ClicksAndFingersPressAButtonThroughThePointerPath) {
  TempFolder folder;
  ContentFolder content{ContentFolder::Start::GameContent};
  // The scene is made for this test, so its name goes on the build list before the program is
  // asked to start in it.
  content.BuildList({"ClickTest"});
  // A button across the top of the 1920x1080 screen: y 40 to 160 from the top. Its click
  // resets "Target", which logs a line (no reason, so no reset line).
  content.Scene("ClickTest", R"({"objects": [
    {"name": "Target", "components": [{"type": "ObjectResetter"}]},
    {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
      {"name": "PlayButton", "components": [
        {"type": "RectTransform", "anchorMin": [0.5, 1], "anchorMax": [0.5, 1],
         "pivot": [0.5, 1], "anchoredPosition": [0, -40], "sizeDelta": [400, 120]},
        {"type": "Image"},
        {"type": "Button", "onClick": [{"target": "Target", "call": "ObjectResetter.ResetNow"}]}
      ]},
      {"name": "Menu", "active": false, "components": [{"type": "RectTransform"}], "children": [
        {"name": "Other", "components": [{"type": "RectTransform"}, {"type": "Image"},
                                         {"type": "Button"}]}
      ]}
    ]}
  ]})");
  // PlayButton hangs from the top centre and is 400 wide, so it spans x 760 to 1160 and the finger
  // at (960, 100) is at its middle. Other has a button and is not switched off itself, but its
  // parent Menu is, so the click at 1 s finds no active object. The finger at y 1000 is far below
  // the button.
  auto script = WriteScript(folder,
                            "0.5 click PlayButton\n"
                            "1 click Canvas/Menu/Other\n"
                            "1.5 pointer down 960 100   # on the button\n"
                            "1.5 pointer up 960 100\n"
                            "2 pointer down 960 1000 3  # at the bottom: nothing there\n"
                            "2 pointer up 960 1000 3\n"
                            "3 quit\n");
  ProgramRun run =
      RunPaperwing("--headless --scene ClickTest --events --content " + content.Path().string() +
                       " --script " + script.string() + " --data-dir " + DataDir(folder),
                   folder);
  ASSERT_EQ(run.status, 0);
  // Warnings are counted by their prefix, so other lines on standard error do not matter here.
  EXPECT_EQ(WarningCount(run), 1);

  std::vector<int> resetFrames;
  std::vector<int> warningFrames;
  for (const nlohmann::json& j : Parse(run.out)) {
    EXPECT_FALSE(j.contains("reset")) << j;
    const std::string msg = j.value("msg", "");
    if (msg == "'Target' reset to its start pose") resetFrames.push_back(j["frame"]);
    if (j.value("log", "") == "warning") {
      warningFrames.push_back(j["frame"]);
      // Checked for every warning in the stream, so a warning with any other text fails as well.
      EXPECT_EQ(msg, script.string() +
                         ":2: click: no active object 'Canvas/Menu/Other' in scene "
                         "'ClickTest'");
    }
  }
  // The click step at 0.5 s lands in frame 30, and the finger that goes down and up at 1.5 s
  // clicks once, in frame 90. The tap at 2 s would have shown as frame 120.
  EXPECT_EQ(resetFrames, (std::vector<int>{30, 90})) << "each click lands in the frame it is due";
  EXPECT_EQ(warningFrames, (std::vector<int>{60}));
}
