// Reading play scripts: what good lines turn into, and the command-line flags of
// scripted play. (Bad lines are checked through the program, in ScriptProgramTest.)
#include <gtest/gtest.h>

#include <fstream>

#include "platform/app/CommandLine.hpp"
#include "platform/app/ScriptFile.hpp"
#include "support/ErrorLine.hpp"
#include "support/TempFolder.hpp"

using namespace pw::platform::app;
using pw::test::ErrorLine;

namespace {

// Turns script text into steps and checks them against a table, then does the same for files and
// command-line flags. A step's action is a variant, so this helper flattens it into a short
// string, which lets one table cover clicks, keys, axes, tilts, pointers and quitting. ErrorLine
// gives an empty string for a good result, and the tests assert that before they look inside it.
std::string Describe(const ScriptAction& action) {
  // std::visit needs an overload for each alternative of the variant, so a new kind of action will
  // not compile here until it has one.
  struct {
    std::string operator()(const ScriptClick& a) const { return "click[" + a.object + "]"; }
    std::string operator()(const ScriptKey& a) const {
      return std::string(a.down ? "down[" : "up[") + a.key + "]";
    }
    std::string operator()(const ScriptAxis& a) const {
      // std::to_string prints six decimals, so -0.25 reads "-0.250000" in the table, and smaller
      // differences would not show.
      return "axis[" + a.name + "]=" + std::to_string(a.value);
    }
    std::string operator()(const ScriptTilt& a) const {
      return "tilt " + std::to_string(a.g.x) + " " + std::to_string(a.g.y) + " " +
             std::to_string(a.g.z);
    }
    std::string operator()(const ScriptPointer& a) const {
      // Only Down and Move are tested; whatever else the phase holds reads as "up".
      const char* phase = a.phase == ScriptPointerPhase::Down   ? "down"
                          : a.phase == ScriptPointerPhase::Move ? "move"
                                                                : "up";
      return std::string("pointer ") + phase + " " + std::to_string(a.x) + " " +
             std::to_string(a.y) + " #" + std::to_string(a.id);
    }
    std::string operator()(const ScriptQuit&) const { return "quit"; }
  } visitor;
  return std::visit(visitor, action);
}

}  // namespace

// Some rules the table pins down: runs of spaces inside a name shrink to one but its case stays,
// "#" ends a name even without a space before it, a pointer without an id gets 0, and 1e1 is read
// as 10. Steps at the same time keep the order of the file.
TEST(ScriptFileTest, GoodLinesKeepTheirTimesLinesAndFileOrder) {
  // Comments, blank lines, tabs, CRLF ends, spaced names, equal times, ids.
  const std::string text =
      "# a whole-line comment\n"
      "\n"
      "0 key down Left Shift   # held for a second\r\n"
      "0\tkey up   left   shift\n"
      "  1.5 axis Mouse Y -0.25\n"
      "1.5 axis Pitch 1\n"
      "2 click Canvas/FailMenu/ReviveButton\n"
      "2 click Play Button#comment right after the name\n"
      "2.25 tilt 0 -1 0.5\n"
      "3 pointer down 10 20\n"
      "3 pointer down 30.5 40 2\n"
      "3.5 pointer move 11 21\n"
      "4 pointer up 12 22 0\n"
      "4 pointer up 30 40 2\n"
      "4 pointer down 1 2\n"
      "1e1 quit\n"
      "   \t  \n";
  auto r = ParseScript(text, "play.txt");
  ASSERT_EQ(ErrorLine(r), "");
  EXPECT_EQ(r->name, "play.txt");

  struct Expected {
    double time;
    int line;
    std::string action;
  };
  const std::vector<Expected> expected = {
      {0, 3, "down[Left Shift]"},
      {0, 4, "up[left shift]"},
      {1.5, 5, "axis[Mouse Y]=-0.250000"},
      {1.5, 6, "axis[Pitch]=1.000000"},
      {2, 7, "click[Canvas/FailMenu/ReviveButton]"},
      {2, 8, "click[Play Button]"},
      {2.25, 9, "tilt 0.000000 -1.000000 0.500000"},
      {3, 10, "pointer down 10.000000 20.000000 #0"},
      {3, 11, "pointer down 30.500000 40.000000 #2"},
      {3.5, 12, "pointer move 11.000000 21.000000 #0"},
      {4, 13, "pointer up 12.000000 22.000000 #0"},
      {4, 14, "pointer up 30.000000 40.000000 #2"},
      {4, 15, "pointer down 1.000000 2.000000 #0"},
      {10, 16, "quit"},
  };
  // Has to stop the test on a mismatch, because the loop indexes both lists by the same counter.
  ASSERT_EQ(r->steps.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    const ScriptStep& step = r->steps[i];
    EXPECT_DOUBLE_EQ(step.realTime, expected[i].time) << "step " << i;
    EXPECT_EQ(step.line, expected[i].line) << "step " << i;
    EXPECT_EQ(Describe(step.action), expected[i].action) << "step " << i;
  }
}

TEST(ScriptFileTest, AScriptOfOnlyCommentsOrNothingHasNoSteps) {
  // An empty script is valid and not an error. The last text shows that a lone carriage return is
  // not taken for an action.
  for (const char* text : {"", "\n\n", "# nothing to do\n   # still nothing", "\r\n"}) {
    auto r = ParseScript(text, "empty.txt");
    ASSERT_EQ(ErrorLine(r), "") << text;
    EXPECT_TRUE(r->steps.empty()) << text;
  }
}

TEST(ScriptFileTest, LoadingReadsTheFileAndNamesItInErrors) {
  pw::test::TempFolder folder;
  const auto good = folder.Path() / "good.txt";
  std::ofstream(good) << "0.5 quit\n";
  auto r = LoadScript(good);
  ASSERT_EQ(ErrorLine(r), "");
  ASSERT_EQ(r->steps.size(), 1u);
  EXPECT_EQ(r->name, good.string());

  const auto bad = folder.Path() / "bad.txt";
  std::ofstream(bad) << "0.5 quit\n\n0.25 quit\n";
  EXPECT_EQ(ErrorLine(LoadScript(bad)),
            bad.string() + ":3: the time 0.25 is before 0.5 on line 1; times must not go back");

  EXPECT_EQ(ErrorLine(LoadScript(folder.Path() / "missing.txt")),
            (folder.Path() / "missing.txt").string() + ": no such script file");
  // A folder does exist, so it gets a message of its own instead of the one for a missing file.
  EXPECT_EQ(ErrorLine(LoadScript(folder.Path())),
            folder.Path().string() + ": not a file; a script is a text file");
}

TEST(ScriptFileTest, TheCommandLineTakesTheScriptTraceAndAutopilotFlags) {
  auto r = ParseCommandLine({"--script", "play.txt", "--events", "--trace", "--autopilot"});
  ASSERT_EQ(ErrorLine(r), "");
  EXPECT_EQ(r->script->string(), "play.txt");
  EXPECT_TRUE(r->trace);
  EXPECT_TRUE(r->autopilot);
  // The value may also follow an equals sign, and the space in it stays because arguments arrive
  // already split.
  EXPECT_EQ(ParseCommandLine({"--script=a b.txt"})->script->string(), "a b.txt");

  const Options none = *ParseCommandLine({});
  EXPECT_FALSE(none.script || none.trace || none.autopilot);

  // The same flag passed above, where --events came with it; alone it is refused instead of being
  // ignored.
  EXPECT_EQ(ErrorLine(ParseCommandLine({"--trace"})),
            "paperwing: --trace needs --events: its lines are part of the events stream");
  // A missing value and an empty one after the equals sign are told apart by their messages.
  EXPECT_EQ(ErrorLine(ParseCommandLine({"--script"})), "paperwing: --script needs a value");
  EXPECT_EQ(ErrorLine(ParseCommandLine({"--script="})), "paperwing: --script: needs a script file");
  EXPECT_EQ(ErrorLine(ParseCommandLine({"--autopilot=1"})),
            "paperwing: --autopilot takes no value");
}
