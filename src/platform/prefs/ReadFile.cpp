// Whole-file reads on POSIX descriptors, so that errno says exactly what went wrong.
#include "platform/prefs/ReadFile.hpp"

#include <cerrno>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace pw::platform::prefs {
namespace {

FileContents Failed(std::string error) {
  return {ReadStatus::Failed, {}, std::move(error)};
}

std::string ErrnoText(int error) {
  return std::generic_category().message(error);
}

}  // namespace

FileContents ReadWholeFile(const std::filesystem::path& path) {
  // O_NONBLOCK keeps open() from waiting for a writer when the path is a named pipe.
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) {
    const int error = errno;
    if (error == ENOENT || error == ENOTDIR) return {};
    return Failed(ErrnoText(error));
  }
  FileContents contents;
  struct stat info {};
  if (::fstat(fd, &info) != 0) {
    contents = Failed(ErrnoText(errno));
  } else if (S_ISDIR(info.st_mode)) {
    contents = Failed("it is a folder, not a file");
  } else if (!S_ISREG(info.st_mode)) {
    contents = Failed("it is not a regular file");
  } else {
    contents.status = ReadStatus::Ok;
    char buffer[16384];
    for (;;) {
      const ssize_t got = ::read(fd, buffer, sizeof buffer);
      if (got > 0) {
        contents.bytes.append(buffer, static_cast<std::size_t>(got));
      } else if (got == 0) {
        break;
      } else if (errno != EINTR) {
        contents = Failed(ErrnoText(errno));
        break;
      }
    }
  }
  ::close(fd);
  return contents;
}

}  // namespace pw::platform::prefs
