/*
 * Carries out the file and folder routines over POSIX calls. Every path crosses disk_path on its
 * way to the system and program_path on its way back. Every failure becomes an error value built
 * from a Spanish text naming the path, plus the errno. Whole-file writes are handed to OutputFile,
 * which stages and renames, and reads go through read_all on an owned descriptor.
 */
#include "platform/os/files.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/text/codepage.h"
#include "platform/os/files_descriptor.h"
#include "platform/os/files_output.h"

namespace platform {
namespace {

std::string quoted(const std::string& path) { return "\"" + path + "\""; }

}  // namespace

std::string disk_path(std::string_view path) { return ansi_to_utf8(path); }
std::string program_path(std::string_view disk) { return utf8_to_ansi(disk); }

Result<std::string> read_file(const std::string& path) {
  const std::string what = "No se puede leer el archivo " + quoted(path);
  FileDescriptor fd(::open(disk_path(path).c_str(), O_RDONLY | O_CLOEXEC));
  if (!fd.is_open()) return errno_failure(what, errno);
  struct stat info {};
  // Opening a folder read-only succeeds, so it is caught here with its own reason instead of the
  // read's error.
  if (::fstat(fd.get(), &info) == 0 && S_ISDIR(info.st_mode))
    return Status::failure(what + std::string(": es una carpeta"));
  return read_all(fd.get(), what);
}

Status write_file(const std::string& path, std::string_view content, std::optional<unsigned> permissions) {
  auto file = OutputFile::replace(path, permissions);
  if (!file) return file.status();
  // A failed write returns before commit, and the OutputFile's destructor then removes its
  // temporary file, leaving the old content.
  if (auto written = file.value().write(content); !written) return written;
  return file.value().commit();
}

bool exists(const std::string& path) {
  struct stat info {};
  // lstat, not stat, so that a link counts even when its target is missing.
  return ::lstat(disk_path(path).c_str(), &info) == 0;
}

bool is_folder(const std::string& path) {
  struct stat info {};
  return ::stat(disk_path(path).c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

Result<unsigned> file_permissions(const std::string& path) {
  struct stat info {};
  if (::stat(disk_path(path).c_str(), &info) != 0) return errno_failure("No se encuentra el archivo " + quoted(path), errno);
  return static_cast<unsigned>(info.st_mode & 0777);
}

Result<unsigned long long> file_size(const std::string& path) {
  struct stat info {};
  if (::stat(disk_path(path).c_str(), &info) != 0) return errno_failure("No se encuentra el archivo " + quoted(path), errno);
  return static_cast<unsigned long long>(info.st_size);
}

Status rename_file(const std::string& from, const std::string& to) {
  const std::string what = "No se puede renombrar " + quoted(from) + " como " + quoted(to);
  const std::string disk_from = disk_path(from), disk_to = disk_path(to);
  if (::renameat2(AT_FDCWD, disk_from.c_str(), AT_FDCWD, disk_to.c_str(), RENAME_NOREPLACE) == 0) return {};
  // EINVAL or ENOSYS are taken to mean the no-replace rename is unsupported here; any other error,
  // EEXIST included, is final.
  if (errno != EINVAL && errno != ENOSYS) return errno_failure(what, errno);
  // File systems without the no-replace flag: check, then rename (a narrow window, but the
  // program never races itself for these names).
  if (exists(to)) return errno_failure(what, EEXIST);
  if (::rename(disk_from.c_str(), disk_to.c_str()) != 0) return errno_failure(what, errno);
  return {};
}

Status erase_file(const std::string& path) {
  if (::unlink(disk_path(path).c_str()) != 0) return errno_failure("No se puede borrar el archivo " + quoted(path), errno);
  return {};
}

Status sync_folder(const std::string& path) {
  const std::string what = "No se puede asegurar la carpeta " + quoted(path);
  FileDescriptor fd(::open(disk_path(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (!fd.is_open() || ::fsync(fd.get()) != 0) return errno_failure(what, errno);
  return {};
}

Result<std::string> current_folder() {
  std::string buffer(PATH_MAX, '\0');
  if (::getcwd(buffer.data(), buffer.size()) == nullptr)
    return errno_failure("No se puede leer la carpeta de trabajo", errno);
  // getcwd leaves a zero-terminated string in the PATH_MAX buffer, and cutting at the first zero
  // gives its length.
  buffer.resize(buffer.find('\0'));
  return program_path(buffer);
}

Status make_folder(const std::string& path) {
  if (::mkdir(disk_path(path).c_str(), 0777) == 0) return {};
  const int error = errno;
  // EEXIST alone is not enough: a file of that name is still a failure.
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
  // An empty folder adds no separator, so the name stays relative.
  if (!path.empty() && path.back() != '/') path += '/';
  while (!name.empty() && (name.front() == '/' || name.front() == '\\')) name.remove_prefix(1);
  return path + native_path(name);
}

std::string absolute_path(const std::string& path) {
  // Only text is handled here: the separator and the dots are the same bytes in both pages.
  std::filesystem::path given(path);
  if (given.is_relative()) {
    auto folder = current_folder();
    if (!folder) return path;
    given = std::filesystem::path(folder.value()) / given;
  }
  // lexically_normal resolves "." and ".." in the text only, without looking at the disk:
  // "/a/b/../c" becomes "/a/c".
  return given.lexically_normal().string();
}

}  // namespace platform
