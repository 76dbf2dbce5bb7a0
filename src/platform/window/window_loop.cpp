// The modal loop of a window: keys and clicks, the focus, the system menu.
#include <vector>

#include "platform/console/keys.h"
#include "platform/console/screen_keeper.h"
#include "platform/widgets/menu.h"
#include "platform/window/window.h"
#include "platform/window/window_colors.h"

namespace platform {
namespace {

using namespace literals;

// Mouse reports are asked for while a window is shown, and stopped however it ends.
class MouseReports {
 public:
  MouseReports() { console().report_mouse(true); }
  ~MouseReports() { console().report_mouse(false); }
  MouseReports(const MouseReports&) = delete;
  MouseReports& operator=(const MouseReports&) = delete;
};

}  // namespace

// The keeper is constructed before the mouse guard, so it is destroyed after it: mouse reports
// stop first, then the saved screen is put back, whether the loop ends normally or by an
// exception.
void Window::activate(std::source_location where) {
  ScreenKeeper keeper;
  MouseReports mouse;
  lay_out();
  // A focus kept from an earlier activation or from set_focus stays; otherwise the first control
  // that takes focus gets it.
  if (focus_ < 0) move_focus(1);
  active_ = true;
  // release() only clears active_, so a callback that closes the window finishes its key first and
  // the loop ends on the next check.
  while (active_) {
    draw();
    handle(console().wait_key(where));
  }
}

void Window::move_focus(int step) {
  const int n = static_cast<int>(controls_.size());
  for (int i = 1; i <= n; ++i) {
    // With no focus, a forward step tries 0, 1, …, n-1 and a backward one n-1, …, 0. Otherwise the
    // double modulo wraps negatives: n = 4, focus 0, step -1, i = 1 gives (-1 % 4 + 4) % 4 = 3. At
    // i = n the current control itself is tried last. With no controls, or none that take focus,
    // the focus is left unchanged.
    const int next = focus_ < 0 ? (step > 0 ? i - 1 : n - i) : ((focus_ + step * i) % n + n) % n;
    if (controls_[static_cast<std::size_t>(next)]->takes_focus()) return set_focus(*controls_[static_cast<std::size_t>(next)]);
  }
}

void Window::handle(int code) {
  if (key::is_click(code)) return handle_click(code);
  switch (code) {
    case key::kEsc: release(); break;
    case key::kTab: move_focus(1); break;
    case key::kShiftTab: move_focus(-1); break;
    case key::kF10:
      if (style_.system_menu) system_menu();
      break;
    default:
      // Keys reach a control only while one holds the focus.
      if (focus_ >= 0) controls_[static_cast<std::size_t>(focus_)]->key(code);
  }
}

void Window::handle_click(int code) {
  const int row = key::click_row(code), col = key::click_col(code);
  const CellRect frame = cells();
  // Title-bar clicks are handled here alone: the system box spans three columns after the left
  // corner, the close and maximise boxes three columns each, and a click anywhere else on the row
  // does nothing.
  if (style_.title_bar && row == frame.top) {
    if (style_.system_menu && col >= frame.left + 1 && col <= frame.left + 3) return system_menu();
    if (col >= close_box_col() && col <= close_box_col() + 2) return release();
    if (style_.maximize_box && col >= maximize_box_col() && col <= maximize_box_col() + 2) {
      maximized_ = !maximized_;
      return lay_out();
    }
    return;
  }
  // The last control defined over the cell is the one drawn on top.
  for (auto it = controls_.rbegin(); it != controls_.rend(); ++it) {
    Control& control = **it;
    // The focus is set before the click, so the control already counts as focused while it handles
    // it.
    if (!control.takes_focus() || !control.cells().contains(row, col)) continue;
    set_focus(control);
    return control.click(row, col, key::is_double_click(code));
  }
}

void Window::system_menu() {
  const CellRect frame = cells();
  std::vector<MenuPrompt> prompts;
  std::vector<int> actions;  // 1 maximise or restore, 2 close
  const int top = frame.top + 1, left = frame.left + 1;
  if (style_.maximize_box) {
    // Each prompt takes the next row inside the frame, so maximise or restore, when present, comes
    // before Cerrar; actions runs parallel to prompts.
    prompts.push_back({top + 1 + static_cast<int>(prompts.size()), left + 1, maximized_ ? " Restaurar  "_oem : " Maximizar  "_oem});
    actions.push_back(1);
  }
  prompts.push_back({top + 1 + static_cast<int>(prompts.size()), left + 1, " Cerrar     "_oem});
  actions.push_back(2);
  int chosen = 0;
  {
    const int bottom = top + static_cast<int>(prompts.size()) + 1;
    ScreenKeeper keeper(top, left, bottom, left + 13);
    console().set_colors(color_pair_text(window_colors::kBody) + "," + color_pair_text(window_colors::kFocus));
    console().box(top, left, bottom, left + 13, kSingleFrame, window_colors::kBody);
    chosen = light_bar_menu(prompts, 1);
  }
  // A result of 0 leaves the window as it was.
  if (chosen == 0) return;
  // chosen counts from 1, so chosen - 1 indexes actions.
  if (actions[static_cast<std::size_t>(chosen - 1)] == 2) return release();
  maximized_ = !maximized_;
  lay_out();
}

}  // namespace platform
