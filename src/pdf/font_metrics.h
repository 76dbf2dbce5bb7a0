// Advance widths of the twelve standard fonts, read from the font metrics file "fonts.dat".
//
// Layout of the file: 16-bit signed little-endian integers, 896 per family, families in the
// order Times, Helvetica, Courier. Within a family the values run by character code 32..255,
// four per code in the style order normal, bold, italic, bold italic. Each value is the
// advance width in thousandths of the font size, for Windows-1252 text.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace pdf {

constexpr int kFirstMeasuredCode = 32;
constexpr int kLastMeasuredCode = 255;
constexpr int kStylesPerFamily = 4;
constexpr int kFamilies = 3;
constexpr std::size_t kValuesPerFamily =
    (kLastMeasuredCode - kFirstMeasuredCode + 1) * kStylesPerFamily;  // 896
constexpr std::size_t kBytesPerFamily = kValuesPerFamily * 2;          // 1792

// Position of the value for (code, style 0..3) within its family's 896 values.
constexpr std::size_t metrics_index(int code, int style) {
  return static_cast<std::size_t>((code - kFirstMeasuredCode) * kStylesPerFamily + style);
}

class FontWidths {
 public:
  // Reads the file; on failure returns a message for the user and keeps the table empty.
  std::optional<std::string> load(const std::filesystem::path& file);

  bool loaded() const { return !values_.empty(); }
  // Width in thousandths of the font size for family 0..2 (Times, Helvetica, Courier) and
  // style 0..3. Codes below 32 have no width, and neither does anything of an empty table.
  int width(int family, unsigned char code, int style) const;

 private:
  std::vector<std::int16_t> values_;
};

}  // namespace pdf
