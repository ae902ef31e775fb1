// Keeping content references inside the content folder.
#include "platform/core/ContentPath.hpp"

#include <string>
#include <system_error>

namespace pw::platform::core {
namespace {

/// Whether `path` is `folder` or inside it, both already normal.
bool IsInside(const std::filesystem::path& path, const std::filesystem::path& folder) {
  // Compares whole path elements, not text: beside "/content", "/content2/a" becomes
  // "../content2/a" and is refused, though the strings share a start. The folder itself gives "."
  // and passes; an empty result means no relative path exists, such as between an absolute and a
  // relative one.
  const std::filesystem::path relative = path.lexically_relative(folder);
  return !relative.empty() && *relative.begin() != "..";
}

}  // namespace

Result<std::filesystem::path> ContentFile(const std::filesystem::path& contentDir,
                                          const std::filesystem::path& from,
                                          std::string_view name) {
  const std::string quoted = "\"" + std::string(name) + "\"";
  if (name.empty()) return Fail("an empty name");
  if (name.find('\0') != std::string_view::npos) return Fail(quoted + " holds a NUL character");
  const std::filesystem::path named(name);
  // Joining with / drops the left side when the right one is absolute, so `from` would be lost.
  if (named.is_absolute() || named.has_root_name() || named.has_root_directory())
    return Fail(quoted + " is an absolute path; content names a file inside the content folder");
  const std::filesystem::path root = contentDir.lexically_normal();
  // From content/scenes, "../textures/a.png" becomes content/textures/a.png and passes;
  // "../../a.png" ends above the root and fails.
  const std::filesystem::path file = (from / named).lexically_normal();
  if (!IsInside(file, root)) return Fail(quoted + " leads out of the content folder");
  // A link inside the content folder may still point elsewhere.
  std::error_code ec;
  const std::filesystem::path realRoot = std::filesystem::weakly_canonical(root, ec);
  const std::filesystem::path realFile =
      ec ? std::filesystem::path() : std::filesystem::weakly_canonical(file, ec);
  if (!ec && !IsInside(realFile, realRoot))
    return Fail(quoted + " leads out of the content folder through a link");
  // The path as named, not the one with links resolved.
  return file;
}

}  // namespace pw::platform::core
