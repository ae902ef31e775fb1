// A fresh temporary folder for each preferences test, removed afterwards, and the small file
// helpers the tests share.
#pragma once

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include <gtest/gtest.h>

namespace pw::platform::prefs::test {

// Gives a test its own folder under the system's temporary directory and deletes it with all its
// contents when the object goes away. The free functions below work on plain paths, so they
// combine with Path() and File() to prepare or inspect what a store reads and writes.
class TestFolder {
 public:
  TestFolder() {
    std::string name = (std::filesystem::temp_directory_path() / "pw-prefs-XXXXXX").string();
    // mkdtemp replaces the six X characters in place, so it needs the string's own writable
    // buffer. ADD_FAILURE is used because GoogleTest's fatal checks return from the function,
    // which a constructor does not allow.
    if (::mkdtemp(name.data()) == nullptr) ADD_FAILURE() << "cannot create a folder for the test";
    _path = name;
  }
  ~TestFolder() {
    // The error_code overloads report problems without throwing, which matters in a destructor.
    std::error_code ec;
    // Tests may leave parts read-only; make everything removable again.
    for (auto it = std::filesystem::recursive_directory_iterator(_path, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
      // Deleting an entry needs write permission on its folder, not on the entry, so only
      // directories are changed. This happens before the iterator steps into them.
      if (it->is_directory(ec)) {
        std::filesystem::permissions(it->path(), std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, ec);
      }
    }
    // The iterator visits only what is inside _path, so the folder itself is handled separately.
    std::filesystem::permissions(_path, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, ec);
    std::filesystem::remove_all(_path, ec);
  }
  // A copy would delete the same folder a second time, possibly while the other object still uses
  // it.
  TestFolder(const TestFolder&) = delete;
  TestFolder& operator=(const TestFolder&) = delete;

  const std::filesystem::path& Path() const { return _path; }
  std::filesystem::path File() const { return _path / "prefs.json"; }

 private:
  std::filesystem::path _path;
};

// A file that cannot be opened reads as an empty string.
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
  // Directory iteration has no fixed order, so sorting lets tests compare whole lists.
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace pw::platform::prefs::test
