/*
 * Keeps the reminder list in memory and treats a change to it as done once the JSON file holds it
 * too. The constructor reads the file; after that, sending, cancelling and delivering each alter
 * _pending, call Write() and undo the alteration when it fails. Poll() drives delivery: it opens
 * the bus if an opener was left for it, takes the due reminders off the schedule, hands them to
 * the bus and then lets the bus answer. Those answers fill _shown, which clearing the tray
 * empties.
 */
#include "platform/services/LocalNotifications.hpp"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "platform/core/Log.hpp"
#include "platform/prefs/AtomicWrite.hpp"
#include "platform/prefs/MoveAside.hpp"
#include "platform/prefs/ReadFile.hpp"
#include "platform/prefs/Utf8.hpp"
#include "platform/services/WallClock.hpp"

namespace pw::platform::services {

using core::Log;
using nlohmann::json;

namespace {
// Load() refuses a file with a higher number than this and reads an equal or lower one by the same
// rules.
constexpr int FILE_VERSION = 1;

std::string Text(const json& object, const char* key) {
  auto it = object.find(key);
  if (it == object.end() || !it->is_string()) throw std::runtime_error(std::string("no ") + key);
  return it->get<std::string>();
}

// 3.0 and "3" are refused like a missing key, not converted.
std::int64_t Integer(const json& object, const char* key) {
  auto it = object.find(key);
  if (it == object.end() || !it->is_number_integer()) {
    throw std::runtime_error(std::string("no whole number ") + key);
  }
  return it->get<std::int64_t>();
}
}  // namespace

LocalNotifications::LocalNotifications(std::filesystem::path dataDir, NotificationSettings settings,
                                       std::unique_ptr<NotificationBus> bus)
    : _file(dataDir / FILE_NAME), _settings(std::move(settings)), _bus(std::move(bus)) {
  Load();
}

// Builds the list in locals and assigns the members last, so one bad entry rejects the whole file
// and leaves the empty schedule, not half of one. A missing file is a normal first run; a failed
// read or a failed parse both end in moving the file aside.
void LocalNotifications::Load() {
  prefs::RemoveStaleTemporaries(_file);
  prefs::FileContents contents = prefs::ReadWholeFile(_file);
  if (contents.status == prefs::ReadStatus::Missing) return;
  std::string problem = contents.error;
  if (contents.status == prefs::ReadStatus::Ok) {
    try {
      const json root = json::parse(contents.bytes);
      if (!root.is_object()) throw std::runtime_error("not a JSON object");
      if (Integer(root, "version") > FILE_VERSION) {
        throw std::runtime_error("written by a newer version of the game");
      }
      std::vector<PendingReminder> pending;
      // Clamped while still 64 bits wide, so the cast to int cannot change the value; the upper
      // limit also leaves room for the id + 1 below.
      int nextId = static_cast<int>(std::clamp<std::int64_t>(Integer(root, "nextId"), 1, 1 << 30));
      auto list = root.find("pending");
      if (list == root.end() || !list->is_array()) throw std::runtime_error("no pending list");
      for (const json& e : *list) {
        if (!e.is_object()) throw std::runtime_error("a reminder is not an object");
        PendingReminder r;
        r.id = static_cast<int>(std::clamp<std::int64_t>(Integer(e, "id"), 1, 1 << 30));
        r.channel = Text(e, "channel");
        r.notification.title = Text(e, "title");
        r.notification.text = Text(e, "text");
        r.notification.smallIcon = Text(e, "smallIcon");
        r.notification.largeIcon = Text(e, "largeIcon");
        r.notification.fireTime = Integer(e, "fireTime");
        // A stored nextId of 3 beside a reminder with id 7 gives 8, so a new reminder cannot take
        // an id that is still pending.
        nextId = std::max(nextId, r.id + 1);
        pending.push_back(std::move(r));
      }
      _pending = std::move(pending);
      _nextId = nextId;
      return;
    } catch (const std::exception& e) {
      problem = std::string("not a reminder schedule (") + e.what() + ")";
    }
  }
  core::Result<std::filesystem::path> moved = prefs::MoveAside(_file);
  if (moved.ok()) {
    Log::Warning("services: the reminder schedule " + _file.string() + " cannot be used (" +
                 problem + "); it was moved to " + moved->string() + " and starts empty");
  } else {
    // Makes Write() try the move again before it replaces a file that could not be used.
    _badFileInPlace = true;
    Log::Warning("services: the reminder schedule " + _file.string() + " cannot be used (" +
                 problem + ") nor moved aside (" + moved.Error() + ")");
  }
}

// Writes the whole schedule, not a difference. On false the callers must put _pending back as it
// was.
bool LocalNotifications::Write() {
  if (_badFileInPlace) {
    core::Result<std::filesystem::path> moved = prefs::MoveAside(_file);
    if (!moved.ok()) {
      Log::Warning("services: the reminder schedule was not written: " + moved.Error());
      return false;
    }
    _badFileInPlace = false;
  }
  json pending = json::array();
  // fireDate is there for people reading the file; Load() takes the time from fireTime alone.
  for (const PendingReminder& r : _pending) {
    pending.push_back({{"id", r.id},
                       {"channel", r.channel},
                       {"title", r.notification.title},
                       {"text", r.notification.text},
                       {"smallIcon", r.notification.smallIcon},
                       {"largeIcon", r.notification.largeIcon},
                       {"fireTime", r.notification.fireTime},
                       {"fireDate", WallClock::LocalText(r.notification.fireTime)}});
  }
  const json root = {{"version", FILE_VERSION}, {"nextId", _nextId}, {"pending", pending}};
  // With the replace handler, invalid UTF-8 in a title or text becomes U+FFFD; the default handler
  // would throw out of dump().
  prefs::WriteResult written = prefs::WriteFileAtomically(
      _file, root.dump(2, ' ', false, json::error_handler_t::replace) + "\n");
  if (written.status == prefs::WriteStatus::Failed) {
    Log::Warning("services: the reminder schedule " + _file.string() +
                 " was not written: " + written.error);
    return false;
  }
  return true;
}

void LocalNotifications::DoCancelAllDisplayed() {
  _trayGeneration++;
  if (_bus) {
    for (std::uint32_t id : _shown) _bus->Close(id);
  }
  _shown.clear();
}

// Registering an id again overwrites its entry in place, so ids stay unique. Channels are not part
// of the file and last for this run.
void LocalNotifications::DoRegisterChannel(const NotificationChannel& channel) {
  auto it = std::find_if(_channels.begin(), _channels.end(),
                         [&](const NotificationChannel& c) { return c.id == channel.id; });
  if (it != _channels.end()) {
    *it = channel;
  } else {
    _channels.push_back(channel);
  }
}

// The id is used up even when the write fails: if 5 could not be kept, the caller gets 0 and the
// next reminder gets 6.
int LocalNotifications::DoSend(const LocalNotification& notification,
                               const std::string& channelId) {
  const int id = _nextId++;
  _pending.push_back({id, channelId, notification});
  if (!Write()) {
    _pending.pop_back();  // not kept: it is not scheduled
    return 0;
  }
  return id;
}

// _delivered is not saved, so a reminder delivered in an earlier run is Unknown in this one.
NotificationStatus LocalNotifications::DoStatus(int id) {
  if (id <= 0) return NotificationStatus::Unknown;
  if (_delivered.count(id)) return NotificationStatus::Delivered;
  const bool pending = std::any_of(_pending.begin(), _pending.end(),
                                   [id](const PendingReminder& r) { return r.id == id; });
  return pending ? NotificationStatus::Scheduled : NotificationStatus::Unknown;
}

// The tray is cleared whether or not the write succeeded.
void LocalNotifications::DoCancelAll() {
  const auto before = _pending;
  _pending.clear();
  if (!Write()) _pending = before;  // still in the file, so still pending
  DoCancelAllDisplayed();
}

void LocalNotifications::Show(const PendingReminder& reminder) {
  if (!_bus) {
    Log::Info("services: notifications: reminder " +
              prefs::QuotedForLog(reminder.notification.title) +
              " is due; no desktop notification service to show it on");
    return;
  }
  // The id arrives later, so the callback compares generations: sent at 4, tray cleared (now 5),
  // answer 4 != 5, and the notification is closed instead of listed.
  const std::uint64_t generation = _trayGeneration;
  _bus->Notify(_settings.appName, _settings.icon, reminder.notification.title,
               reminder.notification.text, [this, generation](std::uint32_t id) {
                 // A failed notification has nothing to close later, so it is not listed; its
                 // reminder still counts as delivered.
                 if (id == 0) return;
                 if (generation != _trayGeneration) {
                   _bus->Close(id);  // the tray was cleared while it was on its way
                 } else {
                   _shown.push_back(id);
                 }
               });
}

void LocalNotifications::Poll() {
  if (_opener) {
    // Taken out and reset before the call, so the opener runs once even when it returns null.
    BusOpener open = std::move(_opener);
    _opener = nullptr;
    _bus = open();
  }
  // Read once for both passes below: with a second reading, a reminder falling due in between
  // would be erased without having been copied to due.
  const std::int64_t now = WallClock::NowUnixSeconds();
  std::vector<PendingReminder> due;
  for (const PendingReminder& r : _pending) {
    if (r.notification.fireTime <= now) due.push_back(r);
  }
  if (!due.empty()) {
    std::erase_if(_pending,
                  [now](const PendingReminder& r) { return r.notification.fireTime <= now; });
    // After a failed write the due reminders go back to the end of the list, and the next Poll()
    // tries them again.
    if (Write()) {
      for (const PendingReminder& r : due) {
        _delivered.insert(r.id);
        Show(r);
      }
    } else {
      // Shown only once the schedule no longer holds it, so it is never shown twice.
      _pending.insert(_pending.end(), due.begin(), due.end());
    }
  }
  // Runs with nothing due as well, since answers to earlier notifications may still be
  // outstanding.
  if (_bus) _bus->Poll();
}

}  // namespace pw::platform::services
