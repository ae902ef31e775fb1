/*
 * On start it clears what is displayed, registers the channel and schedules one reminder. The
 * reminder is built once from the wall clock and the current text, then sent, cancelled with all
 * the others, and sent again, so the last Send decides what stays pending. Without services
 * nothing is touched.
 */
#include "services/Notification.hpp"

#include "platform/core/Log.hpp"
#include "platform/services/Services.hpp"
#include "platform/services/WallClock.hpp"

namespace pw::services {

using namespace platform::core;
using namespace platform::services;

PW_DEFINE_COMPONENT(Notification)

NotificationChannel Notification::Channel() {
  NotificationChannel c;
  c.id = CHANNEL_ID;
  c.name = "Notifications";
  c.description = "Paperwing Notifications";
  c.importance = 3;
  return c;
}

LocalNotification Notification::Reminder(std::int64_t startUnixSeconds, const std::string& text) {
  LocalNotification n;
  n.title = "Paperwing";
  // An empty text falls back to the default words, so the reminder is not blank.
  n.text = text.empty() ? DEFAULT_TEXT : text;
  n.smallIcon = "icon_0";
  n.largeIcon = "icon_1";
  // DELAY_SECONDS is 86400, so a start at 1000 gives a fire time of 87400.
  n.fireTime = startUnixSeconds + DELAY_SECONDS;
  return n;
}

void Notification::OnStart() {
  Services* s = Services::Current();
  if (s == nullptr) {
    Log::Warning("Notification: no notification service in this run");
    return;
  }
  Notifications& n = s->Reminders();
  n.CancelAllDisplayed();
  // Registered ahead of the sends, which name this channel by its id.
  n.RegisterChannel(Channel());
  const LocalNotification reminder = Reminder(WallClock::NowUnixSeconds(), text);
  const int id = n.Send(reminder, CHANNEL_ID);
  if (n.Status(id) != NotificationStatus::Scheduled) {
    Log::Warning("Notification: the new reminder is not scheduled; replacing the pending ones");
  }
  // Whatever the status: the earlier reminders and the one just sent go, one comes back.
  n.CancelAll();
  const int kept = n.Send(reminder, CHANNEL_ID);
  // An id of 0 counts as a failed send, without asking for its status.
  if (kept == 0 || n.Status(kept) != NotificationStatus::Scheduled) {
    Log::Warning("Notification: the reminder could not be scheduled");
  }
}

}  // namespace pw::services
