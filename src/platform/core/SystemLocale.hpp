// The player's languages as the system states them, most preferred first ("de-DE",
// "pt-BR", "en"): the runner fills them in at start-up (from SDL, which reads the
// desktop's settings or LANG), tests set their own. Empty until set. Kept in the process
// state: each engine starts with none. Main thread only.
#pragma once

#include <string>
#include <vector>

namespace pw::platform::core {

class SystemLocale {
 public:
  static const std::vector<std::string>& Preferred();
  static void SetPreferred(std::vector<std::string> locales);
};

}  // namespace pw::platform::core
