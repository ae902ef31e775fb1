// The preferences tests' file helpers: where a test's preferences file is in its
// temporary folder, and byte-exact reads and writes.
#pragma once

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "support/TempFolder.hpp"

namespace pw::platform::prefs::test {

using pw::test::TempFolder;

/// The preferences file the tests' stores use, in the test's folder.
inline std::filesystem::path PrefsFile(const TempFolder& folder) {
  return folder.Path() / "prefs.json";
}

inline std::string ReadBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void WriteBytes(const std::filesystem::path& path, std::string_view bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

/// Names in the folder starting with the prefix, sorted.
inline std::vector<std::string> NamesStartingWith(const std::filesystem::path& folder,
                                                  std::string_view prefix) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    std::string name = entry.path().filename().string();
    if (name.starts_with(prefix)) names.push_back(std::move(name));
  }
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace pw::platform::prefs::test
