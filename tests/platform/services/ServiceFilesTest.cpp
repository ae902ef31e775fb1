// The desktop back ends' files and processes: the leaderboard and the reminder schedule
// (read back, a bad file moved aside with one warning, a failed write never reported as
// done, a writer killed mid-write leaving a whole file), the addresses the game hands to
// the desktop, the opener spawned without a shell and reaped, and services.json.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <random>
#include <thread>

#include "platform/core/Log.hpp"
#include "platform/prefs/ReadFile.hpp"
#include "platform/services/DesktopLinks.hpp"
#include "platform/services/LocalGamesService.hpp"
#include "platform/services/LocalNotifications.hpp"
#include "platform/services/ServicesConfig.hpp"
#include "platform/services/WallClock.hpp"
#include "support/TempFolder.hpp"
#include "support/TestGame.hpp"

namespace pw::platform::services {
namespace {

using core::LogCapture;
using core::LogLevel;
using test::TempFolder;

// The tests drive the file-backed services through temporary folders and a clock set by hand.
// Persistence is checked by building a second service on the same folder, so its answers can come
// from nothing but the file; bad content shows as one warning and one renamed file, which this
// helper finds by its prefix. KillMidWrite repeats that check around a child process that writes
// until it is killed. The link tests spawn a small script in place of the desktop's opener and
// read back the arguments it received. A folder that does not exist yields an empty list here.
std::vector<std::filesystem::path> AsideFiles(const std::filesystem::path& folder,
                                              const std::string& name) {
  std::vector<std::filesystem::path> out;
  std::error_code ec;
  for (const auto& e : std::filesystem::directory_iterator(folder, ec)) {
    if (e.path().filename().string().rfind(name + ".corrupt-", 0) == 0) out.push_back(e.path());
  }
  return out;
}

// --- the leaderboard ------------------------------------------------------------------------

TEST(LocalLeaderboard, ScoresAreWrittenReadBackBestFirstAndSignInWritesTheFile) {
  test::TestGame game;
  TempFolder data;
  WallClock::SetUnixSeconds(1'800'000'000);
  {
    // The inner scope ends this service before the next one opens the folder, so the scores below
    // come from the file.
    LocalGamesService games(data.Path(), "board", "ann");
    bool signedIn = false;
    games.Authenticate([&](bool ok) { signedIn = ok; });
    EXPECT_TRUE(signedIn);
    EXPECT_TRUE(std::filesystem::exists(data.Path() / "games" / "leaderboard.json"));
    std::vector<bool> results;
    // Out of order and with 12 twice, to show both the sorting and the merging of a repeat: 12, 7,
    // 3.
    for (std::int64_t score : {3, 12, 7, 12}) {
      games.ReportScore(score, "board", [&](bool ok) { results.push_back(ok); });
    }
    EXPECT_EQ(results, (std::vector<bool>{true, true, true, true}));
  }
  LocalGamesService again(data.Path(), "board", "ann");
  std::vector<std::int64_t> scores;
  for (const LeaderboardEntry& e : again.Scores("board")) scores.push_back(e.score);
  EXPECT_EQ(scores, (std::vector<std::int64_t>{12, 7, 3})) << "best first, a repeat kept once";
  ASSERT_EQ(again.ScreenRows().size(), 3u);
  EXPECT_EQ(again.ScreenRows()[0].rfind("1.  ann   12 spheres   ", 0), 0u) << again.ScreenRows()[0];
}

TEST(LocalLeaderboard, ABadFileIsMovedAsideWithOneWarningAndTheScoresStartEmpty) {
  test::TestGame game;
  // In turn: text that is not JSON, JSON that is not an object, an unknown version, and a score of
  // the wrong type deep inside a well-formed file.
  for (const char* bad : {"{not json", "[1, 2]", R"({"version": 99, "leaderboards": {}})",
                          R"({"version": 1, "leaderboards": {"b": [{"score": "x"}]}})"}) {
    TempFolder data;
    data.Write("games/leaderboard.json", bad);
    // The capture starts before the service is built, because the file is read and the warning
    // logged during construction.
    LogCapture log;
    LocalGamesService games(data.Path(), "b", "ann");
    EXPECT_EQ(log.Count(LogLevel::Warning), 1) << bad;
    EXPECT_TRUE(games.Scores("b").empty()) << bad;
    EXPECT_EQ(AsideFiles(data.Path() / "games", "leaderboard.json").size(), 1u) << bad;
  }
}

TEST(LocalLeaderboard, AFailedWriteFailsTheSignInAndTheReportWhichIsNotKept) {
  test::TestGame game;
  TempFolder data;
  // A regular file holds the name of the folder, so the folder cannot be created and the write has
  // to fail, whatever rights the user running the tests has.
  data.Write("games", "a file where the folder should be");
  LocalGamesService games(data.Path(), "b", "ann");
  LogCapture log;
  // Both start as true, so a callback that is never called fails the test as well.
  bool signIn = true, report = true;
  games.Authenticate([&](bool ok) { signIn = ok; });
  games.ReportScore(5, "b", [&](bool ok) { report = ok; });
  EXPECT_FALSE(signIn);
  EXPECT_FALSE(games.SignedIn());
  EXPECT_FALSE(report);
  EXPECT_TRUE(games.Scores("b").empty());
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "leaderboard"));
}

/// Runs `write` over and over in a child process and kills it at random moments; after
/// each kill the file must load whole (no warning) and `check` must hold.
template <class Write, class Check>
void KillMidWrite(Write write, Check check) {
  // The fixed seed repeats the same delays in each run, though the point a write has reached at
  // the kill still varies.
  std::mt19937 random(7);
  for (int round = 0; round < 40; ++round) {
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      core::Log::SetConsoleEnabled(false);
      // The child must never leave this loop, or it would return into the test runner and carry on
      // as a second copy of it.
      for (int i = 1;; ++i) write(i);
    }
    // Between 200 and 6199 microseconds, so some kills can land before the first write is done and
    // others after many.
    std::this_thread::sleep_for(std::chrono::microseconds(200 + random() % 6000));
    kill(pid, SIGKILL);
    // Waits until the child is really gone, so that the check does not read while it still writes,
    // and leaves no zombie behind.
    waitpid(pid, nullptr, 0);
    LogCapture log;
    check();
    EXPECT_EQ(log.Count(LogLevel::Warning), 0) << "round " << round;
  }
}

TEST(LocalLeaderboard, AWriterKilledMidWriteLeavesAWholeFile) {
  test::TestGame game;
  TempFolder data;
  KillMidWrite(
      [&](int i) {
        // A new service for each score reads the file again before writing, so the child itself
        // would also meet a damaged file.
        LocalGamesService games(data.Path(), "b", "ann");
        games.ReportScore(i, "b", nullptr);
      },
      [&] {
        LocalGamesService games(data.Path(), "b", "ann");
        // Just an upper bound can be checked, as it is unknown how many writes finished before the
        // kill.
        EXPECT_LE(games.Scores("b").size(), LocalGamesService::KEPT);
      });
  // Looks back over all the rounds. A damaged file moved aside inside a child, whose log the
  // parent cannot see, would still be found here.
  EXPECT_TRUE(AsideFiles(data.Path() / "games", "leaderboard.json").empty());
}

// --- the reminder schedule ------------------------------------------------------------------

class RecordingBus : public NotificationBus {
 public:
  struct Shown {
    std::string app, icon, title, body;
  };
  std::vector<Shown> shown;
  std::vector<std::uint32_t> closed;
  // Answers wait here until Poll, so the id arrives later than the Notify call, as it does on a
  // real bus.
  std::vector<std::function<void()>> answers;
  void Notify(const std::string& appName, const std::string& icon, const std::string& title,
              const std::string& body, std::function<void(std::uint32_t)> done) override {
    shown.push_back({appName, icon, title, body});
    // The entry is already stored, so the ids run 101, 102 and so on.
    const auto id = static_cast<std::uint32_t>(100 + shown.size());
    answers.push_back([done, id] { done(id); });
  }
  void Close(std::uint32_t id) override { closed.push_back(id); }
  void Poll() override {
    // The list is taken out before the calls, so an answer that sends another notification adds to
    // a fresh list and not to the one being walked.
    auto due = std::move(answers);
    answers.clear();
    for (auto& a : due) a();
  }
};

LocalNotification Reminder(std::int64_t at) {
  LocalNotification n;
  n.title = "Paperwing";
  n.text = "Fly!";
  n.smallIcon = "icon_0";
  n.largeIcon = "icon_1";
  n.fireTime = at;
  return n;
}

TEST(LocalReminders, ScheduledOnlyOnceWrittenReadBackAndShownWhenDueThenClearedFromTheTray) {
  test::TestGame game;
  TempFolder data;
  WallClock::SetUnixSeconds(1'000);
  int id = 0;
  {
    // With no bus the schedule is still written and read; nothing can be shown.
    LocalNotifications n(data.Path(), {}, nullptr);
    id = n.Send(Reminder(1'000 + 86'400), "channel_id");
    EXPECT_GT(id, 0);
    EXPECT_EQ(n.Status(id), NotificationStatus::Scheduled);
  }
  auto bus = std::make_unique<RecordingBus>();
  // The service takes ownership of the bus, so the test keeps a reference, valid as long as n
  // lives.
  RecordingBus& seen = *bus;
  LocalNotifications n(data.Path(), NotificationSettings{"Paperwing", "games-icon"},
                       std::move(bus));
  ASSERT_EQ(n.Pending().size(), 1u);
  EXPECT_EQ(n.Pending()[0].id, id);
  // The next id comes from the file, so it goes on from the earlier service's ids instead of
  // starting over.
  EXPECT_GT(n.Send(Reminder(5'000), "channel_id"), id) << "ids are never reused";

  n.Poll();
  EXPECT_TRUE(seen.shown.empty()) << "not due yet";
  WallClock::SetUnixSeconds(1'000 + 86'400);
  // The clock stands at 87,400, past both fire times, 5,000 and 87,400. This poll hands both to
  // the bus; the following one delivers the ids.
  n.Poll();  // both due: shown, the answers come with the next poll
  n.Poll();
  ASSERT_EQ(seen.shown.size(), 2u);
  EXPECT_EQ(seen.shown[0].app, "Paperwing");
  EXPECT_EQ(seen.shown[0].icon, "games-icon");
  EXPECT_EQ(seen.shown[0].body, "Fly!");
  EXPECT_TRUE(n.Pending().empty());
  EXPECT_EQ(n.Status(id), NotificationStatus::Delivered);
  EXPECT_EQ(n.Shown(), (std::vector<std::uint32_t>{101, 102}));
  // A third service reads the folder again, which shows that the removal reached the file and not
  // just memory.
  LocalNotifications reread(data.Path(), {}, nullptr);
  EXPECT_TRUE(reread.Pending().empty()) << "a shown reminder is off the schedule";

  n.CancelAllDisplayed();
  EXPECT_EQ(seen.closed, (std::vector<std::uint32_t>{101, 102}));
  EXPECT_TRUE(n.Shown().empty());
}

TEST(LocalReminders, AFailedWriteIsNotScheduledAndABadFileIsMovedAside) {
  test::TestGame game;
  TempFolder data;
  // The path leads through a regular file, so no folder can be made there and the write fails.
  const auto blocked = data.Write("not-a-folder", "x") / "data";
  LogCapture log;
  LocalNotifications broken(blocked, {}, nullptr);
  // 0 is the failure value. It never names a reminder, so its status is Unknown.
  EXPECT_EQ(broken.Send(Reminder(10), "c"), 0);
  EXPECT_EQ(broken.Status(0), NotificationStatus::Unknown);
  EXPECT_TRUE(broken.Pending().empty());
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "reminder schedule"));

  log.Clear();
  // The file is valid JSON with a known version, but its one entry has nothing but an id. That is
  // enough to reject the file as a whole.
  data.Write("notifications.json", R"({"version": 1, "nextId": 2, "pending": [{"id": 1}]})");
  LocalNotifications n(data.Path(), {}, nullptr);
  EXPECT_EQ(log.Count(LogLevel::Warning), 1);
  EXPECT_TRUE(n.Pending().empty());
  EXPECT_EQ(AsideFiles(data.Path(), "notifications.json").size(), 1u);
  EXPECT_GT(n.Send(Reminder(10), "c"), 0) << "and the next reminder is kept";
}

TEST(LocalReminders, AWriterKilledMidWriteLeavesAWholeSchedule) {
  test::TestGame game;
  TempFolder data;
  KillMidWrite(
      [&](int i) {
        LocalNotifications n(data.Path(), {}, nullptr);
        // Clearing first keeps the schedule at one entry at most. A kill between the two calls
        // leaves none, so the check accepts 0 or 1.
        n.CancelAll();
        n.Send(Reminder(1'000'000 + i), "channel_id");
      },
      [&] {
        LocalNotifications n(data.Path(), {}, nullptr);
        EXPECT_LE(n.Pending().size(), 1u);
      });
  EXPECT_TRUE(AsideFiles(data.Path(), "notifications.json").empty());
}

// --- addresses and the opener ---------------------------------------------------------------

TEST(Links, OnlyPlainWebMailAndStoreAddressesAreHandedToTheDesktop) {
  struct Case {
    const char* url;
    bool allowed;
  };
  // The refused ones cover an empty address, a scheme with nothing after it, other schemes, a bare
  // path, a leading dash that a program could take for an option, control characters (newline,
  // tab, 0x7f) and a byte outside ASCII.
  const Case cases[] = {
      {"https://example.com/faq", true},
      {"HTTP://example.com", true},
      {"mailto:help@example.com", true},
      {"market://details?id=com.x", true},
      {"", false},
      {"https:", false},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"-https://x", false},
      {"--help", false},
      {"https://x\n--y", false},
      {"https://x\ty", false},
      {"https://x\x7f", false},
      {"/usr/bin/true", false},
      {"https://x\xff", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Links::IsAllowedAddress(c.url), c.allowed) << "\"" << c.url << "\"";
  }
}

TEST(Links, TheOpenerGetsTheAddressAsOneArgumentWithoutAShellAndAFailureIsLoggedWhenReaped) {
  test::TestGame game;
  TempFolder folder;
  const auto args = folder.Path() / "args";
  // The script writes each argument on its own line in brackets, so an address split in two would
  // give two lines. Its exit status comes from the environment, which lets the test choose success
  // or failure.
  const auto opener =
      folder.Write("opener", "#!/bin/sh\nfor a in \"$@\"; do echo \"[$a]\" >> '" + args.string() +
                                 "'; done\nexit \"$OPENER_EXIT\"\n");
  // The script needs the execute permission before it can be spawned.
  std::filesystem::permissions(opener, std::filesystem::perms::owner_all);
  DesktopLinks links("https://store.example/details?id=", nullptr, opener.string());

  setenv("OPENER_EXIT", "0", 1);
  LogCapture log;
  auto reap = [&links] {
    // Gives up after 500 rounds of 5 ms, about 2.5 s, so an opener that hangs cannot hang the
    // test.
    for (int i = 0; i < 500 && links.Running() > 0; ++i) {
      links.Poll();
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
  };
  // A shell would split this at the space and the semicolon and run touch, creating a file named
  // x. The checks below look for that file and for the address in one piece.
  EXPECT_TRUE(links.OpenUrl("https://example.com/a b;touch$IFS'x'"));
  reap();  // one opener at a time, so the file has their lines in order
  // The id is appended to the store prefix given above, so the opener receives an https page and
  // not the market address.
  EXPECT_TRUE(links.OpenUrl("market://details?id=com.zentra.paperwing"));
  EXPECT_FALSE(links.OpenUrl("market://search?q=planes")) << "no desktop page for it";
  EXPECT_FALSE(links.OpenUrl("-x"));
  for (int i = 0; i < 500 && links.Running() > 0; ++i) {
    links.Poll();
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  EXPECT_EQ(links.Running(), 0u) << "reaped";
  EXPECT_EQ(log.Count(LogLevel::Warning), 2) << "the two refused addresses";
  EXPECT_FALSE(std::filesystem::exists(std::filesystem::current_path() / "x"));
  EXPECT_EQ(prefs::ReadWholeFile(args).bytes,
            "[https://example.com/a b;touch$IFS'x']\n"
            "[https://store.example/details?id=com.zentra.paperwing]\n");

  setenv("OPENER_EXIT", "4", 1);
  log.Clear();
  // OpenUrl reports that the opener started. Its exit status is known only when a later poll reaps
  // it, so the failure reaches the log and not the result.
  EXPECT_TRUE(links.OpenUrl("https://example.com/faq"));
  for (int i = 0; i < 500 && links.Running() > 0; ++i) {
    links.Poll();
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "exit status 4")) << "a failed open is logged";

  // No such program exists, so the start itself fails and OpenUrl can answer false at once, unlike
  // the failed exit above.
  DesktopLinks missing("", nullptr, "paperwing-no-such-opener");
  log.Clear();
  EXPECT_FALSE(missing.OpenUrl("https://example.com")) << "nothing started: not reported as done";
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "xdg-utils"));
  // The environment is shared by the whole process, so the variable is removed for the tests that
  // follow.
  unsetenv("OPENER_EXIT");
}

TEST(Links, AShareTheClipboardRefusesIsNotDone) {
  test::TestGame game;
  std::string clipboard;
  // The result of this function decides the result of Share. It receives the text alone, without
  // subject or title.
  DesktopLinks takes("", [&](const std::string& t) {
    clipboard = t;
    return true;
  });
  EXPECT_TRUE(takes.Share("text", "subject", "title"));
  EXPECT_EQ(clipboard, "text");
  DesktopLinks refuses("", [](const std::string&) { return false; });
  LogCapture log;
  EXPECT_FALSE(refuses.Share("text", "subject", "title"));
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "clipboard"));
}

// --- services.json --------------------------------------------------------------------------

TEST(ServicesConfigFile, TheGamesFileReadsAndABadKeyIsNamed) {
  auto config = LoadServicesConfig(PW_TEST_CONTENT_DIR);
  ASSERT_TRUE(config.ok()) << config.Error();
  EXPECT_FALSE(config->faqUrl.empty());
  // This is the market form that OpenUrl turns into a store page.
  EXPECT_EQ(config->StorePage(), "market://details?id=" + config->applicationId);

  TempFolder folder;
  // A string stands where a boolean belongs. The error has to name the file and the full path of
  // the key, not just report a bad file.
  folder.Write("services.json", R"({"ads": {"fill": "yes"}})");
  auto bad = LoadServicesConfig(folder.Path());
  ASSERT_FALSE(bad.ok());
  EXPECT_NE(bad.Error().find("services.json: ads.fill: must be true or false"), std::string::npos)
      << bad.Error();
  TempFolder empty;
  EXPECT_TRUE(LoadServicesConfig(empty.Path()).ok()) << "no file: the defaults";
}

}  // namespace
}  // namespace pw::platform::services
