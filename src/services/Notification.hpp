// The reminder: each start clears the game's notifications from the tray and leaves
// exactly one reminder pending, 24 hours after this start ("Paperwing", "Hey buddy, get
// behind the wheel and fly!", on the channel "channel_id"). The reminder armed by an
// earlier start is replaced whatever the service says of the new one's status, so the
// player never gets one per level played. The reminder's words are `text`, in the
// language the player chose (a WordsLanguage hands them over through SetText).
#pragma once

#include <string>

#include "platform/core/TypeRegistry.hpp"
#include "platform/services/Notifications.hpp"

namespace pw::services {

class Notification : public platform::core::Component {
  PW_COMPONENT(Notification)
 public:
  static constexpr const char* CHANNEL_ID = "channel_id";
  static constexpr std::int64_t DELAY_SECONDS = 24 * 60 * 60;

  static platform::services::NotificationChannel Channel();
  static constexpr const char* DEFAULT_TEXT = "Hey buddy, get behind the wheel and fly!";

  std::string text = DEFAULT_TEXT;
  void SetText(const std::string& words) { text = words; }

  /// The reminder for a start at this wall-clock time.
  static platform::services::LocalNotification Reminder(std::int64_t startUnixSeconds,
                                                        const std::string& text = DEFAULT_TEXT);

  static void Describe(platform::core::TypeBuilder<Notification>& t) {
    t.Field("text", &Notification::text).Method<&Notification::SetText>("SetText");
  }

 protected:
  void OnStart() override;
};

}  // namespace pw::services
