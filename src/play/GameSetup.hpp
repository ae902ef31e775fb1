// The game as the runner sees it: what it registers at start-up and the systems of a run
// (platform/app/GameSetup.hpp):
//   players    the pause shortcut in a window (Escape, Start); the autopilot with
//              --autopilot;
//   observers  the trace lines with --trace and --events.
#pragma once

#include "platform/app/GameSetup.hpp"

namespace pw::play {

platform::app::GameSetup Paperwing();

/// The systems one run of the game adds, as the options ask.
platform::app::GameSystems GameSystemsFor(const platform::app::GameRun& run);

}  // namespace pw::play
