// The desktop's games service. The player is the desktop user; signing in succeeds when
// the leaderboard file can be written. Scores go to games/leaderboard.json in the data
// folder, written atomically like the preferences and read back like them (a file the game
// cannot use is moved aside with one warning); each leaderboard keeps its best scores with
// their dates. The leaderboard screen is the LeaderboardCard prefab over the canvas.
// It is also the engine's default social platform, so a score reported before the first
// sign-in is kept. The success a callback hears is the file write's. Main thread only.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "platform/services/GamesService.hpp"

namespace pw::platform::services {

struct LeaderboardEntry {
  std::string player;
  std::int64_t score = 0;
  /// When it was reported, seconds since 1970-01-01 UTC.
  std::int64_t time = 0;
};

class LocalGamesService : public GamesService {
 public:
  static constexpr const char* FOLDER = "games";
  static constexpr const char* FILE_NAME = "leaderboard.json";
  /// Scores kept per leaderboard.
  static constexpr std::size_t KEPT = 10;

  /// Reads <dataDir>/games/leaderboard.json now. shownBoard: the leaderboard the screen
  /// lists.
  LocalGamesService(std::filesystem::path dataDir, std::string shownBoard,
                    std::string player = DesktopUser());

  /// The desktop user's login name ("player" when there is none).
  static std::string DesktopUser();

  const std::filesystem::path& FilePath() const { return _file; }
  bool SignedIn() const { return _signedIn; }
  const std::string& Player() const { return _player; }
  /// Best first.
  std::vector<LeaderboardEntry> Scores(const std::string& leaderboardId) const;
  /// The screen's lines for the shown leaderboard: rank, score and date.
  std::vector<std::string> ScreenRows() const;

 protected:
  void DoActivate() override;
  void DoAuthenticate(Done done) override;
  void DoShowLeaderboard() override;
  void DoReportScore(std::int64_t score, const std::string& leaderboardId, Done done) override;
  void DoSignOut() override;

 private:
  void Load();
  /// Writes the boards; false (and one warning) when the file could not be written.
  bool Write();

  std::filesystem::path _file;
  std::string _shownBoard;
  std::string _player;
  std::map<std::string, std::vector<LeaderboardEntry>, std::less<>> _boards;
  bool _signedIn = false;
  /// A bad file could not be moved aside: it is not written over.
  bool _badFileInPlace = false;
};

}  // namespace pw::platform::services
