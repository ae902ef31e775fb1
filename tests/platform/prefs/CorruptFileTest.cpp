// Preferences files the game cannot use: each is kept aside byte for byte, reported in one
// warning line that says what is wrong and where, and the game goes on with empty preferences.
#include <ctime>
#include <string>

#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "PrefsFiles.hpp"
#include "platform/core/Log.hpp"
#include "platform/prefs/PreferencesStore.hpp"

namespace pw::platform::prefs {
namespace {

using core::LogCapture;
using core::LogLevel;
using test::NamesStartingWith;
using test::PrefsFile;
using test::ReadBytes;
using test::TempFolder;
using test::WriteBytes;

// Writes damaged preferences files into a temporary folder, opens a PreferencesStore on it, and
// checks the log, the folder and the store's contents. A table of cases runs through one shared
// test, from broken JSON to wrong types and bad text encoding. Separate tests cover a folder in
// place of the file, names that are already taken, and a move that the file system refuses. The
// store does its loading and moving aside while it is constructed, so LogCapture has to exist
// before it.
constexpr const char* ASIDE_PREFIX = "prefs.json.corrupt-";

// One damaged file. The bytes are a std::string and not a C string because some cases contain NUL
// bytes.
struct CorruptCase {
  const char* name;
  std::string bytes;
  const char* problem;  // part of the warning that says what is wrong
};

// GoogleTest finds this function by its argument type and prints the case's name instead of the
// raw bytes.
void PrintTo(const CorruptCase& c, std::ostream* out) {
  *out << c.name;
}

class CorruptFile : public testing::TestWithParam<CorruptCase> {};

TEST_P(CorruptFile, IsKeptAsideAndTheStoreStartsEmpty) {
  const CorruptCase& c = GetParam();
  TempFolder folder;
  WriteBytes(PrefsFile(folder), c.bytes);

  LogCapture log;
  PreferencesStore store(folder.Path());
  // An assertion that ends the test, because front() on an empty list would be undefined.
  ASSERT_EQ(log.Lines().size(), 1U);
  const auto& line = log.Lines().front();
  EXPECT_EQ(line.level, LogLevel::Warning);
  EXPECT_NE(line.message.find(c.problem), std::string::npos) << line.message;
  // The warning has to give both paths, that of the bad file and, further down, that of the kept
  // copy, so a player can find it.
  EXPECT_NE(line.message.find(PrefsFile(folder).string()), std::string::npos) << line.message;
  // Some cases have line breaks in their bytes or in a key, and these must not split the message.
  EXPECT_EQ(line.message.find('\n'), std::string::npos) << line.message;

  const auto aside = NamesStartingWith(folder.Path(), ASIDE_PREFIX);
  ASSERT_EQ(aside.size(), 1U);
  EXPECT_NE(line.message.find((folder.Path() / aside[0]).string()), std::string::npos)
      << line.message;
  EXPECT_EQ(ReadBytes(folder.Path() / aside[0]), c.bytes);
  // The file is moved, not copied, so its old name is free for the next save.
  EXPECT_FALSE(std::filesystem::exists(PrefsFile(folder)));
  // Many cases hold a readable Sphere or Name before or beside the fault. Nothing of such a file
  // is taken over, not even the good part.
  EXPECT_FALSE(store.HasKey("Sphere"));
  EXPECT_FALSE(store.HasKey("Name"));

  // The game carries on: a later save writes a good file and leaves the kept one alone.
  ASSERT_TRUE(store.Save());
  EXPECT_TRUE(std::filesystem::exists(PrefsFile(folder))) << "even with nothing changed";
  store.SetInt("Sphere", 3);
  ASSERT_TRUE(store.Save());
  log.Clear();
  // A second store on the same folder proves that the saved file loads without any warning.
  PreferencesStore reloaded(folder.Path());
  EXPECT_TRUE(log.Lines().empty());
  EXPECT_EQ(reloaded.GetInt("Sphere"), 3);
  // The kept copy must outlast both saves and the second load.
  EXPECT_EQ(ReadBytes(folder.Path() / aside[0]), c.bytes);
}

INSTANTIATE_TEST_SUITE_P(
    PreferencesStore, CorruptFile,
    testing::Values(
        CorruptCase{"Empty", "", "the file is empty"},
        CorruptCase{"OnlyWhitespace", " \n\n", "bad JSON at line 3, column 1"},
        CorruptCase{"BadJson", "{\n  \"version\": 1,\n  \"values\": {\"Sphere\": 12,, }\n}\n",
                    "bad JSON at line 3, column 27"},
        CorruptCase{"Truncated", "{\"version\": 1, \"values\": {\"Sphere\": 12, \"Name\": \"Pap",
                    "bad JSON at line 1"},
        CorruptCase{"CutAfterAValue", "{\"version\": 1, \"values\": {\"Sphere\": 12",
                    "unexpected end of input"},
        CorruptCase{"TrailingGarbage", "{\"version\": 1, \"values\": {}}\n}", "line 2, column 1"},
        CorruptCase{"NulByte", std::string("{\"version\": 1,\0 \"values\": {}}", 29), "bad JSON"},
        CorruptCase{"LoneSurrogateEscape", R"({"version": 1, "values": {"Name": "\ud800"}})",
                    "bad JSON"},
        CorruptCase{"TopLevelArray", "[1, 2]", "top level is an array"},
        CorruptCase{"ValuesArray", R"({"version": 1, "values": []})", "\"values\" is an array"},
        CorruptCase{"MissingVersion", R"({"values": {"Sphere": 1}})", "\"version\" is missing"},
        CorruptCase{"MissingValues", R"({"version": 1})", "\"values\" is missing"},
        CorruptCase{"UnknownMember", R"({"version": 1, "values": {}, "Sphere": 2})",
                    "unexpected member \"Sphere\""},
        CorruptCase{"VersionZero", R"({"version": 0, "values": {}})", "unknown file version 0"},
        CorruptCase{"VersionNegative", R"({"version": -1, "values": {}})",
                    "unknown file version -1"},
        CorruptCase{"VersionAsString", R"({"version": "1", "values": {}})", "not an integer"},
        CorruptCase{"VersionFraction", R"({"version": 1.5, "values": {}})", "not an integer"},
        CorruptCase{"NewerVersion", R"({"version": 2, "values": {"Sphere": [1, 2]}, "more": 1})",
                    "newer version of Paperwing (file version 2"},
        CorruptCase{"FarNewerVersion", R"({"version": 18446744073709551615})", "newer version"},
        CorruptCase{"IntTooLarge", R"({"version": 1, "values": {"Sphere": 2147483648}})",
                    "\"Sphere\" is 2147483648, outside the int range"},
        CorruptCase{"IntTooSmall", R"({"version": 1, "values": {"Sphere": -2147483649}})",
                    "outside the int range"},
        CorruptCase{"IntBeyond64Bits",
                    R"({"version": 1, "values": {"Sphere": 123456789012345678901234567890}})",
                    "outside the int range"},
        CorruptCase{"NumberOverflow", R"({"version": 1, "values": {"Sphere": 1e400}})",
                    "bad JSON: number overflow parsing '1e400'"},
        CorruptCase{"Fraction", R"({"version": 1, "values": {"Sphere": 1.5}})",
                    "not a plain whole number"},
        CorruptCase{"Exponent", R"({"version": 1, "values": {"Sphere": 1e3}})",
                    "\"Sphere\" is 1000.0"},
        CorruptCase{"Boolean", R"({"version": 1, "values": {"Sphere": true}})",
                    "\"Sphere\" is true, not an int or a string"},
        CorruptCase{"Null", R"({"version": 1, "values": {"Sphere": null}})", "is null"},
        CorruptCase{"NestedObject", R"({"version": 1, "values": {"Sphere": {"a": 1}}})",
                    "is an object"},
        CorruptCase{"DuplicateKey", R"({"version": 1, "values": {"Sphere": 1, "Sphere": 2}})",
                    "the key \"Sphere\" appears twice"},
        CorruptCase{"NotUtf8", "{\"version\": 1,\n \"values\": {\"Name\": \"caf\xE9\"}}",
                    "not valid UTF-8 at line 2, column 25"},
        CorruptCase{"OverlongUtf8", "{\"version\": 1, \"values\": {\"Name\": \"\xC0\xAF\"}}",
                    "not valid UTF-8"},
        CorruptCase{"EncodedSurrogate",
                    "{\"version\": 1, \"values\": {\"Name\": \"\xED\xA0\x80\"}}",
                    "not valid UTF-8"},
        CorruptCase{"Utf16", std::string("\xFF\xFE{\0\"\0v\0", 8),
                    "not valid UTF-8 at line 1, column 1"},
        CorruptCase{"KeyWithNewlineQuoted", "{\"version\": 1, \"values\": {\"a\\nb\": false}}",
                    "\"a\\nb\" is false"}),
    [](const testing::TestParamInfo<CorruptCase>& param) { return std::string(param.param.name); });

TEST(PreferencesStore, KeepsAsideAFileThatCannotBeRead) {
  TempFolder folder;
  // A folder with the file's name exists but cannot be read as a file, and this works for any
  // user, unlike taking away permissions.
  std::filesystem::create_directory(PrefsFile(folder));
  WriteBytes(PrefsFile(folder) / "inside.txt", "keep me");

  LogCapture log;
  PreferencesStore store(folder.Path());
  ASSERT_EQ(log.Count(LogLevel::Warning), 1);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "cannot be read (it is a folder, not a file)"))
      << log.Lines().front().message;
  const auto aside = NamesStartingWith(folder.Path(), ASIDE_PREFIX);
  ASSERT_EQ(aside.size(), 1U);
  // The folder was moved as a whole, with its contents.
  EXPECT_EQ(ReadBytes(folder.Path() / aside[0] / "inside.txt"), "keep me");
  store.SetInt("Sphere", 1);
  // The name is free again, so a normal file can be written there.
  EXPECT_TRUE(store.Save());
}

// Gives the local time, shifted by some seconds, in the form used in the names of kept files. The
// result has 15 characters, well within the buffer.
std::string TimestampAfter(int seconds) {
  const std::time_t when = std::time(nullptr) + seconds;
  std::tm local{};
  ::localtime_r(&when, &local);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
  return text;
}

TEST(PreferencesStore, NeverOverwritesAFileKeptAsideEarlier) {
  TempFolder folder;
  // Earlier kept files under every name the next move could pick within the next seconds.
  std::vector<std::string> earlier;
  // The store takes its timestamp a moment later, perhaps in the next second. Occupying this
  // second and the two after it makes a clash certain unless the test stalls for longer.
  for (int second = 0; second < 3; ++second) {
    earlier.push_back(ASIDE_PREFIX + TimestampAfter(second));
    // Each earlier file holds its own name, so a swap or an overwrite would show in the comparison
    // below.
    WriteBytes(folder.Path() / earlier.back(), "earlier " + earlier.back());
  }
  WriteBytes(PrefsFile(folder), "not json");

  LogCapture log;
  PreferencesStore store(folder.Path());
  EXPECT_EQ(log.Count(LogLevel::Warning), 1);
  for (const auto& name : earlier) EXPECT_EQ(ReadBytes(folder.Path() / name), "earlier " + name);
  const auto aside = NamesStartingWith(folder.Path(), ASIDE_PREFIX);
  ASSERT_EQ(aside.size(), earlier.size() + 1);
  std::string added;
  for (const auto& name : aside) {
    // The one name that was not there before is the file the store has just moved.
    if (std::find(earlier.begin(), earlier.end(), name) == earlier.end()) added = name;
  }
  // When the plain timestamp name is taken, a counter is added, and the second file of that second
  // gets -2.
  EXPECT_TRUE(added.ends_with("-2")) << added;
  EXPECT_EQ(ReadBytes(folder.Path() / added), "not json");
}

TEST(PreferencesStore, WillNotSaveOverABadFileItCouldNotMoveAside) {
  // Root may rename files in a folder without write permission, so the move would succeed and the
  // test would prove nothing.
  if (::geteuid() == 0) GTEST_SKIP() << "permissions do not stop root";
  TempFolder folder;
  WriteBytes(PrefsFile(folder), "{\"version\": 1, \"values\": {\"Sphere\": 1,}}");
  ::chmod(folder.Path().c_str(), 0555);

  LogCapture log;
  PreferencesStore store(folder.Path());
  // The folder is read-only by now: the file can still be read and found bad, but renaming it
  // needs write permission on the folder.
  ASSERT_EQ(log.Count(LogLevel::Warning), 1);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "could not move it aside"));
  store.SetInt("Sphere", 5);
  // Saving would destroy the only copy of the bad file, so it fails, adds a second warning and
  // leaves the bytes as they are.
  EXPECT_FALSE(store.Save());
  EXPECT_EQ(log.Count(LogLevel::Warning), 2);
  EXPECT_EQ(ReadBytes(PrefsFile(folder)), "{\"version\": 1, \"values\": {\"Sphere\": 1,}}");

  // Once the folder is writable again, the bad file is kept aside before the new one is written.
  ::chmod(folder.Path().c_str(), 0755);
  // The same store tries the move again as part of saving, so no restart is needed.
  EXPECT_TRUE(store.Save());
  const auto aside = NamesStartingWith(folder.Path(), ASIDE_PREFIX);
  ASSERT_EQ(aside.size(), 1U);
  EXPECT_EQ(ReadBytes(folder.Path() / aside[0]), "{\"version\": 1, \"values\": {\"Sphere\": 1,}}");
  // The value set while saving was impossible stayed in memory and reaches the file now.
  EXPECT_EQ(PreferencesStore(folder.Path()).GetInt("Sphere"), 5);
}

}  // namespace
}  // namespace pw::platform::prefs
