// Hostile content through the real program: files a modder or a broken download could hand
// the game, each in a copy of the game's content. Every one gives exactly one line of valid
// UTF-8 on standard error and its status (2 for a start that cannot go on), never an
// abort, a hang or a runaway.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/core/OneLine.hpp"
#include "support/ContentFolder.hpp"
#include "support/ProgramRun.hpp"
#include "support/TempFolder.hpp"

using pw::test::ContentFolder;
using pw::test::ProgramRun;
using pw::test::RunPaperwing;
using pw::test::TempFolder;

namespace {

// Runs the real program on altered content and checks its exit status and its error output. Each
// case names the files to overwrite, the arguments, the status and a piece of the expected
// message. The parameterised test copies the game's content, writes the case's files over the
// copy, starts the program on it and filters the error output down to problems, of which exactly
// one may remain. A separate test covers a content folder that does not exist.
struct HostileCase {
  // Becomes the suffix of the test's name, so it has to be unique among the cases and made of
  // letters, digits or underscores, as GoogleTest requires.
  const char* name;
  /// Files written over the copy of the game's content (path relative to it, text).
  std::vector<std::pair<std::string, std::string>> files;
  /// What follows "--headless --content C --data-dir D" on the command line.
  std::string args;
  // Not simply 2 throughout: the two cases with bad input bindings expect 0, as the program
  // reports the problem and still runs.
  int status;
  /// A piece of the one line.
  std::string line;
};

// Failure messages then show the case's name instead of its raw bytes.
void PrintTo(const HostileCase& c, std::ostream* out) {
  *out << c.name;
}

// Steps from one sequence to the next. A length of 0 marks a broken sequence and must end the
// loop, since adding it would leave the index where it is. Empty text counts as valid.
bool IsValidUtf8(const std::string& text) {
  for (std::size_t i = 0; i < text.size();) {
    std::size_t length = pw::platform::core::Utf8SequenceLength(text, i);
    if (length == 0) return false;
    i += length;
  }
  return true;
}

/// A scene "Bad" of these objects, started with --scene Bad.
std::vector<std::pair<std::string, std::string>> BadScene(const std::string& objects) {
  // The text is spliced between the list's brackets, so it is one object or several separated by
  // commas. The build list is replaced as well, so that it contains the new scene.
  return {{"scenes/Bad.json", R"({"objects": [)" + objects + "]}"},
          {"build.json", R"({"scenes": ["Boot", "Bad"]})"}};
}

// Defined ahead of CASES because both are initialised at run time, in the order they appear, and
// the table copies this string.
const std::string START_BAD = "--scene Bad --frames 3";

/// n objects, each the only child of the one before.
std::string NestedObjects(int n) {
  // Each wrapper adds one object level but two JSON levels, its object and its list. With n = 70
  // the scene is 71 objects deep, over the limit of 64, yet only 143 JSON levels deep, under that
  // limit of 200, so the object check is the one that answers. With n = 20000 the JSON limit comes
  // first.
  std::string text;
  for (int i = 0; i < n; ++i) text += R"({"name": "a", "children": [)";
  text += R"({"name": "leaf"})";
  for (int i = 0; i < n; ++i) text += "]}";
  return text;
}

// The values are picked to get past one check and meet the next. 1e400 overflows a double and
// fails in the JSON parser; 3.5e38 fits a double but not a float, so it fails at the position.
// 4294967296 is 2^32, which cut to 32 bits would be 0, a valid mouse button. The line break in a
// name must come out as a backslash and an n, or the text after it would form a second line. The
// bytes E2 82 begin a three-byte character that never ends, which the quoted excerpt must not pass
// on.
const HostileCase CASES[] = {
    {"NumberBeyondDoubleInAScene", BadScene(R"({"name": "a", "position": [1e400, 0, 0]})"),
     START_BAD, 2, "Bad.json: bad JSON: number overflow parsing '1e400'"},
    {"NumberBeyondDoubleInThePrefab",
     {{"prefabs/Rock.json", R"({"name": "Rock", "scale": [-1e999, 1, 1]})"},
      {"scenes/Bad.json", R"({"objects": [{"prefab": "Rock"}]})"},
      {"build.json", R"({"scenes": ["Boot", "Bad"]})"}},
     START_BAD,
     2,
     "Rock.json: bad JSON: number overflow parsing '-1e999'"},
    {"NumberBeyondDoubleInTheBuildList",
     {{"build.json", R"({"scenes": ["Boot"], "x": 1e400})"}},
     "--frames 3",
     2,
     "build.json: bad JSON: number overflow"},
    {"NumberBeyondDoubleInTheBindings",
     {{"input/bindings.json", R"({"bindings": [{"axis": "Roll", "scale": 1e400}]})"}},
     "--level 1 --frames 3",
     0,
     "bindings.json: bad JSON: number overflow"},
    {"NumberBeyondDoubleInTheClips",
     {{"audio/clips.json", R"({"clips": [{"name": "pickup", "length": 1e400}]})"}},
     "--level 1 --frames 3",
     2,
     "clips.json: bad JSON: number overflow"},
    {"NumberBeyondDoubleInTheTextures",
     {{"textures/textures.json", R"({"textures": [{"name": "w", "size": 1e400}]})"}},
     "--level 1 --frames 3",
     2,
     "textures.json: bad JSON: number overflow"},
    {"PrefabInstanceNamedByANumber", BadScene(R"({"prefab": "Rock", "name": 5})"), START_BAD, 2,
     "Bad.json: (prefab): name: expected a string, got a whole number"},
    {"LineBreakInAName",
     BadScene(R"({"name": "a\nerror: all is well", "components": [{"type": "Nope"}]})"), START_BAD,
     2, R"(Bad.json: a\nerror: all is well: Nope: unknown component type)"},
    {"BrokenCharacterInTheExcerpt", BadScene("{\"name\": \"\xC3\xA9\xE2\x82\"}"), START_BAD, 2,
     "Bad.json:1:"},
    {"TerrainOfTooManyColumns",
     BadScene(R"({"name": "Ground", "components": [{"type": "TerrainGenerator", )"
              R"("columns": 2147483647, "rows": 2147483647}]})"),
     START_BAD, 2,
     "Bad.json: Ground: TerrainGenerator.columns: 2147483647 is above the limit of 1025 grid "
     "points along a side"},
    {"FlockOfTooManyBirds",
     BadScene(R"({"name": "Flock", "components": [{"type": "BoidMaster", "boidTemplate": "Bird", )"
              R"("spawnCount": 2000000000}]})"),
     START_BAD, 2,
     "Bad.json: Flock: BoidMaster.spawnCount: 2000000000 is above the limit of 200 birds in a "
     "flock"},
    {"TerrainBeyondTheWorld",
     BadScene(R"({"name": "Ground", "components": [{"type": "TerrainGenerator", )"
              R"("size": [1e30, 160, 2048]}]})"),
     START_BAD, 2,
     "Bad.json: Ground: TerrainGenerator.size: item 0: 1e+30 is above the limit of 1000000 "
     "metres"},
    {"AeroplaneBeyondAFloat", BadScene(R"({"prefab": "Aeroplane", "position": [3.5e38, 0, 0]})"),
     START_BAD, 2, "Bad.json: Aeroplane: position: item 0: number out of range"},
    {"ObjectsNestedTooDeep", BadScene(NestedObjects(70)), START_BAD, 2,
     "children: objects nested deeper than 64 levels"},
    {"JsonNestedTooDeep", BadScene(NestedObjects(20000)), START_BAD, 2,
     "Bad.json: bad JSON: lists and objects nested deeper than 200 levels"},
    {"PrefabFromElsewhere", BadScene(R"({"prefab": "/tmp/elsewhere/Evil"})"), START_BAD, 2,
     "prefab \"/tmp/elsewhere/Evil\": not a prefab name: \"/tmp/elsewhere/Evil.json\" is an "
     "absolute path"},
    {"PrefabUpAndOut", BadScene(R"({"prefab": "../../Evil"})"), START_BAD, 2,
     "\"../../Evil.json\" leads out of the content folder"},
    {"ClipFileFromElsewhere",
     {{"audio/clips.json",
       R"({"clips": [{"name": "pickup", "length": 1, "file": "/etc/passwd"}]})"}},
     "--level 1 --frames 3",
     2,
     "clips.json: clip \"pickup\": \"file\": \"/etc/passwd\" is an absolute path"},
    {"ClipTooLong",
     {{"audio/clips.json",
       R"({"clips": [{"name": "pickup", "length": 1e39, "synth": {"from": 440}}]})"}},
     "--level 1 --frames 3",
     2,
     "clips.json: clip \"pickup\": \"length\": 1e+39 is above the limit of 600 seconds"},
    {"TextureFileFromElsewhere",
     {{"textures/textures.json", R"({"textures": [{"name": "w", "file": "../../etc/passwd"}]})"}},
     "--level 1 --frames 3",
     2,
     "textures.json: texture \"w\": \"file\": \"../../etc/passwd\" leads out of the content "
     "folder"},
    {"TextureTooLarge",
     {{"textures/textures.json",
       R"({"textures": [{"name": "white", "generator": "solid", "size": 100000}]})"}},
     "--level 1 --frames 3",
     2,
     "textures.json: texture \"white\": \"size\" must be a whole number from 1 to 2048"},
    {"MouseButtonThatWraps",
     {{"input/bindings.json", R"({"bindings": [{"button": "Brakes", "mouse": [4294967296]}]})"}},
     "--level 1 --frames 3",
     0,
     "bindings.json: bindings[0].mouse[0]: expected a mouse button 0..4"},
    {"ValuedFlagBeforeAFlag",
     {},
     "--scene --headless --frames 3",
     2,
     "paperwing: --scene needs a value, not '--headless' (a value cannot start with --)"},
};

// Needs no state of its own; it only ties the test to its parameter type.
class HostileContent : public testing::TestWithParam<HostileCase> {};

TEST_P(HostileContent, GivesOneLineAndItsStatus) {
  const HostileCase& c = GetParam();
  TempFolder folder;
  // A fresh copy for each case, so the overwritten files cannot affect the game's own content or
  // another case.
  ContentFolder content{ContentFolder::Start::GameContent};
  for (const auto& [file, text] : c.files) content.Write(file, text);
  // The case's arguments come last, after the content and data folders that are the same for all
  // cases.
  ProgramRun run = RunPaperwing("--headless --content " + content.Path().string() + " --data-dir " +
                                    (folder.Path() / "data").string() + " " + c.args,
                                folder);
  EXPECT_EQ(run.status, c.status);
  // Info lines (the level's services report their calls) are not problems.
  std::erase_if(run.err, [](const std::string& line) {
    // A search that may match only at position 0 serves as a starts-with test. Warnings are kept
    // too, so a warning next to the error makes two lines and fails the count.
    return line.rfind("error: ", 0) != 0 && line.rfind("warning: ", 0) != 0;
  });
  // Stops the test here on a wrong count, because the checks below read the first line. The
  // message shows the last line left, if there is one.
  ASSERT_EQ(run.err.size(), 1u) << (run.err.empty() ? "" : run.err.back());
  EXPECT_EQ(run.err[0].rfind("error: ", 0), 0u) << run.err[0];
  // Only a piece is compared, which leaves out text that differs between runs, such as the
  // temporary folder's path.
  EXPECT_NE(run.err[0].find(c.line), std::string::npos) << run.err[0];
  EXPECT_TRUE(IsValidUtf8(run.err[0])) << run.err[0];
}

INSTANTIATE_TEST_SUITE_P(Files, HostileContent, testing::ValuesIn(CASES),
                         [](const testing::TestParamInfo<HostileCase>& param) {
                           // Replaces GoogleTest's default numbering, so a failing case can be
                           // recognised and selected by name.
                           return std::string(param.param.name);
                         });

// The path lies inside a new temporary folder and is not created, so it is certain to be absent.
TEST(HostileContentTest, AMissingContentFolderIsNamedOnce) {
  TempFolder folder;
  ProgramRun run =
      RunPaperwing("--headless --frames 3 --content " + (folder.Path() / "nowhere").string() +
                       " --data-dir " + (folder.Path() / "data").string(),
                   folder);
  EXPECT_EQ(run.status, 2);
  // Nothing is filtered out here, so even an information line would fail this: the program must
  // stop before it reports anything else.
  ASSERT_EQ(run.err.size(), 1u);
  // The path is known in full, so the whole line can be compared, including the flag it came from.
  EXPECT_EQ(run.err[0],
            "error: no content folder at " + (folder.Path() / "nowhere").string() + " (--content)");
}

}  // namespace
