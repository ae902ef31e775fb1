// The games service: the local player's sign-in, a leaderboard screen and score reports.
// The "social platform" a score report goes to is the engine's default one until a game
// activates a client (which on the desktop is the same local service, so a report made
// before the first sign-in is kept). Outcomes reach their callbacks at the start of a
// frame. Each call writes one "services: ..." info line. Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace pw::platform::services {

class GamesService {
 public:
  using Done = std::function<void(bool success)>;

  virtual ~GamesService() = default;
  /// At every frame's start, after the posted results: timers, children, the bus.
  virtual void Poll() {}

  void SetDebugLogging(bool on);
  /// Makes this client the game's social platform.
  void Activate();
  void Authenticate(Done done);
  void ShowLeaderboard();
  /// success: the score is stored.
  void ReportScore(std::int64_t score, const std::string& leaderboardId, Done done);
  void SignOut();

  bool DebugLogging() const { return _debug; }

 protected:
  virtual void DoActivate() {}
  virtual void DoAuthenticate(Done done) = 0;
  virtual void DoShowLeaderboard() = 0;
  virtual void DoReportScore(std::int64_t score, const std::string& leaderboardId, Done done) = 0;
  virtual void DoSignOut() = 0;

 private:
  bool _debug = false;
};

}  // namespace pw::platform::services
