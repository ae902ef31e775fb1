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

struct HostileCase {
  const char* name;
  /// Files written over the copy of the game's content (path relative to it, text).
  std::vector<std::pair<std::string, std::string>> files;
  /// What follows "--headless --content C --data-dir D" on the command line.
  std::string args;
  int status;
  /// A piece of the one line.
  std::string line;
};

void PrintTo(const HostileCase& c, std::ostream* out) {
  *out << c.name;
}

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
  return {{"scenes/Bad.json", R"({"objects": [)" + objects + "]}"},
          {"build.json", R"({"scenes": ["Boot", "Bad"]})"}};
}

const std::string START_BAD = "--scene Bad --frames 3";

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
    {"ValuedFlagBeforeAFlag",
     {},
     "--scene --headless --frames 3",
     2,
     "paperwing: --scene needs a value, not '--headless' (a value cannot start with --)"},
};

class HostileContent : public testing::TestWithParam<HostileCase> {};

TEST_P(HostileContent, GivesOneLineAndItsStatus) {
  const HostileCase& c = GetParam();
  TempFolder folder;
  ContentFolder content{ContentFolder::Start::GameContent};
  for (const auto& [file, text] : c.files) content.Write(file, text);
  ProgramRun run = RunPaperwing("--headless --content " + content.Path().string() + " --data-dir " +
                                    (folder.Path() / "data").string() + " " + c.args,
                                folder);
  EXPECT_EQ(run.status, c.status);
  ASSERT_EQ(run.err.size(), 1u) << (run.err.empty() ? "" : run.err.back());
  EXPECT_EQ(run.err[0].rfind("error: ", 0), 0u) << run.err[0];
  EXPECT_NE(run.err[0].find(c.line), std::string::npos) << run.err[0];
  EXPECT_TRUE(IsValidUtf8(run.err[0])) << run.err[0];
}

INSTANTIATE_TEST_SUITE_P(Files, HostileContent, testing::ValuesIn(CASES),
                         [](const testing::TestParamInfo<HostileCase>& param) {
                           return std::string(param.param.name);
                         });

TEST(HostileContentTest, AMissingContentFolderIsNamedOnce) {
  TempFolder folder;
  ProgramRun run =
      RunPaperwing("--headless --frames 3 --content " + (folder.Path() / "nowhere").string() +
                       " --data-dir " + (folder.Path() / "data").string(),
                   folder);
  EXPECT_EQ(run.status, 2);
  ASSERT_EQ(run.err.size(), 1u);
  EXPECT_EQ(run.err[0],
            "error: no content folder at " + (folder.Path() / "nowhere").string() + " (--content)");
}

}  // namespace
