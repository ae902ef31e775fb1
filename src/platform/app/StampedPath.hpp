// Names for the files a player saves from inside the game (screenshots, replays): the
// label, the local date and time, and a number when that second already has one.
#pragma once

#include <ctime>
#include <filesystem>
#include <string>

namespace pw::platform::app {

/// FOLDER/LABEL-YYYYMMDD-HHMMSS.EXT in local time, or ...-HHMMSS-2.EXT, -3... when taken.
std::filesystem::path NewStampedPath(const std::filesystem::path& folder, const std::string& label,
                                     const std::string& extension, std::time_t now);

}  // namespace pw::platform::app
