// An exclusive lock that a piece of work holds on a folder's files while it runs, so that a second
// copy of the program started meanwhile stays out instead of working on the same files.
//
// The lock is the operating system's lock on an open lock file: it ends with the process however
// that ends, so a run that was killed never leaves the folder locked. The lock file is erased when
// the lock is released; a taker that finds the file it locked erased or replaced meanwhile tries
// again, so two holders can never each lock a different file of the same name.
#pragma once

#include <optional>
#include <string>

#include "platform/os/files_descriptor.h"
#include "platform/base/system_result.h"

namespace platform {

class FileLock {
 public:
  // Takes the lock on `path` (the file is created when missing) without waiting: nothing when
  // another process, or another open in this one, holds it; an error when the file cannot be
  // created or locked.
  static Result<std::optional<FileLock>> try_acquire(const std::string& path);

  ~FileLock();
  FileLock(FileLock&&) noexcept = default;
  FileLock& operator=(FileLock&&) noexcept = default;
  FileLock(const FileLock&) = delete;
  FileLock& operator=(const FileLock&) = delete;

 private:
  FileLock(std::string path, FileDescriptor fd) : path_(std::move(path)), fd_(std::move(fd)) {}

  std::string path_;
  FileDescriptor fd_;
};

}  // namespace platform
