// The reminder: each start clears the game's notifications from the tray and leaves
// exactly one reminder pending, 24 hours after this start ("Paperwing", "Hey buddy, get
// behind the wheel and fly!", on the channel "channel_id"). The reminder armed by an
// earlier start is replaced whatever the service says of the new one's status, so the
// player never gets one per level played.
#pragma once

#include "platform/core/TypeRegistry.hpp"
#include "platform/services/Notifications.hpp"

namespace pw::services {

class Notification : public platform::core::Component {
  PW_COMPONENT(Notification)
 public:
  static constexpr const char* CHANNEL_ID = "channel_id";
  static constexpr std::int64_t DELAY_SECONDS = 24 * 60 * 60;

  static platform::services::NotificationChannel Channel();
  /// The reminder for a start at this wall-clock time.
  static platform::services::LocalNotification Reminder(std::int64_t startUnixSeconds);

  static void Describe(platform::core::TypeBuilder<Notification>&) {}

 protected:
  void OnStart() override;
};

}  // namespace pw::services
