/*
 * Builds a path from a label and the local time, counting up from 2 until the name is free; it
 * creates nothing, so a name stays free until the caller writes the file.
 */
#include "platform/app/StampedPath.hpp"

namespace pw::platform::app {

std::filesystem::path NewStampedPath(const std::filesystem::path& folder, const std::string& label,
                                     const std::string& extension, std::time_t now) {
  std::tm local{};
  localtime_r(&now, &local);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
  const std::string stem = label + "-" + stamp;
  std::filesystem::path path = folder / (stem + extension);
  std::error_code ec;
  for (int n = 2; std::filesystem::exists(path, ec); ++n) {
    path = folder / (stem + "-" + std::to_string(n) + extension);
  }
  return path;
}

}  // namespace pw::platform::app
