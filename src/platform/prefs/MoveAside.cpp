// Moving an unusable preferences file aside without ever replacing another file.
#include "platform/prefs/MoveAside.hpp"

#include <cerrno>
#include <cstdio>
#include <ctime>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/prefs/AtomicWrite.hpp"

namespace pw::platform::prefs {
namespace {

constexpr int MAX_ATTEMPTS = 1000;

std::string LocalTimestamp() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  ::localtime_r(&now, &local);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
  return text;
}

/// 0 when renamed, EEXIST when `to` is taken, otherwise the errno of the failure.
int RenameWithoutReplacing(const std::filesystem::path& from, const std::filesystem::path& to) {
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
  const int error = errno;
  if (error != EINVAL && error != ENOSYS && error != ENOTSUP) return error;

  // The file system cannot rename without replacing: a hard link fails when `to` exists.
  if (::link(from.c_str(), to.c_str()) == 0) {
    ::unlink(from.c_str());
    return 0;
  }
  if (errno == EEXIST) return EEXIST;

  // No hard links either (or `from` is a folder): check, then rename. Only another process
  // creating the very same timestamped name in between could be replaced.
  struct stat info {};
  if (::lstat(to.c_str(), &info) == 0) return EEXIST;
  return ::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
}

}  // namespace

core::Result<std::filesystem::path> MoveAside(const std::filesystem::path& file) {
  const std::string base = file.filename().string() + ".corrupt-" + LocalTimestamp();
  for (int attempt = 1; attempt <= MAX_ATTEMPTS; ++attempt) {
    const std::string name = attempt == 1 ? base : base + "-" + std::to_string(attempt);
    const std::filesystem::path target = file.parent_path() / name;
    const int result = RenameWithoutReplacing(file, target);
    if (result == 0) {
      // The rename itself worked; flushing it is a bonus.
      static_cast<void>(SyncFolder(file.parent_path()));
      return target;
    }
    if (result != EEXIST) return core::Fail(std::generic_category().message(result));
  }
  return core::Fail("every name up to " + base + "-" + std::to_string(MAX_ATTEMPTS) + " is taken");
}

}  // namespace pw::platform::prefs
