#include "platform/os/files_output.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <random>
#include <sys/stat.h>
#include <unistd.h>

#include <utility>

#include "platform/os/files.h"
#include "platform/text/codepage.h"

namespace platform {

using namespace literals;
namespace {

// O_EXCL: never an existing file, and never through a link, even one to nothing.
constexpr int kCreateFlags = O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC;
// The system takes the umask off, as for any file a program creates.
constexpr mode_t kNewFileMode = 0666;
// Names a generator may offer before creating gives up.
constexpr int kNameAttempts = 1000;

std::string quoted(const std::string& path) { return "\"" + path + "\""; }
std::string cannot_write(const std::string& path) { return "No se puede escribir el archivo " + quoted(path); }
std::string cannot_create(const std::string& path) { return "No se puede crear el archivo " + quoted(path); }

bool written_in_place(mode_t mode) { return S_ISCHR(mode) || S_ISBLK(mode) || S_ISFIFO(mode); }

// 0 with the file open, or the system's error number.
int create_exclusively(const std::string& disk, mode_t mode, FileDescriptor& fd) {
  fd = FileDescriptor(::open(disk.c_str(), kCreateFlags, mode));
  return fd.is_open() ? 0 : errno;
}

// A dot and six random letters: a temporary name that nobody can guess in advance.
std::string random_suffix() {
  static constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  std::random_device random;
  std::string suffix = ".";
  for (int i = 0; i < 6; ++i) suffix += kLetters[random() % (sizeof kLetters - 1)];
  return suffix;
}

struct Staging {
  FileDescriptor fd;
  std::string disk;
};

// A temporary file beside the target, in its folder, so that renaming it over the target is one
// step of the file system. Fixed permissions are set exactly; otherwise the umask decides.
Result<Staging> create_staging(const std::string& target_disk, std::optional<mode_t> fixed, const std::string& what) {
  for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
    Staging staging{FileDescriptor(), target_disk + random_suffix()};
    const int error = create_exclusively(staging.disk, fixed.value_or(kNewFileMode), staging.fd);
    if (error == EEXIST) continue;
    if (error != 0) return errno_failure(what, error);
    if (fixed && ::fchmod(staging.fd.get(), *fixed) != 0) {
      const int chmod_error = errno;
      staging.fd.reset();
      ::unlink(staging.disk.c_str());
      return errno_failure(what, chmod_error);
    }
    return staging;
  }
  return errno_failure(what, EEXIST);
}

// What a named output writes to: the path itself, or the final target of the link it is.
struct Destination {
  std::string disk;
  bool exists = false;
  struct stat info {};
};

Result<Destination> find_destination(const std::string& path, const std::string& what) {
  Destination found{disk_path(path)};
  if (::lstat(found.disk.c_str(), &found.info) != 0) {
    if (errno == ENOENT) return found;
    return errno_failure(what, errno);
  }
  found.exists = true;
  if (!S_ISLNK(found.info.st_mode)) return found;
  if (::stat(found.disk.c_str(), &found.info) != 0) {
    if (errno == ENOENT) return Status::failure(what + ": es un enlace a un archivo que no existe");
    return errno_failure(what, errno);
  }
  char* resolved = ::realpath(found.disk.c_str(), nullptr);
  if (resolved == nullptr) return errno_failure(what, errno);
  found.disk = resolved;
  std::free(resolved);
  return found;
}

// The folder of a file, to make a rename in it durable.
void sync_folder_of(const std::string& disk) {
  const auto slash = disk.rfind('/');
  const std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : disk.substr(0, slash);
  FileDescriptor fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  // Some file systems cannot sync a folder; the rename has happened all the same.
  if (fd.is_open()) (void)::fsync(fd.get());
}

}  // namespace

OutputFile::OutputFile(FileDescriptor fd, std::string path, std::string staging_disk, std::string target_disk)
    : fd_(std::move(fd)), path_(std::move(path)), staging_disk_(std::move(staging_disk)),
      target_disk_(std::move(target_disk)) {}

OutputFile::OutputFile(OutputFile&& other) noexcept
    : fd_(std::move(other.fd_)), path_(std::move(other.path_)),
      staging_disk_(std::exchange(other.staging_disk_, {})), target_disk_(std::move(other.target_disk_)),
      failure_(std::move(other.failure_)) {}

OutputFile::~OutputFile() {
  fd_.reset();
  remove_staging();
}

Result<OutputFile> OutputFile::replace(const std::string& path, std::optional<unsigned> permissions) {
  const std::string what = cannot_write(path);
  auto found = find_destination(path, what);
  if (!found) return found.status();
  const Destination& destination = found.value();
  const mode_t mode = destination.info.st_mode;

  if (destination.exists && written_in_place(mode)) {
    FileDescriptor fd(::open(destination.disk.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC));
    if (!fd.is_open()) return errno_failure(what, errno);
    struct stat opened {};
    if (::fstat(fd.get(), &opened) != 0) return errno_failure(what, errno);
    // Swapped for something else between the look and the opening: not written into.
    if (!written_in_place(opened.st_mode)) return Status::failure(what + std::string(": cambió mientras se abría"_ansi));
    return OutputFile(std::move(fd), path, {}, {});
  }
  if (destination.exists && S_ISDIR(mode)) return Status::failure(what + ": es una carpeta");
  if (destination.exists && !S_ISREG(mode)) return Status::failure(what + ": no es un archivo ni un dispositivo");

  std::optional<mode_t> fixed;
  if (permissions) fixed = static_cast<mode_t>(*permissions & 0777);
  else if (destination.exists) fixed = mode & 0777;  // the replaced file's own
  auto staging = create_staging(destination.disk, fixed, what);
  if (!staging) return staging.status();
  return OutputFile(std::move(staging.value().fd), path, std::move(staging.value().disk), destination.disk);
}

Result<OutputFile> OutputFile::create_new(const std::string& path) {
  FileDescriptor fd;
  if (const int error = create_exclusively(disk_path(path), kNewFileMode, fd); error != 0)
    return errno_failure(cannot_create(path), error);
  return OutputFile(std::move(fd), path, {}, {});
}

Result<OutputFile> OutputFile::create_new(const std::function<std::string()>& next_name) {
  std::string path;
  for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
    path = next_name();
    FileDescriptor fd;
    const int error = create_exclusively(disk_path(path), kNewFileMode, fd);
    if (error == 0) return OutputFile(std::move(fd), path, {}, {});
    if (error != EEXIST) return errno_failure(cannot_create(path), error);
  }
  return errno_failure(cannot_create(path), EEXIST);
}

std::string OutputFile::what() const { return cannot_write(path_); }

Status OutputFile::write(std::string_view bytes) {
  if (!failure_) return failure_;
  if (!fd_.is_open()) return failure_ = Status::failure(what() + std::string(": ya se cerró"_ansi));
  failure_ = write_all(fd_.get(), bytes, what());
  return failure_;
}

Status OutputFile::commit() {
  if (!fd_.is_open()) return failure_.ok() ? Status::failure(what() + std::string(": ya se cerró"_ansi)) : failure_;
  Status status = failure_;
  // The content reaches the disk before its name does: a crash leaves the old file or the new.
  if (status && !staging_disk_.empty() && ::fsync(fd_.get()) != 0) status = errno_failure(what(), errno);
  const Status closed = fd_.close(what());
  if (status) status = closed;
  if (status && !staging_disk_.empty()) {
    if (::rename(staging_disk_.c_str(), target_disk_.c_str()) == 0) {
      staging_disk_.clear();
      sync_folder_of(target_disk_);
    } else {
      status = errno_failure(what(), errno);
    }
  }
  remove_staging();
  failure_ = status;
  return status;
}

void OutputFile::remove_staging() {
  if (staging_disk_.empty()) return;
  ::unlink(staging_disk_.c_str());
  staging_disk_.clear();
}

}  // namespace platform
