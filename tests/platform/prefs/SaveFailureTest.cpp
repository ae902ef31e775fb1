// Saves that cannot be written: Save() says so once, and the file on disk and the values in
// memory both survive, so a later save (once the obstacle is gone) loses nothing.
#include <csignal>
#include <functional>
#include <string>

#include <sys/resource.h>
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

// Makes Save() fail in different ways and checks that neither the old file nor the new values are
// lost. Each Obstacle pairs a put step with the remove step that undoes it, and the parameterized
// test runs the same sequence for each: a good save, put, failing saves, remove, a good save. Some
// obstacles change the whole process, such as the file size limit kept in savedFileSizeLimit, so
// remove must run before the test can end. The last test changes the reason for the failure
// halfway, to see that a new reason is reported again.
struct Obstacle {
  const char* name;
  bool stopsRoot;  // whether it works when the test runs as root
  std::function<void(const TempFolder&)> put;
  std::function<void(const TempFolder&)> remove;
};

// GoogleTest finds this by its name and the argument's namespace, and prints the obstacle's name
// instead of the raw bytes of the struct.
void PrintTo(const Obstacle& obstacle, std::ostream* out) {
  *out << obstacle.name;
}

// The name ends in the process id, for example prefs.json.tmp-4711 in process 4711. The store runs
// in this same process, so the test can occupy the name before the save needs it.
std::filesystem::path OwnTemporary(const TempFolder& folder) {
  return folder.Path() / ("prefs.json.tmp-" + std::to_string(::getpid()));
}

// A file size limit makes the write itself fail halfway, after part of the temporary exists.
rlimit savedFileSizeLimit{};

// Mode 0555 stops new entries in the folder while prefs.json stays readable. A directory under the
// temporary's name cannot be opened as a file for writing.
const Obstacle OBSTACLES[] = {
    {"ReadOnlyFolder", false, [](const TempFolder& f) { ::chmod(f.Path().c_str(), 0555); },
     [](const TempFolder& f) { ::chmod(f.Path().c_str(), 0755); }},
    {"TemporaryNameTaken", true,
     [](const TempFolder& f) { std::filesystem::create_directory(OwnTemporary(f)); },
     [](const TempFolder& f) { std::filesystem::remove(OwnTemporary(f)); }},
    {"DiskFullMidWrite", true,
     [](const TempFolder&) {
       // By default SIGXFSZ ends the process; when it is ignored, the write past the limit fails
       // with an error that Save() can handle.
       std::signal(SIGXFSZ, SIG_IGN);
       ::getrlimit(RLIMIT_FSIZE, &savedFileSizeLimit);
       // Starting from a copy keeps the hard limit, so the soft limit can be raised again without
       // privileges.
       rlimit small = savedFileSizeLimit;
       small.rlim_cur = 1000;
       ::setrlimit(RLIMIT_FSIZE, &small);
     },
     [](const TempFolder&) {
       ::setrlimit(RLIMIT_FSIZE, &savedFileSizeLimit);
       // Restored only after the limit is lifted, so no write can meet the default action in
       // between.
       std::signal(SIGXFSZ, SIG_DFL);
     }},
};

class SaveFailure : public testing::TestWithParam<Obstacle> {};

TEST_P(SaveFailure, KeepsTheOldFileAndTheNewValues) {
  const Obstacle& obstacle = GetParam();
  if (!obstacle.stopsRoot && ::geteuid() == 0) GTEST_SKIP() << "permissions do not stop root";
  TempFolder folder;
  PreferencesStore store(folder.Path());
  store.SetInt("Sphere", 1);
  ASSERT_TRUE(store.Save());
  const std::string before = ReadBytes(PrefsFile(folder));

  store.SetInt("Sphere", 2);
  // At 5000 characters the trail takes the file beyond the 1000-byte limit, so that save breaks
  // off partway.
  store.SetString("Trail", std::string(5000, 't'));
  LogCapture log;
  obstacle.put(folder);
  // Results are kept and checked only after remove: a failing ASSERT here would return early and
  // leave the obstacle in place.
  const bool saved = store.Save();
  // Every scene load saves: the same obstacle is told once a run.
  const bool savedAgain = store.Save() || store.Save();
  obstacle.remove(folder);

  EXPECT_FALSE(saved);
  EXPECT_FALSE(savedAgain);
  // All three saves failed, since || runs its second call only when the first returns false, yet
  // one warning is logged.
  ASSERT_EQ(log.Count(LogLevel::Warning), 1);
  EXPECT_TRUE(log.Contains(LogLevel::Warning,
                           "could not save preferences to \"" + PrefsFile(folder).string() + "\""))
      << log.Lines().front().message;
  EXPECT_EQ(ReadBytes(PrefsFile(folder)), before);
  EXPECT_TRUE(NamesStartingWith(folder.Path(), "prefs.json.tmp-").empty());
  EXPECT_TRUE(store.IsDirty());
  EXPECT_EQ(store.GetInt("Sphere"), 2);

  // Nothing is set again before this save; it writes the new values because the failed saves left
  // the store dirty.
  ASSERT_TRUE(store.Save());
  EXPECT_TRUE(log.Contains(LogLevel::Info, "(the earlier saves had failed)"));
  EXPECT_EQ(log.Count(LogLevel::Warning), 1);
  EXPECT_EQ(PreferencesStore(folder.Path()).GetInt("Sphere"), 2);
}

INSTANTIATE_TEST_SUITE_P(PreferencesStore, SaveFailure, testing::ValuesIn(OBSTACLES),
                         [](const testing::TestParamInfo<Obstacle>& param) {
                           // GoogleTest accepts only letters, digits and underscores here, and the
                           // names must be unique.
                           return std::string(param.param.name);
                         });

TEST(PreferencesStore, FailsToSaveWhenTheFolderCannotExist) {
  TempFolder folder;
  WriteBytes(folder.Path() / "Paperwing", "a file where the folder should be");
  LogCapture log;
  PreferencesStore store(folder.Path() / "Paperwing" / "profile");
  EXPECT_TRUE(log.Lines().empty()) << "no file to load is not a problem yet";
  store.SetInt("Sphere", 1);
  EXPECT_FALSE(store.Save());
  ASSERT_EQ(log.Count(LogLevel::Warning), 1);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "cannot create the folder"))
      << log.Lines().front().message;
  EXPECT_EQ(ReadBytes(folder.Path() / "Paperwing"), "a file where the folder should be");
  EXPECT_EQ(store.GetInt("Sphere"), 1);

  // Another reason is told once more.
  std::filesystem::remove(folder.Path() / "Paperwing");
  // The folder now exists, but a directory holds the temporary's name, so the save gets further
  // and fails for a different reason. Two more failures add one warning, which makes 2.
  std::filesystem::create_directories(folder.Path() / "Paperwing" / "profile" /
                                      ("prefs.json.tmp-" + std::to_string(::getpid())));
  EXPECT_FALSE(store.Save());
  EXPECT_FALSE(store.Save());
  EXPECT_EQ(log.Count(LogLevel::Warning), 2);
}

}  // namespace
}  // namespace pw::platform::prefs
