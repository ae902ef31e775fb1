// A game killed in the middle of saving: a helper process saves round after round and is
// killed at random moments; every time, the file must hold one complete round, never a torn
// one, and once a file existed it must never go missing.
#include <chrono>
#include <csignal>
#include <random>
#include <string>
#include <thread>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "PrefsFiles.hpp"
#include "SaveStorm.hpp"
#include "platform/core/Log.hpp"
#include "platform/prefs/PreferencesStore.hpp"

extern char** environ;

namespace pw::platform::prefs {
namespace {

using core::LogCapture;
using core::LogLevel;
using test::NamesStartingWith;
using test::PrefsFile;
using test::StormRoundProblem;
using test::TempFolder;

constexpr int KILLS = 200;

/// The crash writer, running; killed and reaped at the latest when this goes away.
class Writer {
 public:
  explicit Writer(const std::filesystem::path& folder) {
    int pipeFds[2];
    if (::pipe(pipeFds) != 0) return;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
    std::string program = PW_PREFS_CRASH_WRITER;
    std::string folderArgument = folder.string();
    char* argv[] = {program.data(), folderArgument.data(), nullptr};
    if (::posix_spawn(&_pid, program.c_str(), &actions, nullptr, argv, environ) != 0) _pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipeFds[1]);
    char ready = 0;
    _ready = _pid > 0 && ::read(pipeFds[0], &ready, 1) == 1 && ready == 'r';
    ::close(pipeFds[0]);
  }
  ~Writer() {
    if (_pid > 0) Kill();
  }
  Writer(const Writer&) = delete;
  Writer& operator=(const Writer&) = delete;

  /// Whether it loaded the store and started saving.
  bool Ready() const { return _ready; }

  /// Kills it with SIGKILL and waits for it; the wait status.
  int Kill() {
    ::kill(_pid, SIGKILL);
    int status = 0;
    ::waitpid(_pid, &status, 0);
    _pid = -1;
    return status;
  }

 private:
  pid_t _pid = -1;
  bool _ready = false;
};

TEST(PreferencesCrashSafety, KilledSavesLeaveACompleteOldOrNewFile) {
  TempFolder folder;
  const unsigned seed = std::random_device{}();
  SCOPED_TRACE("seed " + std::to_string(seed));
  std::mt19937 random(seed);
  // Mostly within the first saves, sometimes later, so kills land in every step of a save.
  std::uniform_int_distribution<int> shortDelay(0, 3000);
  std::uniform_int_distribution<int> longDelay(0, 15000);

  int lastRound = 0;
  bool fileExisted = false;
  for (int kill = 0; kill < KILLS; ++kill) {
    SCOPED_TRACE("kill " + std::to_string(kill));
    {
      Writer writer(folder.Path());
      ASSERT_TRUE(writer.Ready());
      const int micros = kill % 10 == 9 ? longDelay(random) : shortDelay(random);
      std::this_thread::sleep_for(std::chrono::microseconds(micros));
      const int status = writer.Kill();
      ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
          << "the writer stopped by itself, status " << status;
    }

    LogCapture log;
    PreferencesStore store(folder.Path());
    ASSERT_EQ(log.Count(LogLevel::Warning), 0) << log.Lines().front().message;
    const bool exists = std::filesystem::exists(PrefsFile(folder));
    ASSERT_TRUE(exists || !fileExisted) << "the file went missing";
    fileExisted = exists;
    if (!exists) continue;
    ASSERT_EQ(StormRoundProblem(store), "");
    const int round = store.GetInt("Round");
    ASSERT_GE(round, lastRound) << "an older round came back";
    lastRound = round;
  }
  EXPECT_GT(lastRound, 0) << "no save ever completed, so nothing was tested";
  // Loading cleaned up after each killed writer.
  EXPECT_LE(NamesStartingWith(folder.Path(), "prefs.json.tmp-").size(), 1U);
  EXPECT_TRUE(NamesStartingWith(folder.Path(), "prefs.json.corrupt-").empty());
}

}  // namespace
}  // namespace pw::platform::prefs
