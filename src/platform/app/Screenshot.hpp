// Saving the frame on the screen as a PNG: the F12 key, --screenshot, and the tests.
// The frame is read from the default framebuffer after it is drawn and before the swap.
// Main thread, with the window's GL context current.
#pragma once

#include <ctime>
#include <filesystem>
#include <string>

#include "platform/core/Result.hpp"

namespace pw::platform::app {

/// Writes the default framebuffer's width x height pixels to file as an RGB PNG, making
/// its folder when needed; the error line names the file and what went wrong.
core::Result<void> SaveFramePng(const std::filesystem::path& file, int width, int height);

/// Where the F12 key's screenshot goes: DATA/screenshots/paperwing-YYYYMMDD-HHMMSS.png
/// in local time, with "-2", "-3"... added for a second one in the same second.
std::filesystem::path NewScreenshotPath(const std::filesystem::path& dataDir, std::time_t now);

}  // namespace pw::platform::app
