// Temporaries left behind by runs that died while saving are cleaned up, and nothing else is.
#include <string>

#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "PrefsFiles.hpp"
#include "platform/prefs/PreferencesStore.hpp"

namespace pw::platform::prefs {
namespace {

using test::NamesStartingWith;
using test::PrefsFile;
using test::TempFolder;
using test::WriteBytes;

/// The pid of a process that has exited and been reaped.
pid_t DeadPid() {
  const pid_t pid = ::fork();
  if (pid == 0) ::_exit(0);
  ::waitpid(pid, nullptr, 0);
  return pid;
}

TEST(PreferencesStore, RemovesTemporariesOfDeadRunsOnly) {
  TempFolder folder;
  const std::string dead = "prefs.json.tmp-" + std::to_string(DeadPid());
  const std::string own = "prefs.json.tmp-" + std::to_string(::getpid());  // an earlier run's pid
  const std::string alive = "prefs.json.tmp-1";                            // init never dies
  const std::vector<std::string> unrelated = {"prefs.json.tmp-notes", "prefs.json.tmp-0",
                                              "prefs.json.tmp-", "other.json.tmp-1"};
  for (const auto& name : {dead, own, alive}) WriteBytes(folder.Path() / name, "{\"version\": 1");
  for (const auto& name : unrelated) WriteBytes(folder.Path() / name, "not ours");

  PreferencesStore store(folder.Path());
  auto left = NamesStartingWith(folder.Path(), "");
  std::vector<std::string> expected = unrelated;
  expected.push_back(alive);
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(left, expected);

  // Saving cleans up as well, and leaves no temporary of its own.
  WriteBytes(folder.Path() / dead, "{\"version\": 1");
  store.SetInt("Sphere", 1);
  ASSERT_TRUE(store.Save());
  expected.push_back("prefs.json");
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(NamesStartingWith(folder.Path(), ""), expected);
}

}  // namespace
}  // namespace pw::platform::prefs
