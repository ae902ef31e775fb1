// Replacing a file so that a crash or power cut at any moment leaves either the complete old
// or the complete new contents: write a temporary next to it, flush, rename over, flush the folder.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "platform/core/Result.hpp"

namespace pw::platform::prefs {

/// "<file>.tmp-<pid of this process>", in the same folder so the rename cannot cross devices.
std::filesystem::path TemporaryPathFor(const std::filesystem::path& file);

enum class WriteStatus {
  Written,
  Failed,        // the old file is untouched and the temporary is gone
  NotConfirmed,  // the new file is in place, but the folder could not be flushed to disk
};

struct WriteResult {
  WriteStatus status = WriteStatus::Written;
  std::string error;  // one line, when not Written
};

/// The folder must exist.
WriteResult WriteFileAtomically(const std::filesystem::path& file, std::string_view contents);

/// Flushes the folder's entries (creations, renames) to disk. File systems that cannot do
/// this for folders count as success.
core::Result<void> SyncFolder(const std::filesystem::path& folder);

/// Deletes temporaries of `file` left by processes that died while saving, and any of this
/// process (a crashed run may have had the same pid). Temporaries of live processes stay.
void RemoveStaleTemporaries(const std::filesystem::path& file);

}  // namespace pw::platform::prefs
