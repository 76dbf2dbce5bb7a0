/*
 * Holds rows of Windows-1252 texts, one per heading, along with a selected row (0 for none) and
 * the first row shown. set_selected_row moves first_shown_ just enough to keep the selection in
 * view, and keys and clicks select through it. Drawing turns each row into one screen line, column
 * by column, with widths converted from pixels to cells.
 */
#include "platform/window/grid.h"

#include <algorithm>

#include "platform/console/keys.h"
#include "platform/window/window_colors.h"

namespace platform {
namespace {

Attr body_color(const std::optional<Rgb>& background) {
  if (!background) return window_colors::kField;
  const int bg = nearest_console_color(*background);
  return Attr(bg == 0 ? 7 : 0, bg);
}

// A cell as one screen line: control characters (line ends of observations) as blanks.
Oem shown(const std::string& ansi) {
  std::string line = ansi;
  for (char& c : line)
    if (static_cast<unsigned char>(c) < 32) c = ' ';
  return to_oem(line);
}

}  // namespace

Grid::Grid(std::string name, PixelRect place, std::vector<std::string> headings, std::vector<int> widths,
           std::optional<Rgb> background, Action on_double_click)
    : Control(std::move(name), place),
      headings_(std::move(headings)),
      widths_(std::move(widths)),
      color_(body_color(background)),
      on_double_click_(std::move(on_double_click)) {
  // A missing width becomes 100 pixels, which column_cells turns into 10 cells; widths beyond the
  // headings are dropped.
  widths_.resize(headings_.size(), 100);
}

std::vector<int> Grid::column_cells() const {
  std::vector<int> cols;
  // Each column gets at least one cell, so even a narrow column keeps its place.
  for (int width : widths_) cols.push_back(std::max(cell_column(width), 1));
  return cols;
}

void Grid::remove_all_rows() {
  rows_.clear();
  selected_ = 0;
  first_shown_ = 1;
}

void Grid::add_row(Row row) {
  // Rows are padded or cut to the number of headings so that compose and cell() can index every
  // column.
  row.resize(headings_.size());
  rows_.push_back(std::move(row));
}

void Grid::set_selected_row(int row) {
  // An out-of-range row deselects and leaves the scroll position where it was.
  selected_ = row >= 1 && row <= row_count() ? row : 0;
  if (selected_ == 0) return;
  // With 10 body rows and first_shown_ 1, selecting 15 gives clamp(1, 6, 15) = 6, so rows 6 to 15
  // are shown. Selecting 3 from first_shown_ 6 gives clamp(6, 1, 3) = 3.
  first_shown_ = std::clamp(first_shown_, std::max(selected_ - body_rows() + 1, 1), selected_);
}

std::string Grid::cell(int row, int column) const {
  if (row < 1 || row > row_count() || column < 1 || column > static_cast<int>(headings_.size())) return {};
  return rows_[static_cast<std::size_t>(row - 1)][static_cast<std::size_t>(column - 1)];
}

void Grid::draw(Console& con, bool focused) const {
  const CellRect& area = cells();
  const auto line_width = static_cast<std::size_t>(area.cols());
  // Each text starts a column and leaves its last cell blank, as a gap before the next one.
  auto compose = [&](const std::vector<std::string>& texts) {
    Oem line;
    const std::vector<int> cols = column_cells();
    for (std::size_t i = 0; i < texts.size(); ++i) {
      const auto width = static_cast<std::size_t>(cols[i]);
      line += shown(texts[i]).substr(0, width - 1).fit(width);
    }
    // A line longer than the grid is cut at its right edge, and a shorter one is padded.
    return line.fit(line_width);
  };
  con.say(area.top, area.left, compose(headings_), window_colors::kHeading);
  for (int r = 0; r < body_rows(); ++r) {
    const int row = first_shown_ + r;
    const bool selected = row == selected_;
    // While the grid is unfocused, the selected row stays marked in a quieter color.
    const Attr attr = !selected ? color_ : focused ? window_colors::kFocus : window_colors::kQuietSelection;
    // Rows past the last one are drawn blank, so old screen content is overwritten.
    const Oem line = row <= row_count() ? compose(rows_[static_cast<std::size_t>(row - 1)]) : Oem::blanks(line_width);
    con.say(area.top + 1 + r, area.left, line, attr);
  }
}

void Grid::move_to(int row) {
  if (row_count() == 0) return;
  set_selected_row(std::clamp(row, 1, row_count()));
}

void Grid::key(int code) {
  const int from = selected_ == 0 ? 0 : selected_;
  switch (code) {
    case key::kDown: move_to(from + 1); break;
    // With no selection, Up and Down both select row 1. PgUp and PgDn are clamped by move_to to
    // the first or last row.
    case key::kUp: move_to(from == 0 ? 1 : from - 1); break;
    case key::kPgDn: move_to(from + body_rows()); break;
    case key::kPgUp: move_to(from - body_rows()); break;
    case key::kHome:
    case key::kCtrlPgUp: move_to(1); break;
    case key::kEnd:
    case key::kCtrlPgDn: move_to(row_count()); break;
    case key::kEnter: run(on_double_click_); break;
    default: break;
  }
}

void Grid::click(int row, int, bool twice) {
  // The row just under the headings is first_shown_. With cells().top 5 and first_shown_ 3, a
  // click on screen row 7 selects row 4.
  const int clicked = first_shown_ + row - cells().top - 1;
  if (row == cells().top || clicked > row_count()) return;  // the headings, or below the last row
  set_selected_row(clicked);
  if (twice) run(on_double_click_);
}

}  // namespace platform
