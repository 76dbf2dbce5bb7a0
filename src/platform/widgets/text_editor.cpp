/*
 * Keeps a text as logical lines plus a cursor given as a line index and an offset in that line.
 * The display rows are derived from the lines by wrapping each one at width_ with wrap_pieces.
 * Every editing method changes lines_ and then calls edited(), which marks the text changed,
 * rebuilds rows_ and sets goal_col_. Plain cursor moves leave rows_ as it is. Vertical moves go
 * through rows: cursor_row finds the row holding the offset and place turns a row and column back
 * into a line and offset. Both therefore depend on rows_ being rebuilt after each edit.
 */
#include "platform/widgets/text_editor.h"

#include <algorithm>

namespace platform {

// The width is at least 1, so wrapping always has a column to fill.
TextEditor::TextEditor(const Oem& text, int width) : width_(std::max(width, 1)) {
  const std::string& bytes = text.str();
  for (std::string_view line : split_lines(bytes)) lines_.emplace_back(line);
  // A text that ends with a line end has an empty last line, where the cursor can go and which
  // the text given back keeps.
  if (lines_.empty() || bytes.back() == '\n' || bytes.back() == '\r') lines_.emplace_back();
  layout();
}

Oem TextEditor::text() const {
  std::string out;
  for (std::size_t i = 0; i < lines_.size(); ++i) {
    // Lines are always joined with CR LF, so a lone LF or CR in the input comes back as CR LF.
    if (i) out += "\r\n";
    out += lines_[i];
  }
  return Oem::raw(std::move(out));
}

void TextEditor::layout() {
  rows_.clear();
  for (std::size_t i = 0; i < lines_.size(); ++i)
    for (const WrapPiece& piece : wrap_pieces(lines_[i], width_)) rows_.push_back({i, piece});
}

Oem TextEditor::row_text(std::size_t row) const {
  const Row& r = rows_.at(row);
  // A piece longer than the width is cut to the width for display.
  return Oem::raw(lines_[r.line].substr(r.piece.start, std::min<std::size_t>(r.piece.length, width_)));
}

std::size_t TextEditor::cursor_row() const {
  for (std::size_t r = 0; r < rows_.size(); ++r) {
    const Row& row = rows_[r];
    if (row.line != line_) continue;
    const bool last_piece = r + 1 == rows_.size() || rows_[r + 1].line != line_;
    // An offset before piece.next belongs to this row. The last piece of a line also takes any
    // offset past it, including the line's end. If no row matches, the result is 0.
    if (offset_ < row.piece.next || last_piece) return r;
  }
  return 0;
}

std::size_t TextEditor::cursor_col() const {
  const Row& row = rows_[cursor_row()];
  // The column is capped at width-1, so a cursor at the end of a full row stays inside the window.
  return std::min<std::size_t>(offset_ - row.piece.start, static_cast<std::size_t>(width_ - 1));
}

void TextEditor::place(std::size_t row, std::size_t col) {
  const Row& r = rows_[row];
  const bool last_piece = row + 1 == rows_.size() || rows_[row + 1].line != r.line;
  std::size_t end = r.piece.start + r.piece.length;
  // On a row that is not its line's last, the offset must stay before piece.next, or cursor_row
  // would report the following row. Example: a piece with start 0, length 10 and next 10 gives end
  // 9.
  if (!last_piece && end >= r.piece.next) end = r.piece.next - 1;  // stay on this row
  line_ = r.line;
  offset_ = std::min(r.piece.start + col, end);
}

void TextEditor::edited() {
  changed_ = true;
  layout();
  // After an edit the remembered column becomes the column the cursor now has.
  goal_col_ = cursor_col();
}

void TextEditor::type(unsigned char c, bool insert) {
  std::string& line = lines_[line_];
  // Typing at or past the line's end appends, even in overwrite mode.
  if (insert || offset_ >= line.size())
    line.insert(offset_, 1, static_cast<char>(c));
  else
    line[offset_] = static_cast<char>(c);
  ++offset_;
  edited();
}

void TextEditor::enter() {
  // Enter moves the text after the cursor onto a new following line and puts the cursor at that
  // line's start.
  std::string rest = lines_[line_].substr(offset_);
  lines_[line_].erase(offset_);
  lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(line_) + 1, std::move(rest));
  ++line_;
  offset_ = 0;
  edited();
}

void TextEditor::backspace() {
  if (offset_ > 0) {
    lines_[line_].erase(--offset_, 1);
  } else if (line_ > 0) {
    offset_ = lines_[line_ - 1].size();
    lines_[line_ - 1] += lines_[line_];
    lines_.erase(lines_.begin() + static_cast<std::ptrdiff_t>(line_));
    --line_;
  } else {
    // At the very start of the text nothing changes, and changed_ is not set.
    return;
  }
  edited();
}

void TextEditor::del() {
  if (offset_ < lines_[line_].size()) {
    lines_[line_].erase(offset_, 1);
  } else if (line_ + 1 < lines_.size()) {
    lines_[line_] += lines_[line_ + 1];
    lines_.erase(lines_.begin() + static_cast<std::ptrdiff_t>(line_) + 1);
  } else {
    return;
  }
  edited();
}

void TextEditor::left() {
  if (offset_ > 0) {
    --offset_;
  } else if (line_ > 0) {
    --line_;
    offset_ = lines_[line_].size();
  }
  goal_col_ = cursor_col();
}

void TextEditor::right() {
  if (offset_ < lines_[line_].size()) {
    ++offset_;
  } else if (line_ + 1 < lines_.size()) {
    ++line_;
    offset_ = 0;
  }
  goal_col_ = cursor_col();
}

void TextEditor::move_rows(int delta) {
  const auto last = static_cast<long>(rows_.size()) - 1;
  // The target row is clamped to the first and last row. goal_col_ is left alone, so crossing a
  // short row and coming back restores the column.
  const long target = std::clamp(static_cast<long>(cursor_row()) + delta, 0L, last);
  place(static_cast<std::size_t>(target), goal_col_);
}

void TextEditor::home() {
  place(cursor_row(), 0);
  goal_col_ = 0;
}

void TextEditor::end() {
  // A column of width_ is past any row, so place stops at the row's end.
  place(cursor_row(), static_cast<std::size_t>(width_));
  goal_col_ = cursor_col();
}

// Top and bottom only move the cursor and need no new layout.
void TextEditor::top() {
  line_ = 0;
  offset_ = 0;
  goal_col_ = 0;
}

void TextEditor::bottom() {
  line_ = lines_.size() - 1;
  offset_ = lines_[line_].size();
  goal_col_ = cursor_col();
}

}  // namespace platform
