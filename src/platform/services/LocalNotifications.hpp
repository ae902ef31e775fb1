// Local notifications on the desktop. The freedesktop notification service has no
// schedule, so the game keeps it: notifications.json in the data folder (written
// atomically; the pending reminders with their id, channel and fire time). A reminder
// counts as scheduled only once that write succeeded. A due reminder is shown while the
// game runs, through the desktop's notification service (the app name and icon, urgency
// normal), and clearing the tray closes the notifications this run showed. With no bus
// (headless, or no session bus) the schedule is the file alone. Main thread only.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/services/Notifications.hpp"
#include "platform/services/ServicesConfig.hpp"

namespace pw::platform::services {

/// The desktop's notification service. Calls return at once; answers come through
/// Poll(), which never blocks.
class NotificationBus {
 public:
  virtual ~NotificationBus() = default;
  /// shown hears the service's id for it (0 when it failed) at a later Poll().
  virtual void Notify(const std::string& appName, const std::string& icon, const std::string& title,
                      const std::string& body, std::function<void(std::uint32_t id)> shown) = 0;
  virtual void Close(std::uint32_t id) = 0;
  virtual void Poll() = 0;
};

struct PendingReminder {
  int id = 0;
  std::string channel;
  LocalNotification notification;
};

class LocalNotifications : public Notifications {
 public:
  static constexpr const char* FILE_NAME = "notifications.json";

  /// Reads <dataDir>/notifications.json now. bus may be null: the file alone.
  LocalNotifications(std::filesystem::path dataDir, NotificationSettings settings,
                     std::unique_ptr<NotificationBus> bus);

  /// The bus is opened by this at the first frame (so a run that never plays one, like
  /// a window that cannot open, never reaches for it); null: no bus.
  using BusOpener = std::function<std::unique_ptr<NotificationBus>()>;
  void OpenBusLater(BusOpener opener) { _opener = std::move(opener); }

  const std::filesystem::path& FilePath() const { return _file; }
  const std::vector<PendingReminder>& Pending() const { return _pending; }
  /// Ids the desktop service gave the notifications shown in this run, not yet closed.
  const std::vector<std::uint32_t>& Shown() const { return _shown; }
  /// Shows the reminders that are due, then lets the bus answer.
  void Poll() override;

 protected:
  void DoCancelAllDisplayed() override;
  void DoRegisterChannel(const NotificationChannel& channel) override;
  int DoSend(const LocalNotification& notification, const std::string& channelId) override;
  NotificationStatus DoStatus(int id) override;
  void DoCancelAll() override;

 private:
  void Load();
  bool Write();
  void Show(const PendingReminder& reminder);

  std::filesystem::path _file;
  NotificationSettings _settings;
  std::unique_ptr<NotificationBus> _bus;
  BusOpener _opener;
  std::vector<NotificationChannel> _channels;
  std::vector<PendingReminder> _pending;
  std::set<int> _delivered;
  std::vector<std::uint32_t> _shown;
  int _nextId = 1;
  bool _badFileInPlace = false;
  /// Bumped by CancelAllDisplayed, so a Notify answered afterwards is closed at once.
  std::uint64_t _trayGeneration = 0;
};

}  // namespace pw::platform::services
