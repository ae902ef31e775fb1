// Reads a whole file, telling "there is no file" apart from "there is one but it cannot be read".
#pragma once

#include <filesystem>
#include <string>

namespace pw::platform::prefs {

enum class ReadStatus { Ok, Missing, Failed };

struct FileContents {
  ReadStatus status = ReadStatus::Missing;
  std::string bytes;  // when Ok
  std::string error;  // when Failed: why, e.g. "Permission denied" or "it is a folder"
};

/// Never blocks on named pipes or devices: anything but a regular file fails.
FileContents ReadWholeFile(const std::filesystem::path& path);

}  // namespace pw::platform::prefs
