// The tags that identify the aeroplane and the runway in every level scene.
#pragma once

namespace pw::events {

struct Tags {
  /// Carried by the runway objects the aeroplane takes off from.
  static constexpr const char* TakeOffPlatform = "TakeOffPlatform";
  /// Carried by the aeroplane.
  static constexpr const char* Player = "Player";
};

}  // namespace pw::events
