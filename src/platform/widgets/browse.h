// The browse grid: rows of a BrowseSource in a rectangle, under a heading line and a heading
// separator, with the current cell in the second colour. The owner screen runs its own key loop:
//
//   Browse grid(table, 3, 4, 20, 95);
//   grid.add_column(heading, [&] { return line_of_current_row(); });
//   for (;;) {
//     grid.stabilize();
//     const int key = console().wait_key();
//     if (grid.handle_key(key)) continue;
//     ... the screen's own keys ...
//   }
//
// Moving only moves the source's cursor and marks what must be drawn; stabilize() draws it.
#pragma once

#include <functional>
#include <vector>

#include "platform/widgets/browse_source.h"
#include "platform/text/codepage.h"
#include "platform/console/color.h"

namespace platform {

class Browse {
 public:
  // Colours start as the console's standard and enhanced pairs.
  Browse(BrowseSource& source, int top, int left, int bottom, int right);

  // `value` gives the column's text for the source's current row; `width` 0 takes the wider of
  // the heading and the first value shown.
  void add_column(Oem heading, std::function<Oem()> value, int width = 0);
  void set_colors(Attr normal, Attr current) {
    normal_ = normal;
    current_ = current;
    refresh_all();
  }
  void set_heading_separator(Oem separator) {
    heading_separator_ = std::move(separator);
    refresh_all();
  }
  void set_column_separator(Oem separator) {
    column_separator_ = std::move(separator);
    refresh_all();
  }

  void up();
  void down();
  void page_up();
  void page_down();
  void go_top();
  void go_bottom();
  void left();
  void right();
  // Everything is drawn again at the next stabilize (the rows may have changed under the grid).
  void refresh_all() { redraw_all_ = true; }
  // Draws what moves and refreshes left to draw, and puts the highlight on the current cell.
  void stabilize();
  // Up, Down, PgUp, PgDn, Ctrl+PgUp, Ctrl+PgDn, Right and the refresh code; false for other keys
  // (Left is left to the owner screens, which give it their own meaning).
  bool handle_key(int key);

  bool hit_top() const { return hit_top_; }
  bool hit_bottom() const { return hit_bottom_; }
  // Screen row of the current line and the number of data rows the window has.
  int current_screen_row() const { return data_top() + row_pos_; }
  int data_rows() const { return bottom_ - data_top() + 1; }
  int column() const { return col_; }

 private:
  struct Column {
    Oem heading;
    std::function<Oem()> value;
    int width;
  };
  int data_top() const;
  bool has_headings() const;
  // Columns shown from the first visible one, with their screen columns.
  std::vector<std::pair<int, int>> layout() const;
  void draw_headings() const;
  void draw_row(int row, bool current);
  // Keeps the window full around the current row: when the rows from it down would leave lines
  // empty at the foot (a row added at the end, a list opened on its last row), rows from above
  // come in and the current row moves down the window.
  void fill_window();
  void draw_all();
  void reset_flags() { hit_top_ = hit_bottom_ = false; }

  BrowseSource& source_;
  int top_, left_, bottom_, right_;
  std::vector<Column> columns_;
  Attr normal_;
  Attr current_;
  Oem heading_separator_;
  Oem column_separator_ = Oem::raw(" ");
  int row_pos_ = 0;
  int col_ = 0;
  int first_col_ = 0;
  bool redraw_all_ = true;
  bool hit_top_ = false;
  bool hit_bottom_ = false;
};

}  // namespace platform
