// Builds the font metrics file "fonts.dat" from the AFM metrics of the URW base 35 fonts,
// which have the advance widths of the standard Times, Helvetica and Courier.
//
// Usage: fontgen AFM_FOLDER OUTPUT_FILE
#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "fontgen/glyph_names.h"
#include "pdf/font_metrics.h"

namespace {

// The metric-compatible fonts, by family (Times, Helvetica, Courier) and style (normal,
// bold, italic, bold italic).
constexpr std::array<std::array<const char*, 4>, 3> kAfmFiles = {{
    {"NimbusRoman-Regular", "NimbusRoman-Bold", "NimbusRoman-Italic", "NimbusRoman-BoldItalic"},
    {"NimbusSans-Regular", "NimbusSans-Bold", "NimbusSans-Italic", "NimbusSans-BoldItalic"},
    {"NimbusMonoPS-Regular", "NimbusMonoPS-Bold", "NimbusMonoPS-Italic", "NimbusMonoPS-BoldItalic"},
}};

using Widths = std::map<std::string, int>;

// Reads "C code ; WX width ; N name ; ..." lines of the character metrics section.
std::optional<Widths> read_afm(const std::filesystem::path& file) {
  // read_afm returns nullopt only when the file cannot be opened. A readable file with no
  // character lines yields an empty map, and fill_style then reports the first glyph it looks up
  // as missing.
  std::ifstream in(file);
  if (!in) return std::nullopt;
  Widths widths;
  std::string line;
  while (std::getline(in, line)) {
    // Only character-metric lines begin with "C ", so header lines and other sections are skipped.
    if (!line.starts_with("C ")) continue;
    std::istringstream fields(line);
    std::string part;
    std::optional<int> width;
    std::string name;
    // Each ';'-separated part is keyed by its first word. For example, "C 65 ; WX 722 ; N A ; B
    // ..." gives a width of 722 and the name "A".
    while (std::getline(fields, part, ';')) {
      std::istringstream words(part);
      std::string key;
      words >> key;
      if (key == "WX") {
        int value = 0;
        // A WX key without a readable number leaves width unset, so the line is dropped.
        if (words >> value) width = value;
      } else if (key == "N") {
        words >> name;
      }
    }
    // emplace keeps the first width when a glyph name appears twice.
    if (width && !name.empty()) widths.emplace(name, *width);
  }
  return widths;
}

// fill_style stops at the first missing glyph and leaves values partly filled, and main then exits
// without writing anything.
bool fill_style(const Widths& widths, const std::string& font, int family, int style,
                std::vector<std::int16_t>& values) {
  for (int code = pdf::kFirstMeasuredCode; code <= pdf::kLastMeasuredCode; ++code) {
    std::string_view glyph = fontgen::kWinAnsiGlyphs[static_cast<std::size_t>(code - pdf::kFirstMeasuredCode)];
    auto found = widths.find(std::string(glyph));
    if (found == widths.end()) {
      std::cerr << "fontgen: " << font << " has no glyph " << glyph << " (code " << code << ")\n";
      return false;
    }
    // Each family owns a block of kValuesPerFamily slots, and metrics_index places the code and
    // style inside that block.
    values[static_cast<std::size_t>(family) * pdf::kValuesPerFamily +
           pdf::metrics_index(code, style)] = static_cast<std::int16_t>(found->second);
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: fontgen AFM_FOLDER OUTPUT_FILE\n";
    return 2;
  }
  const std::filesystem::path folder = argv[1];
  std::vector<std::int16_t> values(pdf::kValuesPerFamily * pdf::kFamilies, 0);
  for (int family = 0; family < pdf::kFamilies; ++family) {
    for (int style = 0; style < pdf::kStylesPerFamily; ++style) {
      // kAfmFiles holds 3 families of 4 styles, so these loops rely on kFamilies and
      // kStylesPerFamily staying within those bounds.
      std::string font = kAfmFiles[static_cast<std::size_t>(family)][static_cast<std::size_t>(style)];
      auto widths = read_afm(folder / (font + ".afm"));
      if (!widths) {
        std::cerr << "fontgen: cannot read " << (folder / (font + ".afm")).string() << "\n";
        return 1;
      }
      if (!fill_style(*widths, font, family, style, values)) return 1;
    }
  }
  // The output is opened only after all fonts have been read and filled.
  std::ofstream out(argv[2], std::ios::binary | std::ios::trunc);
  for (std::int16_t value : values) {
    // Values are written low byte first. For example, 722 = 0x02D2 is written as D2 then 02.
    auto bits = static_cast<std::uint16_t>(value);
    out.put(static_cast<char>(bits & 0xFF));
    out.put(static_cast<char>(bits >> 8));
  }
  out.close();
  // Checking after close also catches open and flush failures.
  if (!out) {
    std::cerr << "fontgen: cannot write " << argv[2] << "\n";
    return 1;
  }
  return 0;
}
