// Editing a text in a window whose lines wrap at the window's width: the lines of the text are
// kept as typed (ends of line only where the user pressed Enter) and wrapped for display.
#pragma once

#include <string>
#include <vector>

#include "platform/text/codepage.h"
#include "platform/text/word_wrap.h"

namespace platform {

class TextEditor {
 public:
  TextEditor(const Oem& text, int width);

  // The text with CR LF between lines.
  Oem text() const;
  bool changed() const { return changed_; }

  // Shown rows: the line they belong to and its piece.
  struct Row {
    std::size_t line;
    WrapPiece piece;
  };
  const std::vector<Row>& rows() const { return rows_; }
  Oem row_text(std::size_t row) const;
  std::size_t cursor_row() const;
  std::size_t cursor_col() const;

  void type(unsigned char c, bool insert);
  void enter();
  void backspace();
  void del();
  void left();
  void right();
  void up() { move_rows(-1); }
  void down() { move_rows(1); }
  void page_up(int rows) { move_rows(-rows); }
  void page_down(int rows) { move_rows(rows); }
  void home();
  void end();
  void top();
  void bottom();

 private:
  void layout();
  void move_rows(int delta);
  // Puts the cursor on `row` at column `col` (or the row's end).
  void place(std::size_t row, std::size_t col);
  void edited();

  std::vector<std::string> lines_;
  std::vector<Row> rows_;
  int width_;
  std::size_t line_ = 0;
  std::size_t offset_ = 0;
  std::size_t goal_col_ = 0;  // kept while moving up and down over shorter rows
  bool changed_ = false;
};

}  // namespace platform
