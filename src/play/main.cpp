// paperwing: the game's program.
#include <string>
#include <vector>

#include "platform/app/CommandLine.hpp"
#include "platform/app/Game.hpp"
#include "platform/core/Log.hpp"
#include "play/GameSetup.hpp"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  const auto parsed = pw::platform::app::ParseCommandLine(args);
  // The parsed options may be read only once this check has passed; a bad command line ends here,
  // before the game's setup is built.
  if (!parsed.ok()) {
    pw::platform::core::Log::Error(parsed.Error());
    return pw::platform::app::EXIT_BAD_USAGE_OR_CONTENT;
  }
  return pw::platform::app::RunGame(*parsed, pw::play::Paperwing());
}
