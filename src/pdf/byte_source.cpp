/*
 * Reads byte ranges from a file or an in-memory span through one interface, checking each range
 * against a size fixed when the source is made.
 */
#include "pdf/byte_source.h"

#include <algorithm>

namespace pdf {

namespace {
bool fits(std::uint64_t offset, std::size_t n, std::uint64_t size) {
  // Comparing against size - offset after offset <= size means offset + n is never computed, so it
  // cannot wrap around.
  return offset <= size && n <= size - offset;
}
}  // namespace

std::uint64_t FILEPOS(std::istream& in) {
  auto position = in.tellg();
  return position < 0 ? 0 : static_cast<std::uint64_t>(position);
}

std::uint64_t FILESIZE(std::istream& in) {
  auto kept = in.tellg();
  in.seekg(0, std::ios::end);
  auto end = in.tellg();
  // Flags are cleared so the seek back works after the end was reached.
  in.clear();
  in.seekg(kept < 0 ? std::streampos(0) : kept);
  return end < 0 ? 0 : static_cast<std::uint64_t>(end);
}

FileSource::FileSource(const std::filesystem::path& file) : in_(file, std::ios::binary) {
  if (in_) size_ = FILESIZE(in_);
}

bool FileSource::read(std::uint64_t offset, std::size_t n, unsigned char* out) {
  if (!in_ || !fits(offset, n, size_)) return false;
  // Clearing the flags lets a read follow one that hit end of file; a short read returns false.
  in_.clear();
  in_.seekg(static_cast<std::streamoff>(offset));
  in_.read(reinterpret_cast<char*>(out), static_cast<std::streamsize>(n));
  return in_.gcount() == static_cast<std::streamsize>(n);
}

bool MemorySource::read(std::uint64_t offset, std::size_t n, unsigned char* out) {
  if (!fits(offset, n, bytes_.size())) return false;
  std::copy_n(bytes_.begin() + static_cast<std::ptrdiff_t>(offset), n, out);
  return true;
}

}  // namespace pdf
