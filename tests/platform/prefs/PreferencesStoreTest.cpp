// The store's values: round trips through the file, types, defaults, deletion, the file
// format on disk, dirtiness and the current store.
#include <climits>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "PrefsFiles.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/Log.hpp"
#include "platform/prefs/PreferencesStore.hpp"

namespace pw::platform::prefs {
namespace {

using core::LogCapture;
using core::LogLevel;
using test::PrefsFile;
using test::ReadBytes;
using test::TempFolder;
using test::WriteBytes;

// Checks preferences values mainly by a round trip: one store sets and saves them, then a second
// store opened on the same folder reads them back, so its answers come from the file and not from
// memory. Where the layout itself matters, the tests read or write prefs.json directly. Many
// getter calls pass a default that differs from the stored value, which tells a missing or wrongly
// typed entry from a real one. A LogCapture has to be in place before the calls whose messages a
// test counts.
const std::vector<std::pair<std::string, int>> ODD_INTS = {
    {"Zero", 0},
    {"Minus", -1},
    {"Lowest", INT_MIN},
    {"Highest", INT_MAX},
    {"", 42},
    {"version", 7},
    {"values", 8},
    {"with \"quotes\"", 3},
    {"line\nbreak", 4},
    {"back\\slash", 5},
    {"Größe", 6},
    {"🛩 wing", 9},
    {"{\"version\": 2}", 10},
};

// Keys must differ from those in ODD_INTS, since the later SetString would replace the int and its
// check would fail. Strings holding a NUL pass their length, here 6 + 1 + 5 = 12 for "before", NUL
// and "after", because a plain literal would end at the NUL.
const std::vector<std::pair<std::string, std::string>> ODD_STRINGS = {
    {"Language", "de"},
    {"Empty", ""},
    {"Digits", "12"},  // must come back as a string, not as the int 12
    {"Quotes", "say \"hi\" and 'bye'"},
    {"Controls", "tab\tnew\nline\rreturn\x01\x1f"},
    {"Nul", std::string("before\0after", 12)},
    {std::string("key\0nul", 7), "x"},
    {"Unicode", "Ünïcödé ✈ 紙飛行機 \u2028 \U0001F600"},
    {"JsonLooking", "{\"version\": 99, \"values\": []}"},
    {"Long", std::string(100000, 'w')},
};

TEST(PreferencesStore, KeepsOddKeysAndValuesAcrossSaveAndLoad) {
  TempFolder folder;
  LogCapture log;
  {
    PreferencesStore store(folder.Path());
    // The keys "version" and "values" are also the file's own top-level members; they cannot clash
    // because stored entries sit one level deeper, inside "values".
    for (const auto& [key, value] : ODD_INTS) store.SetInt(key, value);
    for (const auto& [key, value] : ODD_STRINGS) store.SetString(key, value);
    ASSERT_TRUE(store.Save());
  }
  PreferencesStore loaded(folder.Path());
  for (const auto& [key, value] : ODD_INTS) {
    // No entry in ODD_INTS is -99, so getting it back means the key is missing or has the other
    // type.
    EXPECT_EQ(loaded.GetInt(key, -99), value) << key;
    EXPECT_EQ(loaded.GetString(key, "not a string"), "not a string") << key;
  }
  for (const auto& [key, value] : ODD_STRINGS) {
    EXPECT_EQ(loaded.GetString(key, "missing"), value) << key;
    EXPECT_EQ(loaded.GetInt(key, -99), -99) << key;
  }
  EXPECT_FALSE(loaded.IsDirty());
  EXPECT_TRUE(log.Lines().empty());
}

TEST(PreferencesStore, WritingTheOtherTypeReplacesTheValue) {
  TempFolder folder;
  {
    PreferencesStore store(folder.Path());
    store.SetInt("Becomes string", 5);
    store.SetString("Becomes string", "five");
    store.SetString("Becomes int", "six");
    store.SetInt("Becomes int", 6);
    // The int 5 must be gone as soon as the string is set: a getter of the wrong type gives its
    // default and neither converts nor finds the older value.
    EXPECT_EQ(store.GetInt("Becomes string", -1), -1);
    EXPECT_EQ(store.GetString("Becomes int", "none"), "none");
    ASSERT_TRUE(store.Save());
  }
  PreferencesStore loaded(folder.Path());
  EXPECT_EQ(loaded.GetString("Becomes string"), "five");
  EXPECT_EQ(loaded.GetInt("Becomes string", -1), -1);
  EXPECT_EQ(loaded.GetInt("Becomes int"), 6);
  EXPECT_EQ(loaded.GetString("Becomes int", "none"), "none");
}

TEST(PreferencesStore, MissingKeysGiveTheDefault) {
  TempFolder folder;
  PreferencesStore store(folder.Path());
  EXPECT_FALSE(store.HasKey("Sphere"));
  EXPECT_EQ(store.GetInt("Sphere"), 0);
  EXPECT_EQ(store.GetInt("Sphere", 7), 7);
  EXPECT_EQ(store.GetString("Language"), "");
  EXPECT_EQ(store.GetString("Language", "en"), "en");
  EXPECT_FALSE(store.IsDirty());
  EXPECT_FALSE(std::filesystem::exists(PrefsFile(folder))) << "loading must not create the file";
}

TEST(PreferencesStore, DeletedKeysStayDeletedAfterReload) {
  TempFolder folder;
  {
    PreferencesStore store(folder.Path());
    store.SetInt("Sphere", 3);
    store.SetString("Language", "fr");
    store.SetInt("Volume", 80);
    ASSERT_TRUE(store.Save());
    store.DeleteKey("Sphere");
    // Deleting an absent key is allowed and must not disturb the save that follows.
    store.DeleteKey("Never there");
    EXPECT_FALSE(store.HasKey("Sphere"));
    ASSERT_TRUE(store.Save());
  }
  {
    PreferencesStore store(folder.Path());
    EXPECT_FALSE(store.HasKey("Sphere"));
    EXPECT_EQ(store.GetString("Language"), "fr");
    store.DeleteAll();
    EXPECT_FALSE(store.HasKey("Language"));
    EXPECT_TRUE(store.IsDirty());
    ASSERT_TRUE(store.Save());
  }
  // Created after the saves, so only messages from loading the emptied file count.
  LogCapture log;
  PreferencesStore emptied(folder.Path());
  EXPECT_FALSE(emptied.HasKey("Language"));
  EXPECT_FALSE(emptied.HasKey("Volume"));
  EXPECT_TRUE(log.Lines().empty());
  // Emptying the store keeps the file, with its version and an empty "values" object. Comparing
  // parsed JSON leaves spacing out of the check.
  EXPECT_EQ(nlohmann::json::parse(ReadBytes(PrefsFile(folder))),
            nlohmann::json::parse(R"({"version": 1, "values": {}})"));
}

TEST(PreferencesStore, WritesVersionedReadableJson) {
  TempFolder folder;
  PreferencesStore store(folder.Path());
  store.SetInt("Sphere", 12);
  store.SetString("Language", "de");
  store.SetString("Pilot", "Jörg");
  ASSERT_TRUE(store.Save());

  const std::string text = ReadBytes(PrefsFile(folder));
  const auto json = nlohmann::json::parse(text);
  EXPECT_EQ(json,
            nlohmann::json::parse(
                R"({"version": 1, "values": {"Sphere": 12, "Language": "de", "Pilot": "Jörg"}})"));
  // The JSON library treats 12 and 12.0 as equal, so the comparison above would also accept a
  // floating-point number; the type needs its own check.
  EXPECT_TRUE(json["values"]["Sphere"].is_number_integer());
  EXPECT_TRUE(json["version"].is_number_integer());
  // Member order is lost in the parsed object, so it is checked in the raw text.
  EXPECT_LT(text.find("\"version\""), text.find("\"values\"")) << text;
  EXPECT_NE(text.find("\"Pilot\": \"Jörg\""), std::string::npos)
      << "one value per line, unescaped\n"
      << text;
  // With a line for each brace and member this file has eight lines, so at least seven breaks;
  // everything on one line would fall far below the bound.
  EXPECT_GE(std::count(text.begin(), text.end(), '\n'), 6) << text;
}

TEST(PreferencesStore, ReadsAFileEditedByHand) {
  TempFolder folder;
  // Members in another order, odd spacing, a byte order mark and escapes a person might type.
  WriteBytes(
      PrefsFile(folder),
      "\xEF\xBB\xBF{ \"values\" : {\n\t\"Sphere\":-3 , \"Name\" : \"\\u00dcber \\ud83d\\ude00\","
      "\"Big\": 2147483647, \"Small\": -2147483648 },\r\n \"version\":1 }\n");
  LogCapture log;
  PreferencesStore store(folder.Path());
  // The message after << is evaluated only when the check fails, and then the list has a first
  // entry, so front() is valid.
  EXPECT_TRUE(log.Lines().empty()) << log.Lines().front().message;
  EXPECT_EQ(store.GetInt("Sphere"), -3);
  EXPECT_EQ(store.GetString("Name"), "Über \U0001F600");
  // Big and Small are the ends of the int range, so the range check on loading must include both
  // limits.
  EXPECT_EQ(store.GetInt("Big"), INT_MAX);
  EXPECT_EQ(store.GetInt("Small"), INT_MIN);
}

TEST(PreferencesStore, IsDirtyOnlyWhenSomethingChanged) {
  TempFolder folder;
  PreferencesStore store(folder.Path());
  EXPECT_FALSE(store.IsDirty());
  store.DeleteKey("Nothing");
  store.DeleteAll();
  EXPECT_FALSE(store.IsDirty()) << "deleting nothing changes nothing";
  store.SetInt("Sphere", 1);
  EXPECT_TRUE(store.IsDirty());
  ASSERT_TRUE(store.Save());
  EXPECT_FALSE(store.IsDirty());
  // Setting compares with the stored value first, so repeating 1 after the save leaves nothing to
  // write.
  store.SetInt("Sphere", 1);
  EXPECT_FALSE(store.IsDirty()) << "the same value again";
  store.SetString("Sphere", "1");
  EXPECT_TRUE(store.IsDirty()) << "same text, other type";
  ASSERT_TRUE(store.Save());
  EXPECT_TRUE(store.Save()) << "nothing to write still succeeds";
}

TEST(PreferencesStore, RefusesTextThatIsNotUtf8) {
  TempFolder folder;
  PreferencesStore store(folder.Path());
  LogCapture log;
  // Each call breaks UTF-8 differently: \xE9 starts a sequence that is cut short, \xFF cannot
  // occur at all, and \xC0\xAF is an overlong form of "/". Each refusal logs one warning, hence
  // three.
  store.SetString("Name", "caf\xE9");
  store.SetString("\xFFkey", "fine");
  store.SetInt("\xC0\xAF", 1);
  EXPECT_EQ(log.Count(LogLevel::Warning), 3);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "value is not valid UTF-8"));
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "key is not valid UTF-8"));
  EXPECT_FALSE(store.HasKey("Name"));
  // A refused call leaves the store as it was, so there is nothing to save.
  EXPECT_FALSE(store.IsDirty());
  store.SetString("Name", "café");
  EXPECT_TRUE(store.Save());
}

TEST(PreferencesStore, CreatesMissingFoldersOnSaveOnly) {
  TempFolder folder;
  const auto nested = folder.Path() / "Paperwing" / "profiles" / "one";
  PreferencesStore store(nested);
  EXPECT_EQ(store.FilePath(), nested / "prefs.json");
  EXPECT_FALSE(std::filesystem::exists(nested));
  store.SetInt("Sphere", 2);
  ASSERT_TRUE(store.Save());
  // The temporary store loads from disk, which shows that the save created all three missing
  // folder levels as well as the file.
  EXPECT_EQ(PreferencesStore(nested).GetInt("Sphere"), 2);
}

TEST(PreferencesStore, CurrentFallsBackToAnInMemoryStore) {
  TempFolder folder;
  pw::platform::core::Engine engine("no-content");  // its own in-memory store
  // The reference points into the engine's store, so the engine must stay alive for the rest of
  // the test.
  PreferencesStore& fallback = PreferencesStore::Current();
  EXPECT_TRUE(fallback.FilePath().empty());
  fallback.SetInt("Sphere", 4);
  EXPECT_EQ(PreferencesStore::Current().GetInt("Sphere"), 4);
  // Without a file path there is nothing to write, yet Save() succeeds and clears the dirty state,
  // so callers need no special case.
  EXPECT_TRUE(fallback.Save());
  EXPECT_FALSE(fallback.IsDirty());

  {
    PreferencesStore store(folder.Path());
    PreferencesStore::SetCurrent(&store);
    EXPECT_EQ(&PreferencesStore::Current(), &store);
    // The 9 differs from the fallback's 4, so the final reload shows that this write went to the
    // file-backed store.
    PreferencesStore::Current().SetInt("Sphere", 9);
    EXPECT_TRUE(PreferencesStore::Current().Save());
  }
  EXPECT_EQ(&PreferencesStore::Current(), &fallback) << "a destroyed store stops being current";
  EXPECT_EQ(PreferencesStore(folder.Path()).GetInt("Sphere"), 9);
}

}  // namespace
}  // namespace pw::platform::prefs
