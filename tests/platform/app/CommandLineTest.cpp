// The command line: every flag, and the one line for bad ones.
#include <gtest/gtest.h>

#include <sstream>

#include "platform/app/CommandLine.hpp"
#include "support/ErrorLine.hpp"

using namespace pw::platform::app;
using pw::test::ErrorLine;

// Feeds argument lists to ParseCommandLine and checks either the options it yields or the exact
// error text. ErrorLine turns a result into its message, empty on success, and the larger tests
// assert that it is empty before they read options through the result. Valid input covers values,
// defaults and repeated flags; bad input is a table of whole messages. The last test works
// backwards from the help text, so that a flag listed there stays known to the parser.
TEST(CommandLineTest, ReadsEveryFlagInBothForms) {
  auto r = ParseCommandLine({"--headless", "--scene", "Level2", "--frames=120", "--seconds", "2.5",
                             "--frame-time", "0.01", "--seed=42", "--data-dir", "/tmp/x",
                             "--content=/c", "--events"});
  ASSERT_EQ(ErrorLine(r), "");
  const Options& o = *r;
  EXPECT_TRUE(o.headless);
  EXPECT_EQ(o.scene, "Level2");
  EXPECT_EQ(o.frames, 120);
  EXPECT_DOUBLE_EQ(*o.seconds, 2.5);
  EXPECT_DOUBLE_EQ(o.frameTime, 0.01);
  EXPECT_EQ(o.seed, 42u);
  EXPECT_EQ(o.dataDir->string(), "/tmp/x");
  EXPECT_EQ(o.content->string(), "/c");
  EXPECT_TRUE(o.events);

  // Parsed on its own because --level and --scene exclude each other, and the list above already
  // names a scene.
  EXPECT_EQ(ParseCommandLine({"--level", "3"})->level, 3);
  EXPECT_TRUE(ParseCommandLine({"--version"})->version);
  EXPECT_TRUE(ParseCommandLine({"--help"})->help);
  // With no arguments the parse still succeeds and the defaults apply: 1/60 s a frame here, the
  // desktop platform below.
  EXPECT_DOUBLE_EQ(ParseCommandLine({})->frameTime, 1.0 / 60.0);
  using pw::platform::core::RuntimePlatform;
  EXPECT_EQ(ParseCommandLine({})->platform, RuntimePlatform::Desktop);
  EXPECT_EQ(ParseCommandLine({"--platform", "android"})->platform, RuntimePlatform::Android);
  EXPECT_EQ(ParseCommandLine({"--platform=ios"})->platform, RuntimePlatform::IOS);
}

TEST(CommandLineTest, BadFlagsAndValuesGiveOneLineNamingTheProblem) {
  struct Case {
    std::vector<std::string> args;
    std::string error;
  };
  // Messages are compared whole, so a change of wording in the parser has to be made here too.
  // Several values sit just past a limit: 63 and 16385 for a window side of 64 to 16384, 0 for
  // frames. '12x' shows that the entire text must be a number, 'Android' that platform names are
  // matched by case. A value starting with -- is refused in both forms, so '--scene --headless'
  // cannot swallow the next flag.
  const std::vector<Case> cases = {
      {{"--bogus"}, "paperwing: unknown option '--bogus' (see --help)"},
      {{"--frames"}, "paperwing: --frames needs a value"},
      {{"--frames", "0"}, "paperwing: --frames: '0' is not a number of frames (1 or more)"},
      {{"--frames", "12x"}, "paperwing: --frames: '12x' is not a number of frames (1 or more)"},
      {{"--seconds", "-1"}, "paperwing: --seconds: '-1' is not a number of seconds above 0"},
      {{"--seconds", "inf"}, "paperwing: --seconds: 'inf' is not a number of seconds above 0"},
      {{"--frame-time", "2"},
       "paperwing: --frame-time: '2' is not a frame time in seconds (above 0, at most 1)"},
      {{"--level", "-2"}, "paperwing: --level: '-2' is not a build index (0 or more)"},
      {{"--seed", "x"}, "paperwing: --seed: 'x' is not a whole number 0 or more"},
      {{"--headless=yes"}, "paperwing: --headless takes no value"},
      {{"--scene", "--headless", "--frames", "3"},
       "paperwing: --scene needs a value, not '--headless' (a value cannot start with --)"},
      {{"--data-dir=--events"},
       "paperwing: --data-dir needs a value, not '--events' (a value cannot start with --)"},
      {{"--platform", "Android"},
       "paperwing: --platform: 'Android' is not desktop, android or ios"},
      {{"--scene", "A", "--level", "1"}, "paperwing: --scene and --level cannot both be given"},
      {{"stray"}, "paperwing: unknown option 'stray' (see --help)"},
      {{"--size", "800"},
       "paperwing: --size: '800' is not a window size WxH (each side 64 to 16384)"},
      {{"--size", "63x600"},
       "paperwing: --size: '63x600' is not a window size WxH (each side 64 to 16384)"},
      {{"--size", "800x16385"},
       "paperwing: --size: '800x16385' is not a window size WxH (each side 64 to 16384)"},
      {{"--size", "800x600x2"},
       "paperwing: --size: '800x600x2' is not a window size WxH (each side 64 to 16384)"},
      {{"--size=x"}, "paperwing: --size: 'x' is not a window size WxH (each side 64 to 16384)"},
      {{"--screenshot", "shot.png"},
       "paperwing: --screenshot: 'shot.png' is not FILE@SECONDS (seconds of real time, 0 or more)"},
      {{"--screenshot", "@2"},
       "paperwing: --screenshot: '@2' is not FILE@SECONDS (seconds of real time, 0 or more)"},
      {{"--screenshot", "a.png@-1"},
       "paperwing: --screenshot: 'a.png@-1' is not FILE@SECONDS (seconds of real time, 0 or more)"},
      {{"--screenshot", "a.png@"},
       "paperwing: --screenshot: 'a.png@' is not FILE@SECONDS (seconds of real time, 0 or more)"},
      {{"--ui-dump", "ui.json"},
       "paperwing: --ui-dump: 'ui.json' is not FILE@SECONDS (seconds of real time, 0 or more)"},
      {{"--fullscreen", "--windowed"},
       "paperwing: --fullscreen and --windowed cannot both be given"},
      {{"--headless", "--screenshot", "a.png@1"},
       "paperwing: --screenshot needs the window: it cannot be given with --headless"},
      {{"--replay", "r.replay", "--touch"},
       "paperwing: --replay plays the start the replay recorded: it cannot be given with "
       "--scene, --level, --seed, --script, --autopilot, --touch or --platform"},
      {{"--headless", "--frame-times", "t.txt"},
       "paperwing: --frame-times needs the window: headless frames take no real time"},
  };
  for (const Case& c : cases) EXPECT_EQ(ErrorLine(ParseCommandLine(c.args)), c.error) << c.args[0];
}

TEST(CommandLineTest, ReadsTheWindowFlags) {
  auto r = ParseCommandLine({"--fullscreen", "--size", "800x600", "--screenshot", "menu.png@1.5",
                             "--screenshot=at@home.png@0"});
  ASSERT_EQ(ErrorLine(r), "");
  const Options& o = *r;
  EXPECT_TRUE(o.fullscreen);
  // The size is optional and must hold a value before its width and height are read.
  ASSERT_TRUE(o.size);
  EXPECT_EQ(o.size->width, 800);
  EXPECT_EQ(o.size->height, 600);
  ASSERT_EQ(o.screenshots.size(), 2u) << "the flag repeats";
  EXPECT_EQ(o.screenshots[0].file, "menu.png");
  EXPECT_DOUBLE_EQ(o.screenshots[0].seconds, 1.5);
  EXPECT_EQ(o.screenshots[1].file, "at@home.png") << "the seconds follow the last '@'";
  EXPECT_DOUBLE_EQ(o.screenshots[1].seconds, 0);

  // Flags that were not given leave the size unset and the lists empty.
  const Options plain = *ParseCommandLine({"--windowed"});
  EXPECT_FALSE(plain.fullscreen);
  EXPECT_FALSE(plain.size);
  EXPECT_TRUE(plain.screenshots.empty());
  EXPECT_TRUE(plain.uiDumps.empty());
}

TEST(CommandLineTest, UiDumpsRepeatAndNeedNoWindow) {
  // The same --headless refuses --screenshot in the table of errors, but a UI dump goes through
  // with it.
  auto r = ParseCommandLine({"--headless", "--ui-dump", "menu.json@2.5", "--ui-dump=a@b.json@0"});
  ASSERT_EQ(ErrorLine(r), "");
  ASSERT_EQ(r->uiDumps.size(), 2u);
  EXPECT_EQ(r->uiDumps[0].file, "menu.json");
  EXPECT_DOUBLE_EQ(r->uiDumps[0].seconds, 2.5);
  EXPECT_EQ(r->uiDumps[1].file, "a@b.json");
  EXPECT_DOUBLE_EQ(r->uiDumps[1].seconds, 0);
}

TEST(CommandLineTest, EveryFlagTheHelpListsIsReadAndExplained) {
  std::istringstream lines(UsageText());
  int listed = 0;
  // Zero means not set yet. A real column cannot be 0, because the search for it begins at index
  // 2.
  std::size_t column = 0;
  for (std::string line; std::getline(lines, line);) {
    // Option lines are those indented by two spaces and starting with a dash; headings and other
    // text are skipped.
    if (line.rfind("  -", 0) != 0) continue;
    ++listed;
    // "  --scene NAME         start in ...", "  --help, -h           print ..."
    const std::size_t explanation = line.find("  ", 2);
    ASSERT_NE(explanation, std::string::npos) << line;
    // In the --help example the first double space is at index 12, after "-h", and the explanation
    // starts at 23. The single space after the comma does not end the flag part.
    const std::size_t start = line.find_first_not_of(' ', explanation);
    if (column == 0) column = start;
    EXPECT_EQ(start, column) << "every explanation starts in one column: " << line;
    // Holds just the flag part, "--help, -h" in the example, which the loop splits at the spaces.
    std::istringstream words(line.substr(2, explanation - 2));
    for (std::string word; words >> word;) {
      if (word.rfind('-', 0) != 0) continue;  // the argument's name
      if (word.back() == ',') word.pop_back();
      // The flag is parsed without a value, so an error such as "needs a value" is fine here; what
      // fails the test is the parser not knowing the flag.
      const std::string error = ErrorLine(ParseCommandLine({word}));
      EXPECT_EQ(error.find("unknown option"), std::string::npos) << word << ": " << error;
    }
  }
  // Guards against a change of the help's layout that would make the loop skip its lines and pass
  // without checking them.
  EXPECT_GE(listed, 19);
  EXPECT_TRUE(ParseCommandLine({"-h"})->help);
}
