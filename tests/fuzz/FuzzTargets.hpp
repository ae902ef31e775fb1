// The fuzz targets: each takes one input (a file's bytes, or a command line) and hands it
// to a part of the game that reads what players and modders give it. A target returns 0;
// a crash, a sanitizer report, a hang or a log line that is not one line of valid UTF-8
// is a finding. libFuzzer runs one target per program (the fuzz preset, scripts/fuzz);
// the normal builds replay every target's corpus under tests/fuzz/corpus as a test.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace pw::fuzz {

using Target = int (*)(const std::uint8_t* data, std::size_t size);

int FuzzScene(const std::uint8_t* data, std::size_t size);
int FuzzSceneFrames(const std::uint8_t* data, std::size_t size);
int FuzzBuildList(const std::uint8_t* data, std::size_t size);
int FuzzBindings(const std::uint8_t* data, std::size_t size);
int FuzzClips(const std::uint8_t* data, std::size_t size);
int FuzzTextures(const std::uint8_t* data, std::size_t size);
int FuzzPrefs(const std::uint8_t* data, std::size_t size);
int FuzzScript(const std::uint8_t* data, std::size_t size);
int FuzzCommandLine(const std::uint8_t* data, std::size_t size);
int FuzzReplay(const std::uint8_t* data, std::size_t size);

struct NamedTarget {
  const char* name;  // the corpus folder's name, tests/fuzz/corpus/NAME
  Target run;
};
inline constexpr NamedTarget TARGETS[] = {
    {"scene", &FuzzScene},
    {"scene_frames", &FuzzSceneFrames},
    {"build_list", &FuzzBuildList},
    {"bindings", &FuzzBindings},
    {"clips", &FuzzClips},
    {"textures", &FuzzTextures},
    {"prefs", &FuzzPrefs},
    {"script", &FuzzScript},
    {"command_line", &FuzzCommandLine},
    {"replay", &FuzzReplay},
};

/// Once per process: registers the game's types and meshes, quiets the console and
/// watches every log line (a line break or broken UTF-8 in one aborts, as a finding).
void SetUp();

/// A scratch copy of the game's content (its prefabs, lists and build list), made once;
/// targets write the file under test into it and put back what they change.
const std::filesystem::path& ScratchContent();
/// The game's own content folder, for putting files back.
std::filesystem::path GameContent();
/// Writes bytes to a file, making its folder.
void WriteFile(const std::filesystem::path& path, std::string_view bytes);
/// A scratch folder of the target's own for data files (preferences), emptied each time.
std::filesystem::path FreshDataFolder();

inline std::string_view Text(const std::uint8_t* data, std::size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

}  // namespace pw::fuzz
