// Recording fakes of the four services, for tests and for runs that must not reach the
// desktop: each call is written to `calls` (besides its "services: ..." log line) and
// answered as the knobs say, at the next frame's start. The ad's events are raised by the
// test (Loaded(), Closed(), ...), as the ad service would at a frame's start.
// Main thread only.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/services/AdMediation.hpp"
#include "platform/services/GamesService.hpp"
#include "platform/services/Links.hpp"
#include "platform/services/Notifications.hpp"

namespace pw::platform::services {

/// Posts to the current Services, or runs at once when there are none.
void PostOrRun(std::function<void()> call);

class RecordingRewardedAd : public RewardedAd {
 public:
  RecordingRewardedAd(std::string adUnitId, std::vector<std::string>& calls)
      : RewardedAd(std::move(adUnitId)), _calls(calls) {}

  // The ad service's events, raised at once.
  void Loaded();
  void FailLoad(const std::string& message);
  void Shown();
  void FailShow(const std::string& message);
  void Closed();
  void Clicked();
  void Rewarded(const std::string& type, const std::string& amount);

 protected:
  void DoLoad() override;
  void DoShow() override;

 private:
  std::vector<std::string>& _calls;
};

class RecordingAds : public AdMediation {
 public:
  /// The initialisation's answer.
  bool initSucceeds = true;
  std::string initMessage = "stand-in initialisation failed";
  std::vector<std::string> calls;
  std::vector<std::shared_ptr<RecordingRewardedAd>> ads;

  void RaiseImpression(const std::string& adUnitId, const nlohmann::json& data) {
    impression.Invoke(adUnitId, data);
  }

 protected:
  void DoInitialize(const std::string& gameId, InitDone done) override;
  std::shared_ptr<RewardedAd> DoCreateRewardedAd(const std::string& adUnitId) override;
};

class RecordingGames : public GamesService {
 public:
  bool signInSucceeds = true;
  bool reportSucceeds = true;
  std::vector<std::string> calls;
  /// Score reports, in order.
  std::vector<std::int64_t> scores;

 protected:
  void DoActivate() override;
  void DoAuthenticate(Done done) override;
  void DoShowLeaderboard() override;
  void DoReportScore(std::int64_t score, const std::string& leaderboardId, Done done) override;
  void DoSignOut() override;
};

class RecordingLinks : public Links {
 public:
  bool succeeds = true;
  std::vector<std::string> calls;
  struct Shared {
    std::string text, subject, title;
  };
  std::vector<std::string> opened;
  std::vector<Shared> shared;

 protected:
  bool DoOpenUrl(const std::string& url) override;
  bool DoShare(const std::string& text, const std::string& subject,
               const std::string& title) override;
};

class RecordingNotifications : public Notifications {
 public:
  /// What Status() answers for a pending reminder.
  NotificationStatus pendingStatus = NotificationStatus::Scheduled;
  std::vector<std::string> calls;
  std::vector<NotificationChannel> channels;
  /// Pending reminders by id.
  std::map<int, std::pair<LocalNotification, std::string>> pending;

 protected:
  void DoCancelAllDisplayed() override;
  void DoRegisterChannel(const NotificationChannel& channel) override;
  int DoSend(const LocalNotification& notification, const std::string& channelId) override;
  NotificationStatus DoStatus(int id) override;
  void DoCancelAll() override;

 private:
  int _nextId = 1;
};

}  // namespace pw::platform::services
