/*
 * Cuts a text into hard lines at CR LF, LF or CR, then cuts each hard line into pieces no wider
 * than the width. The wrapped lines, their count and a single line are all built from those two
 * steps, so all three put the breaks in the same places. wrapped_line finds its line by walking
 * the hard lines and taking off each one's piece count until the number falls inside one.
 */
#include "platform/text/word_wrap.h"

#include <algorithm>

namespace platform {

std::vector<WrapPiece> wrap_pieces(std::string_view line, int width) {
  // A width below 1 counts as 1, so each turn of the loop moves start forward by at least one
  // character.
  const std::size_t w = static_cast<std::size_t>(std::max(width, 1));
  std::vector<WrapPiece> pieces;
  std::size_t start = 0;
  while (line.size() - start > w) {
    // The character at start + w is the first that does not fit; a blank there ends the piece.
    const std::size_t blank = line.substr(start, w + 1).find_last_of(' ');
    // With no blank, or a blank only at the piece's first character, the cut falls at exactly w
    // characters. A blank at 0 would otherwise make a one-blank piece.
    if (blank == std::string_view::npos || blank == 0) {
      pieces.push_back({start, w, start + w});
      start += w;
    } else if (blank == w) {
      pieces.push_back({start, w, start + w + 1});
      start += w + 1;
    } else {
      pieces.push_back({start, blank + 1, start + blank + 1});
      start += blank + 1;
    }
  }
  // The rest always becomes the last piece, so an empty line gives the one piece {0, 0, 0}.
  pieces.push_back({start, line.size() - start, line.size()});
  return pieces;
}

std::vector<std::string_view> split_lines(std::string_view text) {
  std::vector<std::string_view> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find_first_of("\r\n", start);
    if (end == std::string_view::npos) {
      lines.push_back(text.substr(start));
      break;
    }
    lines.push_back(text.substr(start, end - start));
    // CR LF is skipped as one line end. Other ends are skipped one character at a time, so
    // "a\n\nb" gives "a", "" and "b".
    start = end + (text.compare(end, 2, "\r\n") == 0 ? 2 : 1);
  }
  return lines;
}

std::vector<std::string> wrap_lines(std::string_view text, int width) {
  std::vector<std::string> out;
  for (std::string_view line : split_lines(text))
    for (const WrapPiece& piece : wrap_pieces(line, width)) out.emplace_back(line.substr(piece.start, piece.length));
  return out;
}

int wrapped_line_count(std::string_view text, int width) {
  std::size_t count = 0;
  for (std::string_view line : split_lines(text)) count += wrap_pieces(line, width).size();
  return static_cast<int>(count);
}

std::string wrapped_line(std::string_view text, int width, int n) {
  if (n < 1) return {};
  for (std::string_view line : split_lines(text)) {
    const auto pieces = wrap_pieces(line, width);
    if (static_cast<std::size_t>(n) <= pieces.size()) {
      const WrapPiece& piece = pieces[static_cast<std::size_t>(n) - 1];
      return std::string(line.substr(piece.start, piece.length));
    }
    // For example, "ab\ncd" at width 10 with n = 2: the first hard line has one piece, n drops to
    // 1, and the answer is "cd".
    n -= static_cast<int>(pieces.size());
  }
  return {};
}

}  // namespace platform
