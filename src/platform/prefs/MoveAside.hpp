// Keeps a preferences file the game cannot use by renaming it next to itself, so the
// player's data survives for a later version or for a person to repair.
#pragma once

#include <filesystem>
#include <string>

#include "platform/core/Result.hpp"

namespace pw::platform::prefs {

/// Renames `file` to "<name>.corrupt-YYYYMMDD-HHMMSS" in local time, or to the same name
/// with "-2", "-3", ... appended when that is taken. Never replaces an existing file.
/// Returns the new path, or the error line.
core::Result<std::filesystem::path> MoveAside(const std::filesystem::path& file);

}  // namespace pw::platform::prefs
