// The application as the game sees it: which kind of build it plays as (a desktop, an
// Android or an iOS phone) and the way to end the run. The platform is the runner's
// choice (--platform; a desktop unless asked), kept in the process state, so each engine
// starts as a desktop. Main thread only.
#pragma once

#include <optional>
#include <string_view>

namespace pw::platform::core {

enum class RuntimePlatform { Desktop, Android, IOS };

class Application {
 public:
  static RuntimePlatform Platform();
  /// Android or iOS: touch, tilt and the phone's menus.
  static bool IsMobile();
  /// "desktop", "android", "ios".
  static std::string_view PlatformName(RuntimePlatform platform);
  /// The platform of a name as PlatformName writes it, or none.
  static std::optional<RuntimePlatform> PlatformNamed(std::string_view name);

  /// Ends the run once the current frame is over (the runner then shuts down as after
  /// any other quit, saving the preferences); without an engine nothing happens.
  static void Quit();

  // --- The runner's side ------------------------------------------------------------------
  static void SetPlatform(RuntimePlatform platform);
};

}  // namespace pw::platform::core
