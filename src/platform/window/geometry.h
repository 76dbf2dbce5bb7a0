// Where the window toolkit's pixels fall on the console: the desktop is 1000 x 600 pixels over the
// 100 x 36 cells, so a cell is 10 pixels wide and 16 2/3 high. A position maps to the cell that
// holds it; a size to the cells from its first pixel to its last.
#pragma once

#include "platform/console/screen.h"

namespace platform {

constexpr int kDesktopWidth = 1000;
constexpr int kDesktopHeight = 600;

inline int desktop_width() { return kDesktopWidth; }
inline int desktop_height() { return kDesktopHeight; }

struct PixelRect {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
};

struct CellRect {
  int top = 0;
  int left = 0;
  int bottom = -1;
  int right = -1;
  int rows() const { return bottom - top + 1; }
  int cols() const { return right - left + 1; }
  bool contains(int row, int col) const { return row >= top && row <= bottom && col >= left && col <= right; }
  friend bool operator==(const CellRect&, const CellRect&) = default;
};

// The column and row of a pixel position (negative positions count back from 0).
int cell_column(int x);
int cell_row(int y);

// The cells a pixel rectangle covers, with (0, 0) at cell `origin_row`, `origin_col`. A rectangle
// without width or height still covers its first cell.
CellRect cells_of(const PixelRect& pixels, int origin_row, int origin_col);

}  // namespace platform
