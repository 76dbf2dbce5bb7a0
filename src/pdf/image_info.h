// What the writer needs to know of a JPEG or TIFF file, read from the file's own headers.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "pdf/byte_source.h"

namespace pdf {

struct ImageInfo {
  std::uint64_t width = 0;             // pixels
  std::uint64_t height = 0;            // pixels
  std::uint64_t horizontal_dpi = 0;    // pixels per inch
  std::uint64_t vertical_dpi = 0;
  std::uint64_t bits_per_component = 0;
  std::uint64_t data_offset = 0;       // where the embedded bytes start in the file
  std::uint64_t data_length = 0;       // how many bytes are embedded
  std::uint64_t components = 0;        // 1 is grey; anything else is written as RGB

  friend bool operator==(const ImageInfo&, const ImageInfo&) = default;
};

// Each reader gives nothing when the file cannot be read or its headers are missing,
// truncated or inconsistent (no size, or image data outside the file).
std::optional<ImageInfo> PDFJPEGINFO(const std::filesystem::path& file);
std::optional<ImageInfo> PDFTIFFINFO(const std::filesystem::path& file);
// By the extension after the last ".", in upper case: "TIF" or "JPG"; others give nothing.
std::optional<ImageInfo> PDFIMAGEINFO(const std::filesystem::path& file);

// The same readers over any byte source.
std::optional<ImageInfo> jpeg_info(ByteSource& source);
std::optional<ImageInfo> tiff_info(ByteSource& source);

// Natural size in points of `pixels` at `dpi`; an image without a resolution counts one
// pixel per point.
double natural_points(std::uint64_t pixels, std::uint64_t dpi);

}  // namespace pdf
