#include <array>
#include <set>

#include "pdf/image_info.h"

namespace pdf {

namespace {

// A hostile file can chain directories without end or in a loop; real files have a few.
constexpr int kMaxDirectories = 64;

enum Tag : unsigned {
  kImageWidth = 256,
  kImageLength = 257,
  kBitsPerSample = 258,
  kStripOffsets = 273,
  kStripByteCounts = 279,
  kXResolution = 282,
  kYResolution = 283,
};
enum Type : unsigned { kByte = 1, kShort = 3, kLong = 4, kRational = 5, kSRational = 10 };

// Bytes per value of the field types 1..12; 0 for unknown types.
unsigned type_size(unsigned type) {
  static constexpr std::array<unsigned, 13> sizes = {0, 1, 1, 2, 4, 8, 1, 1, 2, 4, 8, 4, 8};
  return type < sizes.size() ? sizes[type] : 0;
}

struct Entry {
  unsigned tag;
  unsigned type;
  std::uint32_t count;
  std::array<unsigned char, 4> field;  // the value itself, or the offset of the values
};

std::uint32_t little32(const unsigned char* b) {
  return static_cast<std::uint32_t>(b[0]) | static_cast<std::uint32_t>(b[1]) << 8 |
         static_cast<std::uint32_t>(b[2]) << 16 | static_cast<std::uint32_t>(b[3]) << 24;
}
unsigned little16(const unsigned char* b) { return static_cast<unsigned>(b[0] | b[1] << 8); }

class TiffReader {
 public:
  explicit TiffReader(ByteSource& source) : source_(source) {}

  std::optional<ImageInfo> read() {
    std::array<unsigned char, 8> header{};
    if (!source_.read(0, header.size(), header.data())) return std::nullopt;
    // Only the little-endian byte order is read; a big-endian file would give nonsense.
    if (header[0] != 'I' || header[1] != 'I' || little16(&header[2]) != 42) return std::nullopt;
    follow_directories(little32(&header[4]));
    return usable() ? std::optional<ImageInfo>(info_) : std::nullopt;
  }

 private:
  void follow_directories(std::uint64_t offset) {
    std::set<std::uint64_t> seen;
    while (offset != 0 && seen.size() < kMaxDirectories && seen.insert(offset).second) {
      std::array<unsigned char, 2> count_bytes{};
      if (!source_.read(offset, 2, count_bytes.data())) return;
      unsigned count = little16(count_bytes.data());
      for (unsigned i = 0; i < count; ++i) {
        std::array<unsigned char, 12> raw{};
        if (!source_.read(offset + 2 + 12ull * i, raw.size(), raw.data())) return;
        Entry entry{little16(&raw[0]), little16(&raw[2]), little32(&raw[4]), {}};
        std::copy(raw.begin() + 8, raw.end(), entry.field.begin());
        take(entry);
      }
      std::array<unsigned char, 4> next{};
      if (!source_.read(offset + 2 + 12ull * count, next.size(), next.data())) return;
      offset = little32(next.data());
    }
  }

  // The first value of an entry as an unsigned number (numerator for rationals).
  std::optional<std::uint64_t> first_value(const Entry& entry) {
    unsigned size = type_size(entry.type);
    if (size == 0 || entry.count == 0) return std::nullopt;
    std::array<unsigned char, 4> bytes = entry.field;
    // Values that fit in four bytes are stored in the entry itself, as TIFF lays them out.
    bool in_entry = static_cast<std::uint64_t>(entry.count) * size <= 4;
    if (!in_entry && !source_.read(little32(entry.field.data()), 4u < size ? 4u : size, bytes.data()))
      return std::nullopt;
    switch (entry.type) {
      case kByte: return bytes[0];
      case kShort: return little16(bytes.data());
      case kLong:
      case kRational:
      case kSRational: return little32(bytes.data());
      default: return std::nullopt;
    }
  }

  void take(const Entry& entry) {
    auto value = first_value(entry);
    if (!value) return;
    switch (entry.tag) {
      case kImageWidth: info_.width = *value; break;
      case kImageLength: info_.height = *value; break;
      case kBitsPerSample: info_.bits_per_component = *value; break;
      case kStripOffsets: info_.data_offset = *value; break;
      case kStripByteCounts: info_.data_length = *value * entry.count; break;
      case kXResolution: info_.horizontal_dpi = *value; break;
      case kYResolution: info_.vertical_dpi = *value; break;
      default: break;
    }
  }

  bool usable() const {
    const std::uint64_t size = source_.size();
    return info_.width > 0 && info_.height > 0 && info_.bits_per_component > 0 &&
           info_.data_length > 0 && info_.data_offset <= size &&
           info_.data_length <= size - info_.data_offset;
  }

  ByteSource& source_;
  ImageInfo info_;  // components stay 0: the data is taken as RGB
};

}  // namespace

std::optional<ImageInfo> tiff_info(ByteSource& source) { return TiffReader(source).read(); }

}  // namespace pdf
