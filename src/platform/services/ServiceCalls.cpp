// The calls every back end shares: one "services: ..." info line each, then the back end.
#include <algorithm>
#include <array>
#include <cctype>

#include "platform/core/Log.hpp"
#include "platform/prefs/Utf8.hpp"
#include "platform/services/AdMediation.hpp"
#include "platform/services/GamesService.hpp"
#include "platform/services/Links.hpp"
#include "platform/services/Notifications.hpp"
#include "platform/services/WallClock.hpp"

namespace pw::platform::services {

using core::Log;
using prefs::QuotedForLog;

// Copies the text up to each bad byte, writes U+FFFD for that one byte and goes on behind it. For
// the bytes 61 FF 62, bad is 1: "a" and the replacement are appended, one byte is skipped, and "b"
// is copied by the next round.
std::string ValidUtf8(std::string_view text) {
  std::string out;
  while (!text.empty()) {
    const std::size_t bad = prefs::FindInvalidUtf8(text);
    if (bad == std::string_view::npos) {
      out += text;
      break;
    }
    out += text.substr(0, bad);
    out += "\xEF\xBF\xBD";
    text.remove_prefix(bad + 1);
  }
  return out;
}

// Indents by two spaces and replaces invalid UTF-8, which would otherwise make dump() throw.
std::string ImpressionText(const nlohmann::json& data) {
  if (data.is_null()) return "null";
  return data.dump(2, ' ', false, nlohmann::json::error_handler_t::replace);
}

void RewardedAd::Load() {
  Log::Info("services: ad " + QuotedForLog(_adUnitId) + ": load");
  DoLoad();
}

void RewardedAd::Show() {
  Log::Info("services: ad " + QuotedForLog(_adUnitId) + ": show");
  DoShow();
}

// Passes `done` on without calling it, so when and how the answer comes is up to the back end.
void AdMediation::Initialize(const std::string& gameId, InitDone done) {
  Log::Info("services: ads: initialise with game id " + QuotedForLog(gameId));
  DoInitialize(gameId, std::move(done));
}

std::shared_ptr<RewardedAd> AdMediation::CreateRewardedAd(const std::string& adUnitId) {
  Log::Info("services: ads: create a rewarded ad for " + QuotedForLog(adUnitId));
  return DoCreateRewardedAd(adUnitId);
}

// Has no back-end step: it just stores the flag.
void GamesService::SetDebugLogging(bool on) {
  Log::Info(std::string("services: games: debug logging ") + (on ? "on" : "off"));
  _debug = on;
}

void GamesService::Activate() {
  Log::Info("services: games: activate as the social platform");
  DoActivate();
}

void GamesService::Authenticate(Done done) {
  Log::Info("services: games: sign in");
  DoAuthenticate(std::move(done));
}

void GamesService::ShowLeaderboard() {
  Log::Info("services: games: show the leaderboard");
  DoShowLeaderboard();
}

// `done` may be empty, so a back end has to test it before calling.
void GamesService::ReportScore(std::int64_t score, const std::string& leaderboardId, Done done) {
  Log::Info("services: games: report score " + std::to_string(score) + " to " +
            QuotedForLog(leaderboardId));
  DoReportScore(score, leaderboardId, std::move(done));
}

void GamesService::SignOut() {
  Log::Info("services: games: sign out");
  DoSignOut();
}

// The address check sits here, in front of the virtual call, so it holds for every back end. A
// refused address gives false, the same result as a back end that could not open it.
bool Links::OpenUrl(const std::string& url) {
  Log::Info("services: links: open " + QuotedForLog(url));
  if (!IsAllowedAddress(url)) {
    Log::Warning("services: links: refused to open " + QuotedForLog(url) +
                 ": only http:, https:, mailto: and market: addresses without control "
                 "characters are opened");
    return false;
  }
  return DoOpenUrl(url);
}

bool Links::Share(const std::string& text, const std::string& subject, const std::string& title) {
  Log::Info("services: links: share " + QuotedForLog(text) + ", subject " + QuotedForLog(subject) +
            ", title " + QuotedForLog(title));
  return DoShare(text, subject, title);
}

// The tests run from cheap to detailed, and the order matters at the start: front() on an empty
// view is undefined, so emptiness is tested first. The limit of 4096 counts bytes, not characters.
bool Links::IsAllowedAddress(std::string_view url) {
  static constexpr std::size_t MAX_LENGTH = 4096;
  if (url.empty() || url.size() > MAX_LENGTH || url.front() == '-') return false;
  if (!prefs::IsValidUtf8(url)) return false;
  // The loop variable is unsigned because with a signed char the bytes of non-ASCII letters would
  // be negative and fail the < 0x20 test. Space (0x20) passes.
  for (unsigned char c : url) {
    if (c < 0x20 || c == 0x7f) return false;
  }
  static constexpr std::array<std::string_view, 4> SCHEMES{"https:", "http:", "mailto:", "market:"};
  for (std::string_view scheme : SCHEMES) {
    // Does two jobs: a bare "https:" with nothing behind it is refused, and std::equal, which is
    // given no end for url, cannot read past it.
    if (url.size() <= scheme.size()) continue;
    const bool same = std::equal(scheme.begin(), scheme.end(), url.begin(), [](char a, char b) {
      return a == std::tolower(static_cast<unsigned char>(b));
    });
    if (same) return true;
  }
  return false;
}

const char* NotificationStatusName(NotificationStatus status) {
  // There is no default case, so compilers that check enum switches can point out a new status.
  // Unknown and any value outside the enum share the return below.
  switch (status) {
    case NotificationStatus::Scheduled:
      return "scheduled";
    case NotificationStatus::Delivered:
      return "delivered";
    case NotificationStatus::Unknown:
      break;
  }
  return "unknown";
}

void Notifications::CancelAllDisplayed() {
  Log::Info("services: notifications: clear the game's notifications from the tray");
  DoCancelAllDisplayed();
}

void Notifications::RegisterChannel(const NotificationChannel& channel) {
  Log::Info("services: notifications: register channel " + QuotedForLog(channel.id));
  DoRegisterChannel(channel);
}

// The line is logged before the back end tries, so it shows the request and not whether the
// reminder was kept.
int Notifications::Send(const LocalNotification& notification, const std::string& channelId) {
  Log::Info("services: notifications: send " + QuotedForLog(notification.title) + " on " +
            QuotedForLog(channelId) + " for " + WallClock::LocalText(notification.fireTime));
  return DoSend(notification, channelId);
}

// Asks the back end first, unlike the other calls, because the log line contains the answer.
NotificationStatus Notifications::Status(int id) {
  NotificationStatus status = DoStatus(id);
  Log::Info("services: notifications: status of " + std::to_string(id) + ": " +
            NotificationStatusName(status));
  return status;
}

// Clearing the tray is left to DoCancelAll(); calling CancelAllDisplayed() here would add a second
// log line.
void Notifications::CancelAll() {
  Log::Info("services: notifications: cancel every reminder");
  DoCancelAll();
}

}  // namespace pw::platform::services
