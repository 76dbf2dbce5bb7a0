// Word-wrapped lines of a text at a width, as the text viewer shows them and the reports and the
// punch import read them. Lines end at CR LF (or a lone LF or CR); a line longer than the width is
// broken after the last blank that fits (or, without one, at the width) and its remainder is a
// further line. A final line end does not start another line; an empty text has no lines.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace platform {

// One shown line of a hard line: `length` characters from `start`; the next piece starts at `next`
// (past a blank that the break swallowed).
struct WrapPiece {
  std::size_t start;
  std::size_t length;
  std::size_t next;
};

// The pieces of one line without line ends; an empty line is one empty piece.
std::vector<WrapPiece> wrap_pieces(std::string_view line, int width);

// The hard lines of a text, without their line ends.
std::vector<std::string_view> split_lines(std::string_view text);

std::vector<std::string> wrap_lines(std::string_view text, int width);
int wrapped_line_count(std::string_view text, int width);
// Line `n` (1-based) of the wrapped text; empty beyond the last.
std::string wrapped_line(std::string_view text, int width, int n);

}  // namespace platform
