// The scenes the game is built with, in build order: index 0 is the first scene the
// game loads. Read from build.json in the content folder:
//   {"scenes": ["Boot", "Level1", ...]}   (each is scenes/NAME.json)
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Result.hpp"

namespace pw::platform::core {

class BuildList {
 public:
  /// Reads content/build.json; the error line when it is bad, and the list stays.
  Result<void> Load(const std::filesystem::path& contentDir);
  void SetScenes(std::vector<std::string> names) { _names = std::move(names); }

  int Count() const { return static_cast<int>(_names.size()); }
  /// -1 when the scene is not in the build.
  int IndexOf(std::string_view name) const;
  /// Empty for an index out of range.
  std::string NameAt(int index) const;
  /// The scene's file, relative to the content folder.
  static std::filesystem::path FileOf(std::string_view name);

 private:
  std::vector<std::string> _names;
};

}  // namespace pw::platform::core
