// Sending the player out of the game: opening an address (a web page, a mail, the store
// page) and sharing a text. Each call writes one "services: ..." info line. Main thread only.
#pragma once

#include <string>
#include <string_view>

namespace pw::platform::services {

class Links {
 public:
  virtual ~Links() = default;
  /// At every frame's start, after the posted results: timers, children, the bus.
  virtual void Poll() {}

  /// false when the address is refused or nothing could be started (logged).
  bool OpenUrl(const std::string& url);
  /// false when the text could not be handed on (logged).
  bool Share(const std::string& text, const std::string& subject, const std::string& title);

  /// Whether the game may hand this address to the desktop: http:, https:, mailto: or
  /// market:, no leading "-", no control characters or spaces, not too long.
  static bool IsAllowedAddress(std::string_view url);

 protected:
  virtual bool DoOpenUrl(const std::string& url) = 0;
  virtual bool DoShare(const std::string& text, const std::string& subject,
                       const std::string& title) = 0;
};

}  // namespace pw::platform::services
