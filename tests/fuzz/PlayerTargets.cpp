// Fuzz targets for what lives on the player's side: the preferences file and store, play
// scripts, the command line and replay files.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "FuzzTargets.hpp"
#include "platform/app/CommandLine.hpp"
#include "platform/app/Replay.hpp"
#include "platform/app/ScriptFile.hpp"
#include "platform/core/Log.hpp"
#include "platform/input/DeviceInput.hpp"
#include "platform/prefs/PreferencesFile.hpp"
#include "platform/prefs/PreferencesStore.hpp"
#include "platform/render/Screen.hpp"
#include "platform/ui/Canvas.hpp"

namespace pw::fuzz {

using platform::core::Log;

int FuzzPrefs(const std::uint8_t* data, std::size_t size) {
  (void)platform::prefs::ParsePreferences(Text(data, size));
  // Whatever the file held, a value saved afterwards is there for the next start.
  const std::filesystem::path folder = FreshDataFolder();
  WriteFile(folder / platform::prefs::PreferencesStore::FILE_NAME, Text(data, size));
  {
    platform::prefs::PreferencesStore store(folder);
    store.SetInt("Sphere", 7);
    store.SetString("Language", "ko");
    if (!store.Save()) return 0;
  }
  platform::prefs::PreferencesStore reread(folder);
  if (reread.GetInt("Sphere") != 7 || reread.GetString("Language") != "ko") {
    std::fprintf(stderr, "fuzz: a saved preference was lost\n");
    std::abort();
  }
  return 0;
}

int FuzzScript(const std::uint8_t* data, std::size_t size) {
  auto script = platform::app::ParseScript(Text(data, size), "fuzz.txt");
  if (!script.ok()) Log::Error(script.Error());
  return 0;
}

int FuzzCommandLine(const std::uint8_t* data, std::size_t size) {
  // Arguments are separated by NUL bytes, as the system hands them over.
  std::vector<std::string> args;
  std::string arg;
  for (char c : Text(data, size)) {
    if (c == '\0') {
      args.push_back(arg);
      arg.clear();
    } else {
      arg += c;
    }
  }
  if (!arg.empty()) args.push_back(arg);
  auto options = platform::app::ParseCommandLine(args);
  if (!options.ok()) Log::Error(options.Error());
  return 0;
}

namespace {

/// A replay written back out as the recorder writes it, its end line included.
std::string Rewritten(const platform::app::Replay& replay) {
  using platform::app::ReplayRecorder;
  std::unique_ptr<ReplayRecorder> recorder = ReplayRecorder::InMemory(replay.header);
  for (const platform::app::ReplayFrame& frame : replay.frames) {
    recorder->BeginFrame(frame.dt);
    for (const platform::app::ReplayInput& input : frame.inputs) recorder->Add(input);
    recorder->EndFrame();
  }
  const std::filesystem::path file = FreshDataFolder() / "copy.replay";
  if (auto saved = recorder->SaveCopy(file, replay.hash); !saved.ok()) {
    std::fprintf(stderr, "fuzz: a replay could not be written back: %s\n", saved.Error().c_str());
    std::abort();
  }
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

int FuzzReplay(const std::uint8_t* data, std::size_t size) {
  auto replay = platform::app::ParseReplay(Text(data, size), "fuzz.replay");
  if (!replay.ok()) {
    Log::Error(replay.Error());
    return 0;
  }
  // What the game read, written back, reads again to the same run: the same text a second
  // time round, and the same frames.
  const std::string once = Rewritten(*replay);
  auto again = platform::app::ParseReplay(once, "copy.replay");
  if (!again.ok() || again->frames.size() != replay->frames.size() || Rewritten(*again) != once) {
    std::fprintf(stderr, "fuzz: a replay read back differs: %s\n",
                 again.ok() ? "other frames or text" : again.Error().c_str());
    std::abort();
  }
  // Its inputs reach the devices and the screen as a replay's run gives them.
  platform::input::DeviceInput device;
  const platform::app::ReplayScreen before = platform::app::CurrentScreen();
  platform::app::ApplyScreen(replay->header.screen);
  for (const platform::app::ReplayFrame& frame : replay->frames) {
    device.BeginFrame();
    for (const platform::app::ReplayInput& input : frame.inputs) {
      if (const auto* event = std::get_if<platform::input::InputEvent>(&input)) {
        device.Apply(*event);
      } else if (const auto* screen = std::get_if<platform::app::ReplayScreen>(&input)) {
        platform::app::ApplyScreen(*screen);
      }
    }
  }
  platform::app::ApplyScreen(before);
  return 0;
}

}  // namespace pw::fuzz
