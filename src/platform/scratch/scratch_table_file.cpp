/*
 * Owns the descriptor of a scratch file. create opens it exclusively, takes a non-blocking
 * exclusive flock and writes the header. Every later write or truncate is counted from the
 * header's end. Closing closes the descriptor and unlinks the path, and the destructor does the
 * same.
 */
#include "platform/scratch/scratch_table_file.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include "platform/os/files.h"

namespace platform {

Result<ScratchFile> ScratchFile::create(const std::string& path, std::string_view header) {
  const std::string what = "No se puede crear el archivo \"" + path + "\"";
  // O_EXCL: an existing file (another table, another workstation's report) is never reused.
  // The rows are the company's data: only this user may read them.
  FileDescriptor fd(::open(disk_path(path).c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600));
  if (!fd.is_open()) return errno_failure(what, errno);
  // A lock that is already held, or a header write that fails, makes create fail.
  Status status = ::flock(fd.get(), LOCK_EX | LOCK_NB) == 0 ? write_all(fd.get(), header, what) : errno_failure(what, errno);
  if (!status) {
    // The new file is closed and unlinked, so a failed create leaves no file behind.
    fd.reset();
    ::unlink(disk_path(path).c_str());
    return status;
  }
  return ScratchFile(std::move(fd), path, static_cast<long long>(header.size()));
}

ScratchFile::~ScratchFile() { (void)close_and_erase(); }

std::string ScratchFile::what() const { return "No se puede escribir el archivo \"" + path_ + "\""; }

Status ScratchFile::write_at(long long offset, std::string_view bytes) {
  if (!fd_.is_open()) return Status::failure(what() + ": cerrado");
  return write_all_at(fd_.get(), bytes, header_size_ + offset, what());
}

Status ScratchFile::truncate(long long size) {
  if (!fd_.is_open()) return Status::failure(what() + ": cerrado");
  // truncate(0) keeps only the header.
  if (::ftruncate(fd_.get(), static_cast<off_t>(header_size_ + size)) != 0) return errno_failure(what(), errno);
  return {};
}

Status ScratchFile::close_and_erase() {
  if (!fd_.is_open()) return {};
  Status status = fd_.close(what());
  // The unlink runs even when closing failed, and the close error is the one returned.
  if (::unlink(disk_path(path_).c_str()) != 0 && status)
    status = errno_failure("No se puede borrar el archivo \"" + path_ + "\"", errno);
  return status;
}

}  // namespace platform
