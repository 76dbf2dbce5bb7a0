// Files the program writes out: report files under new names, and outputs the user names.
//
// A named output (replace) follows these rules:
// - missing, or a regular file: the bytes go to a temporary file created beside it, which
//   commit() renames over it, so a failure leaves the previous content as it was. The result
//   keeps the permissions of the file it replaces, or gets what the umask leaves of 0666 when new,
//   unless the caller fixes them;
// - a character or block device, or a FIFO: written into directly and never replaced
//   (/dev/null, a printer device, a pipe that a program reads);
// - a symbolic link: followed, and its target obeys the rules above; the link itself stays.
//   A link to nothing is refused, since following it would create a file wherever it points;
// - a folder or anything else: refused.
// A new file (create_new) is made only where nothing of its name exists, not even a link, with
// what the umask leaves of 0666, and is written in place.
//
// Every write and the closing are checked: a full disk or a device that refuses the bytes is an
// error value, never a file reported as written.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/os/files_descriptor.h"
#include "platform/base/system_result.h"

namespace platform {

class OutputFile {
 public:
  // Paths are Windows-1252, as everywhere in this layer (see files.h).
  static Result<OutputFile> replace(const std::string& path, std::optional<unsigned> permissions = std::nullopt);
  static Result<OutputFile> create_new(const std::string& path);
  // Creates the first name of `next_name` that nothing has taken yet: choosing the name and
  // creating the file are one step, so two programs asking at the same moment get two files.
  static Result<OutputFile> create_new(const std::function<std::string()>& next_name);

  OutputFile(OutputFile&& other) noexcept;
  OutputFile& operator=(OutputFile&&) = delete;
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;
  // Without commit(), a temporary file is removed and what it would have replaced stays as it
  // was; a new file stays for its owner to erase.
  ~OutputFile();

  // The name asked for.
  const std::string& path() const { return path_; }

  // After a failure later bytes are dropped, and commit() returns that first failure.
  Status write(std::string_view bytes);
  // Closes; a temporary file is flushed to the disk and renamed over its target.
  Status commit();

 private:
  OutputFile(FileDescriptor fd, std::string path, std::string staging_disk, std::string target_disk);
  std::string what() const;
  void remove_staging();

  FileDescriptor fd_;
  std::string path_;
  std::string staging_disk_;  // the temporary file (UTF-8 name); empty when written in place
  std::string target_disk_;   // what the temporary file replaces (a link's target, resolved)
  Status failure_;
};

}  // namespace platform
