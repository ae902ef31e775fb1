/*
 * Forwards the menu's actions to the games and social services, and refreshes the score from the
 * preferences on each physics step. The actions share Reach, which returns the services or logs
 * which action lacked them; a null result makes the action do nothing.
 */
#include "services/Tap.hpp"

#include "platform/core/Log.hpp"
#include "platform/prefs/PreferencesStore.hpp"
#include "platform/services/Services.hpp"

namespace pw::services {

using namespace platform::core;
using platform::services::Services;

PW_DEFINE_COMPONENT(Tap)

namespace {
Services* Reach(const char* what) {
  Services* s = Services::Current();
  if (s == nullptr) Log::Warning(std::string("Tap: no games service in this run for ") + what);
  return s;
}
}  // namespace

std::string Tap::LeaderBoard() {
  // Does not use Reach, so a run without services gives an empty id and no warning.
  Services* s = Services::Current();
  return s ? s->Config().leaderboardId : std::string();
}

void Tap::OnFixedUpdate() {
  // A missing key reads as 0.
  sphere = platform::prefs::PreferencesStore::Current().GetInt("Sphere", 0);
}

void Tap::ShowLeaderBoard() {
  Services* s = Reach("the leaderboard");
  if (s == nullptr) return;
  platform::services::GamesService& games = s->Games();
  games.SetDebugLogging(true);
  games.Activate();
  games.Authenticate(
      [](bool success) { Log::Info(success ? "Logged in successfully" : "Login Failed"); });
  // At once, not waiting for the sign-in.
  games.ShowLeaderboard();
}

void Tap::AddCoins() {
  Services* s = Reach("the score");
  if (s == nullptr) return;
  // Sends the value of the latest physics step rather than a fresh read, and ignores the outcome.
  s->SocialPlatform().ReportScore(static_cast<std::int64_t>(sphere), s->Config().leaderboardId,
                                  [](bool) {});
}

void Tap::ExitFromGPS() {
  if (Services* s = Reach("signing out")) s->Games().SignOut();
}

}  // namespace pw::services
