// The settings of the build that the platform services need, in one content file,
// content/services.json: the ad service's game id, the leaderboard id, the FAQ page, the
// share link, the application id and the store's web page, and the knobs of the desktop
// stand-ins (whether the stand-in ad fills, its delays, the reminder's app name and icon).
//   {"adGameId": "...", "leaderboardId": "...", "faqUrl": "https://...",
//    "shareLink": "https://...", "applicationId": "com.example.game",
//    "storeWebPage": "https://.../details?id=",
//    "ads": {"initSeconds": 0.5, "fill": true, "loadSeconds": 1, "countdownSeconds": 5,
//            "rewardType": "coins", "rewardAmount": "1"},
//    "notifications": {"appName": "Paperwing", "icon": "..."}}
// Every key may be left out (its default stays); a key of the wrong kind is an error.
#pragma once

#include <filesystem>
#include <string>

#include "platform/core/Result.hpp"

namespace pw::platform::services {

struct AdStandInSettings {
  /// Real seconds the initialisation takes.
  float initSeconds = 0.5f;
  /// Whether a load finds an ad ("no fill" when not).
  bool fill = true;
  /// Real seconds a load takes.
  float loadSeconds = 1.0f;
  /// Real seconds before the card's close button unlocks and the reward is earned.
  float countdownSeconds = 5.0f;
  std::string rewardType = "coins";
  std::string rewardAmount = "1";
};

struct NotificationSettings {
  /// The app name the desktop's notification service shows.
  std::string appName = "Paperwing";
  /// An icon name of the desktop's theme, or a file:// address.
  std::string icon = "applications-games";
};

struct ServicesConfig {
  static constexpr const char* FILE_NAME = "services.json";

  std::string adGameId = "0000000";
  std::string leaderboardId = "leaderboard_spheres";
  std::string faqUrl;
  std::string shareLink;
  std::string applicationId = "com.example.paperwing";
  /// A market: address's web form: this followed by the application id.
  std::string storeWebPage = "https://play.google.com/store/apps/details?id=";
  AdStandInSettings ads;
  NotificationSettings notifications;

  /// "market://details?id=" followed by the application id.
  std::string StorePage() const { return "market://details?id=" + applicationId; }
};

/// Reads <contentDir>/services.json; a missing file gives the defaults. The error line
/// names the file and the key when the file is bad.
core::Result<ServicesConfig> LoadServicesConfig(const std::filesystem::path& contentDir);

}  // namespace pw::platform::services
