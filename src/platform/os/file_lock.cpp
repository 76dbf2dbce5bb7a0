#include "platform/os/file_lock.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/os/files.h"

namespace platform {
namespace {

// Whether `path` still names the file open on `fd` (a releasing holder erases it).
bool names_open_file(const std::string& path, int fd) {
  struct stat named {}, open {};
  return ::stat(path.c_str(), &named) == 0 && ::fstat(fd, &open) == 0 && named.st_dev == open.st_dev &&
         named.st_ino == open.st_ino;
}

}  // namespace

Result<std::optional<FileLock>> FileLock::try_acquire(const std::string& path) {
  const std::string what = "No se puede bloquear el archivo \"" + path + "\"";
  const std::string disk = disk_path(path);
  for (;;) {
    FileDescriptor fd(::open(disk.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666));
    if (!fd.is_open()) return errno_failure(what, errno);
    if (::flock(fd.get(), LOCK_EX | LOCK_NB) != 0) {
      if (errno == EWOULDBLOCK) return std::optional<FileLock>();
      return errno_failure(what, errno);
    }
    if (names_open_file(disk, fd.get())) return std::optional<FileLock>(FileLock(disk, std::move(fd)));
  }
}

FileLock::~FileLock() {
  // Erased while still locked, so that nobody can lock this file once the name is free.
  if (fd_.is_open() && names_open_file(path_, fd_.get())) ::unlink(path_.c_str());
}

}  // namespace platform
