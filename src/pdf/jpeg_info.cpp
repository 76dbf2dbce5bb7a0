#include <algorithm>
#include <vector>

#include "pdf/image_info.h"

namespace pdf {

namespace {
// The headers the writer relies on (JFIF density, baseline frame) sit near the start.
constexpr std::uint64_t kJpegHeaderBytes = 20000;
// Bytes of a baseline frame header read from the FF C0 marker on: marker, length,
// precision, height, width, components.
constexpr std::size_t kFrameHeaderBytes = 10;

unsigned big_endian16(const std::vector<unsigned char>& bytes, std::size_t at) {
  return static_cast<unsigned>(bytes[at] << 8 | bytes[at + 1]);
}
}  // namespace

std::optional<ImageInfo> jpeg_info(ByteSource& source) {
  const std::uint64_t size = source.size();
  std::vector<unsigned char> head(static_cast<std::size_t>(std::min(size, kJpegHeaderBytes)));
  if (head.size() < 18 || !source.read(0, head.size(), head.data())) return std::nullopt;

  // The last baseline frame marker whose header lies wholly inside the bytes read.
  std::optional<std::size_t> frame;
  for (std::size_t at = head.size() - kFrameHeaderBytes + 1; at-- > 0;) {
    if (head[at] == 0xFF && head[at + 1] == 0xC0) {
      frame = at;
      break;
    }
  }
  if (!frame) return std::nullopt;

  ImageInfo info;
  info.horizontal_dpi = big_endian16(head, 14);
  info.vertical_dpi = big_endian16(head, 16);
  info.height = big_endian16(head, *frame + 5);
  info.width = big_endian16(head, *frame + 7);
  info.components = head[*frame + 9];
  info.bits_per_component = 8;
  info.data_offset = 0;
  info.data_length = size;
  if (info.width == 0 || info.height == 0) return std::nullopt;
  return info;
}

}  // namespace pdf
