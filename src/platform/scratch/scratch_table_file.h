// The file behind a scratch table (or its index): created only when no file has its name, held
// with an exclusive lock while the table is open, erased when it closes.
#pragma once

#include <string>
#include <string_view>

#include "platform/os/files_descriptor.h"
#include "platform/base/system_result.h"

namespace platform {

class ScratchFile {
 public:
  ScratchFile() = default;
  // Fails when anything of that name exists. The header is written at once.
  static Result<ScratchFile> create(const std::string& path, std::string_view header);

  ScratchFile(ScratchFile&&) noexcept = default;
  ScratchFile& operator=(ScratchFile&&) = delete;
  // A file still open is erased: it never outlives its table.
  ~ScratchFile();

  bool is_open() const { return fd_.is_open(); }
  const std::string& path() const { return path_; }
  long long header_size() const { return header_size_; }

  // Writes after the header, at an offset counted from the header's end.
  Status write_at(long long offset, std::string_view bytes);
  // Keeps only the first `size` bytes after the header.
  Status truncate(long long size);
  Status close_and_erase();

 private:
  ScratchFile(FileDescriptor fd, std::string path, long long header_size)
      : fd_(std::move(fd)), path_(std::move(path)), header_size_(header_size) {}
  std::string what() const;

  FileDescriptor fd_;
  std::string path_;
  long long header_size_ = 0;
};

}  // namespace platform
