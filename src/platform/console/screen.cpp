/*
 * Keeps all drawing inside the 36 by 100 cell array. put drops cells outside it, and write and box
 * draw through put. fill and save clamp their rectangle before indexing directly. save copies a
 * clamped rectangle row by row, and restore walks the stored bounds in the same order, so each
 * cell returns to its place.
 */
#include "platform/console/screen.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace platform {

void Screen::put(int row, int col, unsigned char ch, Attr attr) {
  if (inside(row, col)) cells_[index(row, col)] = Cell{ch, attr};
}

// Nothing wraps: characters past column 99 are dropped, and with col -2 the text "abc" shows only
// 'c' at column 0.
void Screen::write(int row, int col, const Oem& text, Attr attr) {
  for (std::size_t i = 0; i < text.size(); ++i)
    put(row, col + static_cast<int>(i), static_cast<unsigned char>(text[i]), attr);
}

void Screen::fill(int top, int left, int bottom, int right, unsigned char ch, Attr attr) {
  // A rectangle wholly off screen ends with crossed bounds, so nothing is drawn. For example, top
  // 40 stays 40 while bottom is clamped to 35, and the loops never run.
  top = std::max(top, 0);
  left = std::max(left, 0);
  bottom = std::min(bottom, kLastRow);
  right = std::min(right, kLastCol);
  for (int r = top; r <= bottom; ++r)
    for (int c = left; c <= right; ++c) cells_[index(r, c)] = Cell{ch, attr};
}

void Screen::box(int top, int left, int bottom, int right, const Frame& frame, Attr attr,
                 std::optional<unsigned char> fill_char) {
  if (top > bottom || left > right) return;
  if (top == bottom) {  // a joining row: only the top edge
    put(top, left, frame.top_left(), attr);
    for (int c = left + 1; c < right; ++c) put(top, c, frame.top(), attr);
    if (right > left) put(top, right, frame.top_right(), attr);
    return;
  }
  if (left == right) {  // a joining column: only the left edge
    put(top, left, frame.top_left(), attr);
    for (int r = top + 1; r < bottom; ++r) put(r, left, frame.left(), attr);
    put(bottom, left, frame.bottom_left(), attr);
    return;
  }
  put(top, left, frame.top_left(), attr);
  put(top, right, frame.top_right(), attr);
  put(bottom, right, frame.bottom_right(), attr);
  put(bottom, left, frame.bottom_left(), attr);
  for (int c = left + 1; c < right; ++c) {
    put(top, c, frame.top(), attr);
    put(bottom, c, frame.bottom(), attr);
  }
  for (int r = top + 1; r < bottom; ++r) {
    put(r, left, frame.left(), attr);
    put(r, right, frame.right(), attr);
  }
  // In a box two cells wide or high the interior bounds cross, so fill draws nothing. A nullopt
  // fill leaves the interior as it was.
  if (fill_char) fill(top + 1, left + 1, bottom - 1, right - 1, *fill_char, attr);
}

SavedRect Screen::save(int top, int left, int bottom, int right) const {
  SavedRect saved;
  saved.top_ = std::max(top, 0);
  saved.left_ = std::max(left, 0);
  saved.bottom_ = std::min(bottom, kLastRow);
  saved.right_ = std::min(right, kLastCol);
  for (int r = saved.top_; r <= saved.bottom_; ++r)
    for (int c = saved.left_; c <= saved.right_; ++c) saved.cells_.push_back(cells_[index(r, c)]);
  return saved;
}

// Relies on cells_ holding exactly the cells of the stored bounds in row order. A default
// SavedRect has bottom -1, so it restores nothing.
void Screen::restore(const SavedRect& saved) {
  std::size_t i = 0;
  for (int r = saved.top_; r <= saved.bottom_; ++r)
    for (int c = saved.left_; c <= saved.right_; ++c) cells_[index(r, c)] = saved.cells_[i++];
}

const Cell& Screen::cell(int row, int col) const {
  if (!inside(row, col))
    throw std::out_of_range("no screen cell at " + std::to_string(row) + "," + std::to_string(col));
  return cells_[index(row, col)];
}

Oem Screen::text(int row, int col, int width) const {
  std::string out;
  // Stops at the right edge. A zero or negative width gives an empty text, and a negative col or
  // an off-screen row throws through cell.
  for (int c = col; c < col + width && c < kScreenCols; ++c) out += static_cast<char>(cell(row, c).ch);
  return Oem::raw(std::move(out));
}

}  // namespace platform
