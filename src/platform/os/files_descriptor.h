// An open file descriptor owned by one object, and whole-buffer reads and writes on it.
#pragma once

#include <string>
#include <string_view>

#include "platform/base/system_result.h"

namespace platform {

class FileDescriptor {
 public:
  FileDescriptor() = default;
  explicit FileDescriptor(int fd) : fd_(fd) {}
  ~FileDescriptor() { reset(); }
  FileDescriptor(FileDescriptor&& other) noexcept : fd_(other.release()) {}
  FileDescriptor& operator=(FileDescriptor&& other) noexcept {
    if (this != &other) {
      reset();
      fd_ = other.release();
    }
    return *this;
  }
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;

  int get() const { return fd_; }
  bool is_open() const { return fd_ >= 0; }
  int release() {
    const int fd = fd_;
    fd_ = -1;
    return fd;
  }
  // Closes now; the error of close(2) matters for files whose data the kernel still buffers.
  Status close(std::string_view what);
  void reset();

 private:
  int fd_ = -1;
};

// Writes every byte, retrying short writes and interruptions. A reader that went away (a
// spooler that exited) gives an error value instead of the signal that would end the program.
Status write_all(int fd, std::string_view bytes, std::string_view what);
// Writes every byte at the given offset (fixed-length records).
Status write_all_at(int fd, std::string_view bytes, long long offset, std::string_view what);
// Reads from the current offset to the end.
Result<std::string> read_all(int fd, std::string_view what);

}  // namespace platform
