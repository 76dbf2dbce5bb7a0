/*
 * Shows one item of a Windows-1252 list, kept as a 1-based number (0 only for an empty list). All
 * selection changes go through select(), which clamps the number through set_value() and runs the
 * change callback only when the number really changed. The open list is a framed pick list placed
 * below or above the control, depending on the room on screen.
 */
#include "platform/window/drop_down.h"

#include <algorithm>

#include "platform/console/keys.h"
#include "platform/console/screen_keeper.h"
#include "platform/text/oem_case.h"
#include "platform/widgets/pick_list.h"
#include "platform/window/window_colors.h"

namespace platform {
namespace {

constexpr unsigned char kArrowDown = 0x1F;  // ▼

Attr list_color(const std::optional<Rgb>& background) {
  if (!background) return window_colors::kField;
  const int bg = nearest_console_color(*background);
  return Attr(bg == 0 ? 7 : 0, bg);  // black text, or light text on a dark background
}

// Returns the uppercase first letter of an item, in the console's page, after trimming blanks; an
// item of blanks only gives 0.
unsigned char first_letter(const std::string& ansi) {
  const Oem text = to_oem(ansi).trimmed();
  return text.empty() ? 0 : oem_upper(static_cast<unsigned char>(text[0]));
}

}  // namespace

DropDown::DropDown(std::string name, int x, int y, int width, int list_height, std::vector<std::string> items,
                   int selected, std::optional<Rgb> background, Action on_change)
    : Control(std::move(name), PixelRect{x, y, width, 24}),
      list_height_(list_height),
      items_(std::move(items)),
      selected_(0),
      color_(list_color(background)),
      on_change_(std::move(on_change)) {
  // selected_ starts at 0 so that set_value can clamp the requested item. On a list of three, 0
  // becomes 1 and 9 becomes 3, while an empty list stays at 0.
  set_value(selected);
}

void DropDown::set_value(int item) {
  const int n = static_cast<int>(items_.size());
  selected_ = n == 0 ? 0 : std::clamp(item, 1, n);
}

void DropDown::select(int item) {
  const int before = selected_;
  set_value(item);
  // At an end, Up on item 1 clamps back to 1, so nothing changed and no callback runs.
  if (selected_ != before) run(on_change_);
}

void DropDown::draw(Console& con, bool focused) const {
  // The last column is left for the arrow drawn at cells().right.
  const auto width = static_cast<std::size_t>(std::max(cells().cols() - 1, 0));
  const Oem text = selected_ == 0 ? Oem{} : to_oem(items_[static_cast<std::size_t>(selected_ - 1)]);
  con.say(cells().top, cells().left, text.fit(width), focused ? window_colors::kFocus : color_);
  con.say(cells().top, cells().right, Oem::raw(std::string(1, static_cast<char>(kArrowDown))), window_colors::kButton);
}

int DropDown::next_starting_with(int code) const {
  const unsigned char letter = oem_upper(static_cast<unsigned char>(code));
  const int n = static_cast<int>(items_.size());
  for (int step = 1; step <= n; ++step) {
    // The search runs cyclically from the item after the selection. With 5 items and item 4
    // selected, the steps give 5, then 1, 2, 3, 4. When nothing matches, the selection comes back
    // unchanged and select() runs no callback.
    const int item = (selected_ - 1 + step) % n + 1;
    if (first_letter(items_[static_cast<std::size_t>(item - 1)]) == letter) return item;
  }
  return selected_;
}

void DropDown::key(int code) {
  switch (code) {
    case key::kUp: select(selected_ - 1); break;
    case key::kDown: select(selected_ + 1); break;
    case key::kHome: select(1); break;
    case key::kEnd: select(static_cast<int>(items_.size())); break;
    case key::kEnter:
    case key::kSpace:
    case key::kF4: open_list(); break;
    default:
      if (key::is_printable(code) && !items_.empty()) select(next_starting_with(code));
  }
}

void DropDown::open_list() {
  if (items_.empty()) return;
  Console& con = console();
  const int n = static_cast<int>(items_.size());
  // The height in rows comes from pixels and is cut to the number of items. For example, 200
  // pixels is 12 rows, and with 5 items it becomes 5.
  const int wanted = std::clamp(cell_row(list_height_), 1, n);
  const int below = kLastRow - 1 - cells().bottom;  // rows under the control, less the frame
  const int above = cells().top - 1;
  // The list opens downward when at least three rows (or the whole list, if shorter) fit under the
  // control, or when there is no more room above than below. Otherwise it opens upward.
  const bool down = below >= std::min(wanted, 3) || below >= above;
  const int rows = std::min(wanted, std::max(down ? below : above, 1));
  // Downward, the row below the control takes the frame's top line. Upward, the frame's bottom
  // line lands on the row just above the control.
  const int top = down ? cells().bottom + 2 : cells().top - 1 - rows;
  const int left = cells().left, right = std::min(cells().right, kLastCol - 1);

  // Covers the frame, one cell around the list rows, and stays alive until the function returns.
  ScreenKeeper keeper(top - 1, left - 1, top + rows, right + 1);
  con.set_colors(color_pair_text(color_) + "," + color_pair_text(window_colors::kFocus));
  con.box(top - 1, left - 1, top + rows, right + 1, kSingleFrame, color_);
  std::vector<Oem> lines;
  for (const auto& item : items_) lines.push_back(to_oem(item));
  const int chosen = pick_list(top, left, top + rows - 1, right, lines, {}, selected_, 0);
  // A result of 0 or less leaves the selection as it was.
  if (chosen > 0) select(chosen);
}

}  // namespace platform
