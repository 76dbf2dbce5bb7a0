/*
 * Shows rows of a BrowseSource in a window, with the source's cursor always on the row drawn at
 * line row_pos_. Moves change only the cursor, row_pos_, the hit flags and redraw_all_. Before
 * moving, a move repaints the row it leaves in the normal colour, unless a full redraw is already
 * pending. stabilize then either redraws everything through draw_all or repaints only the current
 * row with its current cell highlighted. Columns scroll sideways from first_col_, and each
 * layout() call places them again from there.
 */
#include "platform/widgets/browse.h"

#include <algorithm>

#include "platform/console/console.h"
#include "platform/console/keys.h"

namespace platform {

Browse::Browse(BrowseSource& source, int top, int left, int bottom, int right)
    : source_(source), top_(top), left_(left), bottom_(bottom), right_(right),
      normal_(console().standard()), current_(console().enhanced()) {}

void Browse::add_column(Oem heading, std::function<Oem()> value, int width) {
  columns_.push_back({std::move(heading), std::move(value), width});
  refresh_all();
}

bool Browse::has_headings() const {
  return std::any_of(columns_.begin(), columns_.end(), [](const Column& c) { return !c.heading.empty(); });
}

// The data rows start under the heading line only when some column has a heading. They start under
// the separator line only when a separator is set.
int Browse::data_top() const { return top_ + (has_headings() ? 1 : 0) + (heading_separator_.empty() ? 0 : 1); }

std::vector<std::pair<int, int>> Browse::layout() const {
  std::vector<std::pair<int, int>> shown;
  int x = left_;
  for (int i = first_col_; i < static_cast<int>(columns_.size()); ++i) {
    const Column& c = columns_[static_cast<std::size_t>(i)];
    // A column with width 0 counts as its heading's width until draw_row fixes it from the first
    // value.
    const int width = c.width > 0 ? c.width : static_cast<int>(c.heading.size());
    if (i > first_col_) x += static_cast<int>(column_separator_.size());
    // The first visible column is always placed, even when it is wider than the window. Later ones
    // are placed only when they fit whole. For example, with left 0, right 9, widths 4 and 6 and
    // separator " ", the second column's x is 5, and 5 + 6 - 1 = 10 > 9 drops it.
    if (i > first_col_ && x + width - 1 > right_) break;
    shown.emplace_back(i, x);
    x += width;
  }
  return shown;
}

void Browse::draw_headings() const {
  Console& con = console();
  const auto width = static_cast<std::size_t>(right_ - left_ + 1);
  int row = top_;
  const auto shown = layout();
  if (has_headings()) {
    con.say(row, left_, Oem::blanks(width), normal_);
    for (std::size_t k = 0; k < shown.size(); ++k) {
      const auto [i, x] = shown[k];
      const Column& c = columns_[static_cast<std::size_t>(i)];
      if (k > 0) con.say(row, x - static_cast<int>(column_separator_.size()), column_separator_, normal_);
      con.say(row, x, c.heading.fit(static_cast<std::size_t>(c.width > 0 ? c.width : c.heading.size())), normal_);
    }
    ++row;
  }
  if (!heading_separator_.empty()) {
    // The separator's last character is repeated across the full width, and the whole separator is
    // drawn again at each column gap.
    const char line = heading_separator_[heading_separator_.size() - 1];
    con.say(row, left_, Oem::raw(std::string(width, line)), normal_);
    for (std::size_t k = 1; k < shown.size(); ++k)
      con.say(row, shown[k].second - static_cast<int>(column_separator_.size()), heading_separator_, normal_);
  }
}

void Browse::draw_row(int row, bool current) {
  Console& con = console();
  const int y = data_top() + row;
  const auto width = static_cast<std::size_t>(right_ - left_ + 1);
  con.say(y, left_, Oem::blanks(width), normal_);
  const auto shown = layout();
  for (std::size_t k = 0; k < shown.size(); ++k) {
    const auto [i, x] = shown[k];
    Column& c = columns_[static_cast<std::size_t>(i)];
    if (k > 0) con.say(y, x - static_cast<int>(column_separator_.size()), column_separator_, normal_);
    const Oem value = c.value();
    // The width is fixed by the first value drawn and then kept, so later values are fitted to it.
    if (c.width <= 0) c.width = static_cast<int>(std::max(c.heading.size(), value.size()));
    // Cut at the window edge, for a first column wider than the window.
    const Oem text = value.fit(static_cast<std::size_t>(c.width)).substr(0, static_cast<std::size_t>(right_ - x + 1));
    con.say(y, x, text, current && i == col_ ? current_ : normal_);
  }
  con.set_cursor(y, left_);
}

void Browse::fill_window() {
  const int rows = data_rows();
  const int after = source_.skip(rows - 1 - row_pos_);
  source_.skip(-after);
  const int empty_lines = rows - 1 - row_pos_ - after;
  if (empty_lines <= 0) return;
  // For example, with 5 rows, row_pos_ 1 and 2 rows after the current one: after is 2, empty_lines
  // is 1, and the source moves back up to 2 rows and returns. row_pos_ becomes 2, or fewer when
  // fewer rows precede the current one.
  const int above = -source_.skip(-(row_pos_ + empty_lines));
  source_.skip(above);
  row_pos_ = above;
}

void Browse::draw_all() {
  Console& con = console();
  const int rows = data_rows();
  fill_window();
  // Back to the row shown first, then down the window, then back to the current row.
  row_pos_ = -source_.skip(-row_pos_);
  int drawn = 0;
  for (int r = 0; r < rows; ++r) {
    // Drawing stops at the source's end, and drawn counts the lines actually filled.
    if (r > 0 && source_.skip(1) != 1) break;
    draw_row(r, false);
    drawn = r + 1;
  }
  if (drawn < rows)
    con.clear(data_top() + drawn, left_, bottom_, right_, normal_);
  // row_pos_ - (drawn - 1) is never positive. For example, with 5 drawn and row_pos_ 2, the cursor
  // moves back 2 rows from the last drawn row to the current one.
  source_.skip(row_pos_ - (drawn - 1));
  draw_headings();  // after the rows: columns sized by their first values
}

void Browse::stabilize() {
  // A window too small for any data line draws nothing at all.
  if (data_rows() <= 0) return;
  if (source_.empty()) {
    row_pos_ = 0;
    draw_headings();
    console().clear(data_top(), left_, bottom_, right_, normal_);
    redraw_all_ = false;
    return;
  }
  if (redraw_all_) {
    draw_all();
    redraw_all_ = false;
  }
  draw_row(row_pos_, true);
}

void Browse::down() {
  reset_flags();
  if (source_.empty()) return;
  if (!redraw_all_) draw_row(row_pos_, false);
  // At the last row skip returns 0, so the cursor and row_pos_ stay where they are, and the owner
  // can read hit_bottom().
  if (source_.skip(1) != 1) {
    hit_bottom_ = true;
  } else if (row_pos_ < data_rows() - 1) {
    ++row_pos_;
  } else {
    refresh_all();  // scrolls: the current row stays on the last line
  }
}

void Browse::up() {
  reset_flags();
  if (source_.empty()) return;
  if (!redraw_all_) draw_row(row_pos_, false);
  if (source_.skip(-1) != -1) {
    hit_top_ = true;
  } else if (row_pos_ > 0) {
    --row_pos_;
  } else {
    refresh_all();
  }
}

void Browse::page_down() {
  reset_flags();
  if (source_.empty()) return;
  const int rows = data_rows();
  const int moved = source_.skip(rows);
  if (moved == 0) {
    hit_bottom_ = true;
    return;
  }
  // For example, with 10 lines and only 4 rows left, row_pos_ becomes 9 and fill_window later
  // pulls rows in from above. After a full page, row_pos_ keeps its line.
  if (moved < rows) row_pos_ = rows - 1;  // reached the last row: show it on the last line
  refresh_all();
}

void Browse::page_up() {
  reset_flags();
  if (source_.empty()) return;
  const int rows = data_rows();
  const int moved = -source_.skip(-rows);
  if (moved == 0) {
    hit_top_ = true;
    return;
  }
  // Fewer rows above than a page: the first row goes on the first line.
  if (moved < rows) row_pos_ = 0;
  refresh_all();
}

void Browse::go_top() {
  reset_flags();
  source_.go_top();
  row_pos_ = 0;
  refresh_all();
}

void Browse::go_bottom() {
  reset_flags();
  source_.go_bottom();
  row_pos_ = data_rows() - 1;  // drawing moves it up when fewer rows precede the last
  refresh_all();
}

void Browse::right() {
  if (col_ + 1 >= static_cast<int>(columns_.size())) return;
  ++col_;
  auto visible = [&] {
    for (const auto& [i, x] : layout())
      if (i == col_) return true;
    return false;
  };
  while (!visible() && first_col_ < col_) ++first_col_;
  refresh_all();
}

void Browse::left() {
  if (col_ == 0) return;
  --col_;
  if (col_ < first_col_) first_col_ = col_;
  refresh_all();
}

bool Browse::handle_key(int key) {
  switch (key) {
    case key::kUp: up(); return true;
    case key::kDown: down(); return true;
    case key::kPgUp: page_up(); return true;
    case key::kPgDn: page_down(); return true;
    case key::kCtrlPgUp: go_top(); return true;
    case key::kCtrlPgDn: go_bottom(); return true;
    case key::kRight: right(); return true;
    case key::kRefresh: refresh_all(); return true;
    default: return false;
  }
}

}  // namespace platform
