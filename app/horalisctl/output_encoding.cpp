#include "output_encoding.h"

#include <sys/stat.h>
#include <unistd.h>

#include "platform/text/codepage.h"

namespace horalisctl {
namespace {

// A reader at the other end: a person at a terminal, or a program through a pipe or a socket.
bool read_as_text(int fd) {
  if (::isatty(fd)) return true;
  struct stat info {};
  return ::fstat(fd, &info) == 0 && (S_ISFIFO(info.st_mode) || S_ISSOCK(info.st_mode));
}

}  // namespace

Encoding listing_encoding(const Options& options, int standard_output) {
  if (options.encoding) return *options.encoding;
  if (options.printer_bytes || !options.output.empty()) return Encoding::kCp850;
  return read_as_text(standard_output) ? Encoding::kUtf8 : Encoding::kCp850;
}

std::string encoded_listing(std::string_view cp850_text, Encoding encoding) {
  if (encoding == Encoding::kCp850) return std::string(cp850_text);
  return platform::oem_to_utf8(platform::Oem::raw(std::string(cp850_text)));
}

}  // namespace horalisctl
