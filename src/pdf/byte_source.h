// Random access to the bytes of an image file, or of a buffer (the fuzz targets use buffers).
// Every read is bounds-checked: a read that would pass the end fails and reads nothing.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <istream>
#include <span>

namespace pdf {

class ByteSource {
 public:
  virtual ~ByteSource() = default;
  virtual std::uint64_t size() const = 0;
  // Fills out[0..n) from offset; false (and nothing read) when the range passes the end.
  virtual bool read(std::uint64_t offset, std::size_t n, unsigned char* out) = 0;
};

class FileSource final : public ByteSource {
 public:
  explicit FileSource(const std::filesystem::path& file);
  bool is_open() const { return static_cast<bool>(in_); }
  std::uint64_t size() const override { return size_; }
  bool read(std::uint64_t offset, std::size_t n, unsigned char* out) override;

 private:
  std::ifstream in_;
  std::uint64_t size_ = 0;
};

class MemorySource final : public ByteSource {
 public:
  explicit MemorySource(std::span<const unsigned char> bytes) : bytes_(bytes) {}
  std::uint64_t size() const override { return bytes_.size(); }
  bool read(std::uint64_t offset, std::size_t n, unsigned char* out) override;

 private:
  std::span<const unsigned char> bytes_;
};

// The stream's current read position (0 for a failed stream).
std::uint64_t FILEPOS(std::istream& in);
// The stream's size in bytes; the read position is kept.
std::uint64_t FILESIZE(std::istream& in);

}  // namespace pdf
