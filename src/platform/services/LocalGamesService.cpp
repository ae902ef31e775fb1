/*
 * Holds the leaderboards in memory and rewrites the whole file on each report or sign-in. The
 * constructor loads and sorts the boards, and DoReportScore sorts again after adding an entry, so
 * the screen can number rows in stored order. Write decides the outcome of both operations, and a
 * report whose write fails is undone in memory. Results go to callbacks through PostOrRun.
 */
#include "platform/services/LocalGamesService.hpp"

#include <pwd.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>

#include <nlohmann/json.hpp>

#include "platform/core/Log.hpp"
#include "platform/prefs/AtomicWrite.hpp"
#include "platform/prefs/MoveAside.hpp"
#include "platform/prefs/ReadFile.hpp"
#include "platform/prefs/Utf8.hpp"
#include "platform/services/RecordingServices.hpp"
#include "platform/services/ServiceCards.hpp"
#include "platform/services/Services.hpp"
#include "platform/services/WallClock.hpp"

namespace pw::platform::services {

using core::Log;
using nlohmann::json;

namespace {
constexpr int FILE_VERSION = 1;

/// The boards in the file, or why it cannot be used.
core::Result<std::map<std::string, std::vector<LeaderboardEntry>, std::less<>>> Parse(
    const std::string& bytes) {
  using Boards = std::map<std::string, std::vector<LeaderboardEntry>, std::less<>>;
  // One bad entry rejects the whole file, so the caller never gets part of it. A board with an
  // empty list gets no entry here and is gone after the next write.
  Boards boards;
  try {
    const json root = json::parse(bytes);
    if (!root.is_object()) return core::Failure{"not a JSON object"};
    const auto version = root.find("version");
    if (version == root.end() || !version->is_number_integer()) {
      return core::Failure{"no version number"};
    }
    // With FILE_VERSION at 1, a file marked 1 or lower goes on and one marked 2 is refused.
    if (version->get<int>() > FILE_VERSION) {
      return core::Failure{"written by a newer version of the game"};
    }
    const auto list = root.find("leaderboards");
    if (list == root.end() || !list->is_object()) return core::Failure{"no leaderboards object"};
    for (const auto& [id, entries] : list->items()) {
      if (!entries.is_array()) return core::Failure{"leaderboard \"" + id + "\" is not a list"};
      for (const json& e : entries) {
        // The order matters: operator[] on a const json object requires the key to exist, so
        // contains comes before each lookup.
        if (!e.is_object() || !e.contains("player") || !e["player"].is_string() ||
            !e.contains("score") || !e["score"].is_number_integer() || !e.contains("time") ||
            !e["time"].is_number_integer()) {
          return core::Failure{"a score of \"" + id + "\" lacks its player, score or time"};
        }
        boards[id].push_back({e["player"].get<std::string>(), e["score"].get<std::int64_t>(),
                              e["time"].get<std::int64_t>()});
      }
    }
  } catch (const json::exception& e) {
    return core::Failure{std::string("not a leaderboard file (") + e.what() + ")"};
  }
  return boards;
}

// Higher scores come first and the earlier report wins a tie: 12 at time 100 goes before 12 at
// time 200. Identical entries compare false both ways, as std::sort requires.
bool Better(const LeaderboardEntry& a, const LeaderboardEntry& b) {
  return a.score != b.score ? a.score > b.score : a.time < b.time;
}
}  // namespace

LocalGamesService::LocalGamesService(std::filesystem::path dataDir, std::string shownBoard,
                                     std::string player)
    : _file(dataDir / FOLDER / FILE_NAME),
      _shownBoard(std::move(shownBoard)),
      _player(std::move(player)) {
  Load();
}

std::string LocalGamesService::DesktopUser() {
  // The user database is asked first; USER counts only when that gives no name or an empty one.
  if (const passwd* pw = getpwuid(getuid()); pw != nullptr && pw->pw_name && *pw->pw_name) {
    return pw->pw_name;
  }
  if (const char* user = std::getenv("USER"); user != nullptr && *user) return user;
  return "player";
}

void LocalGamesService::Load() {
  prefs::RemoveStaleTemporaries(_file);
  prefs::FileContents contents = prefs::ReadWholeFile(_file);
  // No file is the normal state of a first run, so the boards stay empty without a warning.
  if (contents.status == prefs::ReadStatus::Missing) return;
  std::string problem;
  if (contents.status == prefs::ReadStatus::Failed) {
    problem = contents.error;
  } else {
    auto parsed = Parse(contents.bytes);
    if (parsed.ok()) {
      _boards = std::move(*parsed);
      // The order in the file is not relied on, since ranks come from position.
      for (auto& [id, entries] : _boards) std::sort(entries.begin(), entries.end(), Better);
      return;
    }
    problem = parsed.Error();
  }
  // Moving the file keeps its contents from being replaced by the next write.
  core::Result<std::filesystem::path> moved = prefs::MoveAside(_file);
  if (moved.ok()) {
    Log::Warning("services: the leaderboard file " + _file.string() + " cannot be used (" +
                 problem + "); it was moved to " + moved->string() + " and the scores start empty");
  } else {
    _badFileInPlace = true;
    Log::Warning("services: the leaderboard file " + _file.string() + " cannot be used (" +
                 problem + ") nor moved aside (" + moved.Error() +
                 "); scores are kept for this run only");
  }
}

bool LocalGamesService::Write() {
  // Each write tries the move again and fails until it succeeds, so the unusable file is not
  // overwritten.
  if (_badFileInPlace) {
    core::Result<std::filesystem::path> moved = prefs::MoveAside(_file);
    if (!moved.ok()) {
      Log::Warning("services: the leaderboard file was not written: " + moved.Error());
      return false;
    }
    _badFileInPlace = false;
  }
  std::error_code ec;
  std::filesystem::create_directories(_file.parent_path(), ec);
  if (ec) {
    Log::Warning("services: the leaderboard's folder " + _file.parent_path().string() +
                 " cannot be made: " + ec.message());
    return false;
  }
  // Starting from an object makes an empty set of boards come out as {}; a default json value
  // would be null, which Parse refuses.
  json boards = json::object();
  for (const auto& [id, entries] : _boards) {
    json list = json::array();
    for (const LeaderboardEntry& e : entries) {
      // The date is there for people reading the file; Parse takes only player, score and time.
      list.push_back({{"player", e.player},
                      {"score", e.score},
                      {"time", e.time},
                      {"date", WallClock::LocalText(e.time)}});
    }
    boards[id] = std::move(list);
  }
  const json root = {{"version", FILE_VERSION}, {"leaderboards", std::move(boards)}};
  // By default dump throws on invalid UTF-8, which a player name could contain; the replace
  // handler substitutes U+FFFD instead.
  prefs::WriteResult written = prefs::WriteFileAtomically(
      _file, root.dump(2, ' ', false, json::error_handler_t::replace) + "\n");
  if (written.status == prefs::WriteStatus::Failed) {
    Log::Warning("services: the leaderboard file " + _file.string() +
                 " was not written: " + written.error);
    return false;
  }
  return true;
}

std::vector<LeaderboardEntry> LocalGamesService::Scores(const std::string& leaderboardId) const {
  // Uses find because operator[] would add a board for an unknown id, and this method is const.
  auto it = _boards.find(leaderboardId);
  return it == _boards.end() ? std::vector<LeaderboardEntry>{} : it->second;
}

std::vector<std::string> LocalGamesService::ScreenRows() const {
  std::vector<std::string> rows;
  int rank = 1;
  // Rank is the position, so equal scores still get different numbers. A lone score of 1 by ann
  // gives "1.  ann   1 sphere" followed by its local time.
  for (const LeaderboardEntry& e : Scores(_shownBoard)) {
    rows.push_back(std::to_string(rank++) + ".  " + prefs::ShortenUtf8(e.player, 16) + "   " +
                   std::to_string(e.score) + (e.score == 1 ? " sphere" : " spheres") + "   " +
                   WallClock::LocalText(e.time));
  }
  return rows;
}

void LocalGamesService::DoActivate() {
  if (Services* s = Services::Current()) s->SetSocialPlatform(*this);
}

void LocalGamesService::DoAuthenticate(Done done) {
  // Writing the current boards is the test for signing in. A failure leaves _signedIn as it was.
  const bool ok = Write();
  if (ok) {
    _signedIn = true;
    if (DebugLogging()) Log::Info("services: games: signed in as " + _player);
  }
  if (done) PostOrRun([done = std::move(done), ok] { done(ok); });
}

void LocalGamesService::DoShowLeaderboard() {
  Services* services = Services::Current();
  core::SceneObject* shown = services ? services->ShowOnCanvas(LeaderboardCard::PREFAB) : nullptr;
  if (shown == nullptr) return;
  if (LeaderboardCard* card = shown->GetComponent<LeaderboardCard>()) {
    card->SetContents(_player + (_signedIn ? "" : " (not signed in)"), ScreenRows());
  }
}

void LocalGamesService::DoReportScore(std::int64_t score, const std::string& leaderboardId,
                                      Done done) {
  // Copied before the lookup below, which adds an empty board for a new id; restoring the copy
  // removes that board as well.
  const auto before = _boards;
  std::vector<LeaderboardEntry>& entries = _boards[leaderboardId];
  // Repeating a score the player already has on this board adds nothing and keeps the first time,
  // but the file is still written and its result reported.
  const bool known = std::any_of(entries.begin(), entries.end(), [&](const LeaderboardEntry& e) {
    return e.player == _player && e.score == score;
  });
  if (!known) {
    entries.push_back({_player, score, WallClock::NowUnixSeconds()});
    std::sort(entries.begin(), entries.end(), Better);
    // With ten scores from 20 down to 11, a new 25 pushes out the 11, while a 5 sorts to eleventh
    // place and is cut at once. The callback still hears true for that 5 if the write succeeds.
    if (entries.size() > KEPT) entries.resize(KEPT);
  }
  const bool ok = Write();
  if (!ok) _boards = before;  // not kept: the report did not happen
  if (done) PostOrRun([done = std::move(done), ok] { done(ok); });
}

// Only the flag changes: the boards and the file stay, and later reports are still stored under
// the same player.
void LocalGamesService::DoSignOut() {
  _signedIn = false;
}

}  // namespace pw::platform::services
