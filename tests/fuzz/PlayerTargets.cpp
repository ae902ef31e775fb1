// Fuzz targets for what lives on the player's side: the preferences file and store, play
// scripts and the command line.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "FuzzTargets.hpp"
#include "platform/app/CommandLine.hpp"
#include "platform/app/ScriptFile.hpp"
#include "platform/core/Log.hpp"
#include "platform/prefs/PreferencesFile.hpp"
#include "platform/prefs/PreferencesStore.hpp"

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

}  // namespace pw::fuzz
