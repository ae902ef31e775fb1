// Keeps a preferences file the game cannot use by renaming it next to itself, so the
// player's data survives for a later version or for a person to repair.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace pw::platform::prefs {

/// Renames `file` to "<name>.corrupt-YYYYMMDD-HHMMSS" in local time, or to the same name
/// with "-2", "-3", ... appended when that is taken. Never replaces an existing file.
/// Returns the new path, or nothing with `error` set.
std::optional<std::filesystem::path> MoveAside(const std::filesystem::path& file,
                                               std::string& error);

}  // namespace pw::platform::prefs
