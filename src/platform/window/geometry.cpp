#include "platform/window/geometry.h"

#include <algorithm>

namespace platform {
namespace {

// Floor division: a pixel left of or above the origin falls in the cell before it.
int floor_div(int a, int b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }

}  // namespace

int cell_column(int x) { return floor_div(x * kScreenCols, kDesktopWidth); }
int cell_row(int y) { return floor_div(y * kScreenRows, kDesktopHeight); }

CellRect cells_of(const PixelRect& pixels, int origin_row, int origin_col) {
  CellRect cells;
  cells.top = origin_row + cell_row(pixels.y);
  cells.left = origin_col + cell_column(pixels.x);
  cells.bottom = origin_row + cell_row(pixels.y + std::max(pixels.height, 1) - 1);
  cells.right = origin_col + cell_column(pixels.x + std::max(pixels.width, 1) - 1);
  return cells;
}

}  // namespace platform
