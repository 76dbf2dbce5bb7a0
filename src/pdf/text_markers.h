// Marks inside a Windows-1252 text that drawing routines act on, and PDF string escaping.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace pdf {

inline constexpr char kColourMark = '\xFD';     // followed by red, green, blue bytes
inline constexpr char kUnderlineMark = '\xFE';  // as the last character
inline constexpr char kReverseMark = '\xFF';    // as the last character
inline constexpr std::string_view kPageNumberMark = "#pagenumber#";

// Backslashes doubled, then parentheses preceded by a backslash.
std::string PDFSTRINGB(std::string_view text);
std::string PDFREVERSE(std::string_view text);
std::string PDFUNDERLINE(std::string_view text);
// One colour byte as a component of 0.00..1.00.
std::string CHR_RGB(char component);

// The colour prefix for red, green, blue bytes.
std::string colour_prefix(unsigned char red, unsigned char green, unsigned char blue);

// A text taken apart into what is printed and the marks that change how.
struct MarkedText {
  std::string text;
  std::optional<std::array<char, 3>> colour;
  bool reverse = false;
  bool underline = false;
};
MarkedText split_marks(std::string_view text);
// "r g b" components of colour bytes, and of the colour prefix found in `text` if it has one.
std::string colour_components(const std::array<char, 3>& colour);
std::optional<std::string> colour_components(std::string_view text);

// The first "#pagenumber#" replaced by the page number.
std::string with_page_number(std::string_view text, int page_number);

}  // namespace pdf
