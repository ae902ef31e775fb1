// Crash-safe file replacement on POSIX: temporary, fsync, rename, fsync of the folder.
#include "platform/prefs/AtomicWrite.hpp"

#include <cerrno>
#include <charconv>
#include <climits>
#include <cstdio>
#include <system_error>

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

namespace pw::platform::prefs {
namespace {

std::string ErrnoText(int error) {
  return std::generic_category().message(error);
}

std::string Quoted(const std::filesystem::path& path) {
  return "\"" + path.string() + "\"";
}

// A bare file name has an empty parent path, which cannot be opened as a folder, so the current
// directory stands in for it.
std::filesystem::path FolderOf(const std::filesystem::path& file) {
  return file.has_parent_path() ? file.parent_path() : std::filesystem::path(".");
}

// The error text is already built when this runs, so unlink changing errno cannot alter the
// message.
WriteResult Failure(const std::filesystem::path& temporary, std::string error) {
  ::unlink(temporary.c_str());
  return {WriteStatus::Failed, std::move(error)};
}

bool WriteAll(int fd, std::string_view contents) {
  // write may accept fewer bytes than offered. If 4096 of 10000 are taken, the next round offers
  // the remaining 5904.
  while (!contents.empty()) {
    const ssize_t written = ::write(fd, contents.data(), contents.size());
    if (written < 0) {
      // A signal arrived before anything was written, so the same bytes are offered again.
      if (errno == EINTR) continue;
      return false;
    }
    contents.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

/// The pid in "<file>.tmp-<pid>", or 0 when the name is something else.
pid_t TemporaryOwner(std::string_view name, std::string_view prefix) {
  // Requiring more than the prefix guarantees at least one character in digits, which
  // digits.front() below relies on.
  if (name.size() <= prefix.size() || name.substr(0, prefix.size()) != prefix) return 0;
  const std::string_view digits = name.substr(prefix.size());
  long long pid = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), pid);
  if (error != std::errc() || end != digits.data() + digits.size()) return 0;
  // Zero and negative numbers must not get through, because kill treats them as process groups.
  // Names such as "012" are refused too, as std::to_string never writes a leading zero.
  if (pid <= 0 || pid > INT_MAX || digits.front() == '0') return 0;
  return static_cast<pid_t>(pid);
}

}  // namespace

// The name is the same for each save by one process, so a later write truncates whatever an
// earlier one left behind.
std::filesystem::path TemporaryPathFor(const std::filesystem::path& file) {
  std::filesystem::path temporary = file;
  temporary += ".tmp-" + std::to_string(::getpid());
  return temporary;
}

WriteResult WriteFileAtomically(const std::filesystem::path& file, std::string_view contents) {
  const std::filesystem::path temporary = TemporaryPathFor(file);
  const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (fd < 0)
    return {WriteStatus::Failed, "cannot create " + Quoted(temporary) + ": " + ErrnoText(errno)};
  if (!WriteAll(fd, contents)) {
    // Saved first because close may overwrite errno.
    const int error = errno;
    ::close(fd);
    return Failure(temporary, "cannot write " + Quoted(temporary) + ": " + ErrnoText(error));
  }
  // The data must be on disk before the rename. Otherwise a power cut could keep the new name but
  // lose the contents behind it.
  if (::fsync(fd) != 0) {
    const int error = errno;
    ::close(fd);
    return Failure(temporary, "cannot flush " + Quoted(temporary) + ": " + ErrnoText(error));
  }
  // close can still report a delayed write error, and at this point the old file has not been
  // touched.
  if (::close(fd) != 0) {
    return Failure(temporary, "cannot close " + Quoted(temporary) + ": " + ErrnoText(errno));
  }
  if (std::rename(temporary.c_str(), file.c_str()) != 0) {
    return Failure(temporary, "cannot rename " + Quoted(temporary) + " over " + Quoted(file) +
                                  ": " + ErrnoText(errno));
  }
  // The temporary has already become the real file, so there is nothing to unlink and the outcome
  // is not Failed.
  if (core::Result<void> synced = SyncFolder(FolderOf(file)); !synced.ok())
    return {WriteStatus::NotConfirmed, synced.Error()};
  return {};
}

core::Result<void> SyncFolder(const std::filesystem::path& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0)
    return core::Fail("cannot open the folder " + Quoted(folder) + ": " + ErrnoText(errno));
  core::Result<void> synced = core::Ok();
  if (::fsync(fd) != 0 && errno != EINVAL && errno != ENOTSUP && errno != EROFS)
    synced = core::Fail("cannot flush the folder " + Quoted(folder) + ": " + ErrnoText(errno));
  ::close(fd);
  return synced;
}

void RemoveStaleTemporaries(const std::filesystem::path& file) {
  const std::string prefix = file.filename().string() + ".tmp-";
  std::error_code ec;
  const std::filesystem::directory_iterator end;
  // The error_code forms keep this quiet: a folder that is missing or unreadable simply ends the
  // loop.
  for (std::filesystem::directory_iterator it(FolderOf(file), ec); !ec && it != end;
       it.increment(ec)) {
    const pid_t owner = TemporaryOwner(it->path().filename().native(), prefix);
    if (owner == 0) continue;
    // Signal 0 only asks whether the process exists. Any error but ESRCH, such as EPERM for
    // another user's process, counts as alive. This process's own pid counts as dead, so the
    // function must not run while this process is writing the same file.
    const bool dead = owner == ::getpid() || (::kill(owner, 0) != 0 && errno == ESRCH);
    std::error_code statusError;
    // symlink_status does not follow links, so a link or folder that happens to have a matching
    // name is left alone.
    const bool plainFile =
        it->symlink_status(statusError).type() == std::filesystem::file_type::regular;
    if (dead && plainFile) ::unlink(it->path().c_str());
  }
}

}  // namespace pw::platform::prefs
