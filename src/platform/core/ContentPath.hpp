// Content files name other content files: a prefab by name, a texture or a clip by its
// file, a scene by its build-list name. Every such reference stays inside the content
// folder, so a downloaded level cannot make the game read anything else on the disk.
#pragma once

#include <filesystem>
#include <string_view>

#include "platform/core/Result.hpp"

namespace pw::platform::core {

/// The file a content file names, relative to `from` (a folder of the content folder
/// `contentDir`, or the content folder itself). The error says what is wrong when the
/// name is empty, absolute, climbs out of the content folder with "..", or leads out of
/// it through a symbolic link.
Result<std::filesystem::path> ContentFile(const std::filesystem::path& contentDir,
                                          const std::filesystem::path& from, std::string_view name);

}  // namespace pw::platform::core
