/*
 * Builds and takes apart the marked texts that drawing routines receive. Marks are appended or
 * prefixed as single bytes, split_marks separates them from what is printed, and colour_components
 * turns colour bytes into the "r g b" operands of a PDF colour. PDFSTRINGB makes a text fit inside
 * a PDF literal string.
 */
#include "pdf/text_markers.h"

#include <algorithm>

#include "pdf/numbers.h"

namespace pdf {

std::string PDFSTRINGB(std::string_view text) {
  std::string escaped;
  escaped.reserve(text.size());
  for (char c : text) {
    // Each backslash and parenthesis gets one backslash before it, so "a(b)" becomes "a\(b\)" and
    // a lone backslash becomes two.
    if (c == '\\' || c == '(' || c == ')') escaped += '\\';
    escaped += c;
  }
  return escaped;
}

std::string PDFREVERSE(std::string_view text) { return std::string(text) + kReverseMark; }
std::string PDFUNDERLINE(std::string_view text) { return std::string(text) + kUnderlineMark; }

std::string CHR_RGB(char component) {
  // The byte is read unsigned so that 128..255 stay positive: 128 gives 128/255, about 0.502, and
  // 255 gives 1.
  return fixed2(static_cast<unsigned char>(component) / 255.0);
}

std::string colour_prefix(unsigned char red, unsigned char green, unsigned char blue) {
  return std::string{kColourMark, static_cast<char>(red), static_cast<char>(green),
                     static_cast<char>(blue)};
}

MarkedText split_marks(std::string_view text) {
  MarkedText marked;
  std::string rest(text);
  // The colour bytes come out first: they may be any byte, a final 254 or 255, parentheses
  // and backslashes included. Missing bytes of a cut prefix count as 0.
  auto at = rest.find(kColourMark);
  // Only the first colour mark is taken out; any later one stays in the text.
  if (at != std::string::npos) {
    std::array<char, 3> colour{};
    std::size_t available = std::min<std::size_t>(3, rest.size() - at - 1);
    for (std::size_t i = 0; i < available; ++i) colour[i] = rest[at + 1 + i];
    marked.colour = colour;
    rest.erase(at, 1 + available);
  }
  // Reverse and underline marks are stripped from the end in any order and number, so "Total"
  // followed by a reverse and an underline mark yields both flags and "Total".
  while (!rest.empty() && (rest.back() == kReverseMark || rest.back() == kUnderlineMark)) {
    (rest.back() == kReverseMark ? marked.reverse : marked.underline) = true;
    rest.pop_back();
  }
  marked.text = std::move(rest);
  return marked;
}

std::string colour_components(const std::array<char, 3>& colour) {
  return CHR_RGB(colour[0]) + " " + CHR_RGB(colour[1]) + " " + CHR_RGB(colour[2]);
}

std::optional<std::string> colour_components(std::string_view text) {
  MarkedText marked = split_marks(text);
  if (!marked.colour) return std::nullopt;
  return colour_components(*marked.colour);
}

std::string with_page_number(std::string_view text, int page_number) {
  std::string result(text);
  auto at = result.find(kPageNumberMark);
  if (at != std::string::npos) result.replace(at, kPageNumberMark.size(), integer_text(page_number));
  return result;
}

}  // namespace pdf
