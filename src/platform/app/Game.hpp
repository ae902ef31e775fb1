// Starting and running the game: the data folder, the log file, the preferences, the
// engine with its first scene, and the runner's frame loop.
#pragma once

#include <filesystem>
#include <functional>

#include "platform/app/CommandLine.hpp"

namespace pw::platform::core {
class Engine;
}

namespace pw::platform::app {

struct GameSetup;
class ReplayRecorder;
struct WindowSetup;

/// Exit statuses of paperwing.
constexpr int EXIT_OK = 0;
constexpr int EXIT_FAILURE_AT_RUN_TIME = 1;
constexpr int EXIT_BAD_USAGE_OR_CONTENT = 2;

/// Seconds of the steady clock since the program was launched (since its static
/// initialisation, a moment after the loader has started it).
double SecondsSinceLaunch();

/// The content folder: --content, else the one installed beside the program, else the
/// one in the source tree it was built from.
std::filesystem::path ResolveContentDir(const Options& options);
/// The player's data folder: --data-dir, else the platform's per-user folder.
std::filesystem::path ResolveDataDir(const Options& options);

/// Runs the game as the options say: registers what the game registers, makes the
/// platform services, the game's systems and the window, loads the first scene and plays;
/// returns the exit status.
int RunGame(const Options& options, const GameSetup& game);

/// The window the options ask for: --size (else 1280x720), --fullscreen, and where
/// screenshots and controller mappings are.
WindowSetup WindowSetupFor(const Options& options, const std::filesystem::path& dataDir,
                           const std::filesystem::path& contentDir);

/// The headless runner's frame loop: advances a virtual clock by the frame time each
/// frame, never sleeps, and stops at --frames, --seconds or when the game quits.
/// onFrame runs after each frame (tests).
/// With a recorder, each frame goes into its replay.
void RunHeadless(core::Engine& engine, const Options& options,
                 const std::function<void()>& onFrame = {}, ReplayRecorder* recorder = nullptr);

}  // namespace pw::platform::app
