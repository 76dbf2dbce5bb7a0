// A grid of text rows under a line of column headings. Up, Down, PgUp, PgDn, Home and End move
// the selected row (the first key selects the first row when none is); Enter or a double-click
// runs the double-click callback; a click selects the row it falls on. Cells longer than their
// column are cut on screen; line ends inside a cell show as blanks.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/base/system_result.h"
#include "platform/window/control.h"
#include "platform/window/rgb_color.h"
#include "platform/window/spreadsheet.h"

namespace platform {

class Grid final : public Control {
 public:
  using Row = std::vector<std::string>;  // Windows-1252 texts

  // `widths` in pixels, one per heading.
  Grid(std::string name, PixelRect place, std::vector<std::string> headings, std::vector<int> widths,
       std::optional<Rgb> background = std::nullopt, Action on_double_click = {});

  const std::vector<std::string>& headings() const { return headings_; }
  // Each column's width in cells.
  std::vector<int> column_cells() const;

  void remove_all_rows();
  void add_row(Row row);
  int row_count() const { return static_cast<int>(rows_.size()); }
  // The selected row number, 1-based; 0 when none is.
  int selected_row() const { return selected_; }
  void set_selected_row(int row);
  // The text of a cell (1-based row and column); empty outside the grid.
  std::string cell(int row, int column) const;
  void set_on_double_click(Action action) { on_double_click_ = std::move(action); }
  // Gives the grid the window's focus.
  void give_focus() { focus(); }

  // Where the export writes and how it shows the file (see spreadsheet.h).
  void set_export_setup(SpreadsheetSetup setup) { export_setup_ = std::move(setup); }
  // Writes the headings and the rows from the selected one to the last into a new sheet and shows
  // it (every row when none is selected); failures are told in an information box.
  void export_to_spreadsheet() const;

  bool single_row() const override { return false; }
  void draw(Console& con, bool focused) const override;
  void key(int code) override;
  void click(int row, int col, bool twice) override;

 private:
  int body_rows() const { return std::max(cells().rows() - 1, 1); }
  void move_to(int row);

  std::vector<std::string> headings_;
  std::vector<int> widths_;
  Attr color_;
  Action on_double_click_;
  std::vector<Row> rows_;
  int selected_ = 0;
  int first_shown_ = 1;
  SpreadsheetSetup export_setup_;
};

}  // namespace platform
