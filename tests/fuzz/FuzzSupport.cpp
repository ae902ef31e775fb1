// What every fuzz target shares: the registered game, the watched log, scratch folders.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <system_error>

#include "FuzzTargets.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/OneLine.hpp"
#include "platform/core/TypeRegistry.hpp"
#include "platform/render/MeshLibrary.hpp"
#include "play/GameTypes.hpp"

namespace pw::fuzz {

namespace {

/// A folder of the process's own under the temporary folder, removed at exit.
struct Scratch {
  std::filesystem::path path =
      std::filesystem::temp_directory_path() / ("paperwing-fuzz-" + std::to_string(::getpid()));
  Scratch() { std::filesystem::create_directories(path); }
  ~Scratch() {
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
  }
};

const std::filesystem::path& ScratchRoot() {
  static const Scratch scratch;
  return scratch.path;
}

/// Whether the text is valid UTF-8 without line breaks or other control characters.
bool IsOneLine(std::string_view line) {
  for (std::size_t i = 0; i < line.size();) {
    const std::size_t length = platform::core::Utf8SequenceLength(line, i);
    if (length == 0) return false;
    const auto byte = static_cast<unsigned char>(line[i]);
    if (length == 1 && (byte < 0x20U || byte == 0x7FU)) return false;
    const std::string_view sequence = line.substr(i, length);
    if (length == 2 && byte == 0xC2U && static_cast<unsigned char>(line[i + 1]) < 0xA0U)
      return false;  // C1 controls, U+0085 among them
    if (sequence == "\xE2\x80\xA8" || sequence == "\xE2\x80\xA9") return false;
    i += length;
  }
  return true;
}

/// Every line the game logs is one line of valid UTF-8, whatever the input held.
void CheckLine(platform::core::LogLevel, std::string_view line) {
  if (IsOneLine(line)) return;
  std::fprintf(stderr, "fuzz: a log line that is not one line of valid UTF-8 (%zu bytes)\n",
               line.size());
  std::abort();
}

}  // namespace

void SetUp() {
  static const bool done = [] {
    play::RegisterGameTypes(platform::core::TypeRegistry::Instance());
    play::RegisterGameMeshes(platform::render::MeshLibrary::Instance());
    platform::core::Log::SetConsoleEnabled(false);
    platform::core::Log::AddSink(&CheckLine);
    return true;
  }();
  (void)done;
}

std::filesystem::path GameContent() {
  return PW_FUZZ_CONTENT_DIR;
}

const std::filesystem::path& ScratchContent() {
  static const std::filesystem::path content = [] {
    std::filesystem::path path = ScratchRoot() / "content";
    std::filesystem::copy(GameContent(), path, std::filesystem::copy_options::recursive);
    return path;
  }();
  return content;
}

void WriteFile(const std::filesystem::path& path, std::string_view bytes) {
  std::filesystem::create_directories(path.parent_path());
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::filesystem::path FreshDataFolder() {
  std::filesystem::path path = ScratchRoot() / "data";
  std::error_code ec;
  std::filesystem::remove_all(path, ec);
  std::filesystem::create_directories(path);
  return path;
}

}  // namespace pw::fuzz
