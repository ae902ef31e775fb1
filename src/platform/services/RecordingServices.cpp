/*
 * Stands in for the ad, games, link and notification back ends by appending a line to `calls` for
 * each request and answering from public fields. Answers that take a callback go through
 * PostOrRun(), while the others are returned directly. Ad events do not follow from requests: the
 * ad stays as DoLoad() or DoShow() left it until the test raises the next event.
 */
#include "platform/services/RecordingServices.hpp"

#include "platform/services/Services.hpp"

namespace pw::platform::services {

// Without a current Services the callback runs inside the request itself, so a caller must be
// ready for its answer before the request returns.
void PostOrRun(std::function<void()> call) {
  if (Services* s = Services::Current()) {
    s->Post(std::move(call));
  } else {
    call();
  }
}

// Sets the state before raising the event, as the other state-changing events here do, so a
// listener that asks for the state sees the new one.
void RecordingRewardedAd::Loaded() {
  SetState(AdState::Loaded);
  loaded.Invoke();
}

void RecordingRewardedAd::FailLoad(const std::string& message) {
  SetState(AdState::Unloaded);
  failedToLoad.Invoke(message);
}

void RecordingRewardedAd::Shown() {
  SetState(AdState::Showing);
  shown.Invoke();
}

void RecordingRewardedAd::FailShow(const std::string& message) {
  SetState(AdState::Unloaded);
  failedToShow.Invoke(message);
}

void RecordingRewardedAd::Closed() {
  SetState(AdState::Unloaded);
  closed.Invoke();
}

// Clicks and rewards leave the state alone; the ad goes on showing until Closed().
void RecordingRewardedAd::Clicked() {
  clicked.Invoke();
}

void RecordingRewardedAd::Rewarded(const std::string& type, const std::string& amount) {
  userRewarded.Invoke(type, amount);
}

void RecordingRewardedAd::DoLoad() {
  SetState(AdState::Loading);
  _calls.push_back("load " + AdUnitId());
}

// The state does not become Showing here but in Shown(), so a test can also answer with
// FailShow().
void RecordingRewardedAd::DoShow() {
  _calls.push_back("show " + AdUnitId());
}

void RecordingAds::DoInitialize(const std::string& gameId, InitDone done) {
  calls.push_back("initialize " + gameId);
  // The knob is read now, not when the callback runs, so changing it after the request does not
  // alter this answer.
  const bool ok = initSucceeds;
  const std::string message = ok ? std::string() : initMessage;
  PostOrRun([done = std::move(done), ok, message] { done(ok, message); });
}

// The ad keeps a reference to this object's `calls`, so its requests land in the same ordered
// list; this object must outlive any use of the ad that records a call.
std::shared_ptr<RewardedAd> RecordingAds::DoCreateRewardedAd(const std::string& adUnitId) {
  calls.push_back("create " + adUnitId);
  auto ad = std::make_shared<RecordingRewardedAd>(adUnitId, calls);
  ads.push_back(ad);
  return ad;
}

void RecordingGames::DoActivate() {
  calls.push_back("activate");
  if (Services* s = Services::Current()) s->SetSocialPlatform(*this);
}

void RecordingGames::DoAuthenticate(Done done) {
  calls.push_back("authenticate");
  const bool ok = signInSucceeds;
  PostOrRun([done = std::move(done), ok] { done(ok); });
}

void RecordingGames::DoShowLeaderboard() {
  calls.push_back("show leaderboard");
}

void RecordingGames::DoReportScore(std::int64_t score, const std::string& leaderboardId,
                                   Done done) {
  calls.push_back("report " + std::to_string(score) + " " + leaderboardId);
  scores.push_back(score);
  const bool ok = reportSucceeds;
  // The callback is optional here; the score is recorded either way.
  if (done) PostOrRun([done = std::move(done), ok] { done(ok); });
}

void RecordingGames::DoSignOut() {
  calls.push_back("sign out");
}

bool RecordingLinks::DoOpenUrl(const std::string& url) {
  calls.push_back("open " + url);
  opened.push_back(url);
  return succeeds;
}

bool RecordingLinks::DoShare(const std::string& text, const std::string& subject,
                             const std::string& title) {
  calls.push_back("share " + text);
  shared.push_back({text, subject, title});
  return succeeds;
}

void RecordingNotifications::DoCancelAllDisplayed() {
  calls.push_back("cancel displayed");
}

void RecordingNotifications::DoRegisterChannel(const NotificationChannel& channel) {
  calls.push_back("register " + channel.id);
  channels.push_back(channel);
}

// Ids count up from 1 and sending does not fail, so 0 is not returned.
int RecordingNotifications::DoSend(const LocalNotification& notification,
                                   const std::string& channelId) {
  const int id = _nextId++;
  calls.push_back("send " + std::to_string(id));
  pending[id] = {notification, channelId};
  return id;
}

// Nothing here watches fire times: a test sets pendingStatus to play a delivery. The lookup uses
// count() because operator[] would add the unknown id to the map.
NotificationStatus RecordingNotifications::DoStatus(int id) {
  calls.push_back("status " + std::to_string(id));
  return pending.count(id) ? pendingStatus : NotificationStatus::Unknown;
}

void RecordingNotifications::DoCancelAll() {
  calls.push_back("cancel all");
  pending.clear();
}

}  // namespace pw::platform::services
