// Local notifications: channels, reminders that fire at a wall-clock time, and clearing
// them. Each call writes one "services: ..." info line. Main thread only.
#pragma once

#include <cstdint>
#include <string>

namespace pw::platform::services {

struct NotificationChannel {
  std::string id;
  std::string name;
  std::string description;
  /// On the Android scale: none 0, low 2, default 3, high 4.
  int importance = 3;
  bool canBypassDoNotDisturb = false;
  bool canShowBadge = false;
  bool enableLights = false;
  bool enableVibration = false;
  int lockScreenVisibility = 0;
};

struct LocalNotification {
  std::string title;
  std::string text;
  std::string smallIcon;
  std::string largeIcon;
  /// When it fires: seconds since 1970-01-01 UTC (the WallClock's).
  std::int64_t fireTime = 0;
};

enum class NotificationStatus { Unknown, Scheduled, Delivered };

class Notifications {
 public:
  virtual ~Notifications() = default;
  /// At every frame's start, after the posted results: timers, children, the bus.
  virtual void Poll() {}

  /// Clears this game's notifications shown in the tray.
  void CancelAllDisplayed();
  void RegisterChannel(const NotificationChannel& channel);
  /// The reminder's id (above 0), or 0 when it could not be kept.
  int Send(const LocalNotification& notification, const std::string& channelId);
  NotificationStatus Status(int id);
  /// Removes every pending reminder and clears the tray.
  void CancelAll();

 protected:
  virtual void DoCancelAllDisplayed() = 0;
  virtual void DoRegisterChannel(const NotificationChannel& channel) = 0;
  virtual int DoSend(const LocalNotification& notification, const std::string& channelId) = 0;
  virtual NotificationStatus DoStatus(int id) = 0;
  virtual void DoCancelAll() = 0;
};

const char* NotificationStatusName(NotificationStatus status);

}  // namespace pw::platform::services
