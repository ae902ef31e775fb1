// Textures: the names of every texture the game has, read from textures/textures.json
// under the content folder. Each entry is a file under content/textures or a generator
// the renderer runs (with the entry's own parameters):
//   {"textures": [{"name": "white", "generator": "solid", "color": [1, 1, 1, 1]},
//                 {"name": "logo", "file": "logo.png"}]}
// The list follows the running engine's content folder: it is read on the first look-up
// and again when the engine's content folder changes. A bad list logs one line and
// leaves no textures, so scenes naming any texture are refused. Main thread only.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/Result.hpp"

namespace pw::platform::render {

struct TextureDesc {
  std::string name;
  /// Relative to content/textures; empty for a generated texture.
  std::string file;
  /// The renderer's generator ("solid", "propeller", ...); empty for a file.
  std::string generator;
  /// The whole entry, for the generator's own parameters.
  nlohmann::json params;
};

class Textures {
 public:
  /// The list's place under the content folder.
  static constexpr const char* LIST_FILE = "textures/textures.json";
  /// The largest generated texture, pixels a side ("size"); a list asking for more, or
  /// for a number beyond a float anywhere, is refused.
  static constexpr int MAX_SIZE = 2048;
  /// The largest image file, pixels a side.
  static constexpr int MAX_FILE_SIDE = 8192;

  /// Replaces the list with the one in this content folder; the error line when the
  /// file is missing or bad, and then no texture is known. A look-up reads the running
  /// engine's list once and logs that line.
  static core::Result<void> Load(const std::filesystem::path& contentDir);
  /// The texture of this name, or nullptr. Valid until the list is read again.
  static const TextureDesc* Find(std::string_view name);
  static const std::vector<TextureDesc>& All();
  /// Forgets the list (it is read again on the next look-up).
  static void Clear();
};

}  // namespace pw::platform::render
