// The screen buffer: 36 rows by 100 columns of cells (a code page 850 byte and a colour) and the
// cursor. Every drawing routine writes here; a backend shows the buffer. Writes are clipped at the
// edges, so a routine never has to check that its text fits.
#pragma once

#include <array>
#include <optional>
#include <vector>

#include "platform/text/codepage.h"
#include "platform/console/color.h"

namespace platform {

constexpr int kScreenRows = 36;
constexpr int kScreenCols = 100;
constexpr int kLastRow = kScreenRows - 1;
constexpr int kLastCol = kScreenCols - 1;

struct Cell {
  unsigned char ch = ' ';
  Attr attr;
  friend bool operator==(const Cell&, const Cell&) = default;
};

enum class CursorShape { kHidden = 0, kNormal = 1, kBlock = 3 };

struct Cursor {
  int row = 0;
  int col = 0;
  CursorShape shape = CursorShape::kNormal;
  friend bool operator==(const Cursor&, const Cursor&) = default;
};

// Frame characters in the order top-left, top, top-right, right, bottom-right, bottom, bottom-left,
// left. A one-row box draws only its top edge and a one-column box only its left edge, so the same
// routine draws joining lines (a row "├─┤", a column "┬│┴").
struct Frame {
  std::array<unsigned char, 8> chars;
  unsigned char top_left() const { return chars[0]; }
  unsigned char top() const { return chars[1]; }
  unsigned char top_right() const { return chars[2]; }
  unsigned char right() const { return chars[3]; }
  unsigned char bottom_right() const { return chars[4]; }
  unsigned char bottom() const { return chars[5]; }
  unsigned char bottom_left() const { return chars[6]; }
  unsigned char left() const { return chars[7]; }
};

constexpr Frame kSingleFrame{{0xDA, 0xC4, 0xBF, 0xB3, 0xD9, 0xC4, 0xC0, 0xB3}};
constexpr Frame kDoubleFrame{{0xC9, 0xCD, 0xBB, 0xBA, 0xBC, 0xCD, 0xC8, 0xBA}};
// Joining lines across a single-line box: ├─┤ for a row, ┬│┴ for a column.
constexpr Frame kRowJoinFrame{{0xC3, 0xC4, 0xB4, 0xB3, 0xD9, 0xC4, 0xC0, 0xB3}};
constexpr Frame kColumnJoinFrame{{0xC2, 0xC4, 0xBF, 0xB3, 0xD9, 0xC4, 0xC1, 0xB3}};

// A rectangle of cells taken from the screen, to be put back later.
class SavedRect {
 public:
  SavedRect() = default;
  int top() const { return top_; }
  int left() const { return left_; }
  int bottom() const { return bottom_; }
  int right() const { return right_; }
  bool empty() const { return cells_.empty(); }

 private:
  friend class Screen;
  int top_ = 0, left_ = 0, bottom_ = -1, right_ = -1;
  std::vector<Cell> cells_;
};

class Screen {
 public:
  Screen() { cells_.fill(Cell{}); }

  void write(int row, int col, const Oem& text, Attr attr);
  void put(int row, int col, unsigned char ch, Attr attr);
  void fill(int top, int left, int bottom, int right, unsigned char ch, Attr attr);
  void clear(int top, int left, int bottom, int right, Attr attr) { fill(top, left, bottom, right, ' ', attr); }
  // The frame from (top, left) to (bottom, right); `fill` (if any) covers the interior.
  void box(int top, int left, int bottom, int right, const Frame& frame, Attr attr,
           std::optional<unsigned char> fill = ' ');

  SavedRect save(int top, int left, int bottom, int right) const;
  SavedRect save() const { return save(0, 0, kLastRow, kLastCol); }
  void restore(const SavedRect& saved);

  // Throws std::out_of_range outside the screen.
  const Cell& cell(int row, int col) const;
  // The characters of a row (or part of it), for tests and for reading back what is shown.
  Oem text(int row, int col = 0, int width = kScreenCols) const;

  Cursor& cursor() { return cursor_; }
  const Cursor& cursor() const { return cursor_; }

 private:
  static bool inside(int row, int col) { return row >= 0 && row < kScreenRows && col >= 0 && col < kScreenCols; }
  static std::size_t index(int row, int col) { return static_cast<std::size_t>(row * kScreenCols + col); }

  std::array<Cell, kScreenRows * kScreenCols> cells_;
  Cursor cursor_;
};

}  // namespace platform
