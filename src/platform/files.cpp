/*
 * Wraps POSIX file calls, turning each failure into a Status or Result that carries a Spanish
 * message naming the path, together with errno. write_file fills a staging file in the same
 * folder, forces it to disk and renames it over the target, so the target holds either its old or
 * its new content. native_path turns stored backslashes into slashes.
 */
#include "platform/files.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/files_descriptor.h"

namespace platform {
namespace {

std::string quoted(const std::string& path) { return "\"" + path + "\""; }

// Permissions a new file gets from the process's umask (read and restored at once).
mode_t default_file_mode() {
  // umask can only be read by setting it, so it is set to 0 and restored at once. With mask 022, a
  // new file gets 0644.
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

Status write_whole(int fd, std::string_view content, const std::string& what) {
  if (auto written = write_all(fd, content, what); !written) return written;
  // fsync runs before the caller renames, so the content is on disk before the name points at it.
  if (::fsync(fd) != 0) return errno_failure(what, errno);
  return {};
}

}  // namespace

Result<std::string> read_file(const std::string& path) {
  const std::string what = "No se puede leer el archivo " + quoted(path);
  FileDescriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
  if (!fd.is_open()) return errno_failure(what, errno);
  struct stat info {};
  // Opening a folder read-only succeeds, so folders are caught here instead. If fstat itself
  // fails, the read goes ahead.
  if (::fstat(fd.get(), &info) == 0 && S_ISDIR(info.st_mode))
    return Status::failure(what + std::string(": es una carpeta"));
  return read_all(fd.get(), what);
}

Status write_file(const std::string& path, std::string_view content) {
  const std::string what = "No se puede escribir el archivo " + quoted(path);
  struct stat info {};
  const bool existed = ::stat(path.c_str(), &info) == 0;
  if (existed && S_ISDIR(info.st_mode)) return Status::failure(what + std::string(": es una carpeta"));
  // An existing file keeps its permission bits, including setuid, setgid and sticky. mkostemp
  // creates the file with 0600, hence the fchmod below.
  const mode_t mode = existed ? (info.st_mode & 07777) : default_file_mode();

  // mkostemp replaces the six X characters with a unique suffix. The staging file sits beside the
  // target, so the rename stays on one file system.
  std::string staging = path + ".XXXXXX";
  FileDescriptor fd(::mkostemp(staging.data(), O_CLOEXEC));
  if (!fd.is_open()) return errno_failure(what, errno);
  Status status = ::fchmod(fd.get(), mode) == 0 ? write_whole(fd.get(), content, what) : errno_failure(what, errno);
  if (status) status = fd.close(what);
  if (status && ::rename(staging.c_str(), path.c_str()) != 0) status = errno_failure(what, errno);
  // Any failure removes the staging file and leaves the target untouched.
  if (!status) ::unlink(staging.c_str());
  return status;
}

bool exists(const std::string& path) {
  struct stat info {};
  return ::lstat(path.c_str(), &info) == 0;
}

bool is_folder(const std::string& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

Status rename_file(const std::string& from, const std::string& to) {
  const std::string what = "No se puede renombrar " + quoted(from) + " como " + quoted(to);
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return {};
  // RENAME_NOREPLACE fails with EEXIST when the target exists. EINVAL or ENOSYS means the flag or
  // the call is unsupported, and the code then falls back to the check below.
  if (errno != EINVAL && errno != ENOSYS) return errno_failure(what, errno);
  // File systems without the no-replace flag: check, then rename (a narrow window, but the
  // program never races itself for these names).
  if (exists(to)) return errno_failure(what, EEXIST);
  if (::rename(from.c_str(), to.c_str()) != 0) return errno_failure(what, errno);
  return {};
}

Status erase_file(const std::string& path) {
  if (::unlink(path.c_str()) != 0) return errno_failure("No se puede borrar el archivo " + quoted(path), errno);
  return {};
}

Status sync_folder(const std::string& path) {
  const std::string what = "No se puede asegurar la carpeta " + quoted(path);
  FileDescriptor fd(::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (!fd.is_open() || ::fsync(fd.get()) != 0) return errno_failure(what, errno);
  return {};
}

Result<std::string> current_folder() {
  std::string buffer(PATH_MAX, '\0');
  if (::getcwd(buffer.data(), buffer.size()) == nullptr)
    return errno_failure("No se puede leer la carpeta de trabajo", errno);
  buffer.resize(buffer.find('\0'));
  return buffer;
}

Status make_folder(const std::string& path) {
  if (::mkdir(path.c_str(), 0777) == 0) return {};
  const int error = errno;
  // A file of that name that is not a folder still fails, with EEXIST.
  if (error == EEXIST && is_folder(path)) return {};
  return errno_failure("No se puede crear la carpeta " + quoted(path), error);
}

std::string native_path(std::string_view stored) {
  std::string path(stored);
  for (char& c : path)
    if (c == '\\') c = '/';
  return path;
}

std::string path_in_folder(std::string_view folder, std::string_view name) {
  std::string path = native_path(folder);
  while (path.size() > 1 && path.back() == '/' && path[path.size() - 2] == '/') path.pop_back();
  if (!path.empty() && path.back() != '/') path += '/';
  while (!name.empty() && (name.front() == '/' || name.front() == '\\')) name.remove_prefix(1);
  return path + native_path(name);
}

}  // namespace platform
