/*
 * Holds a window's controls, lays them out in console cells, tracks the focused one and draws the
 * whole window. Each control is adopted once under a unique name and points back to its window, so
 * Control::focus goes through set_focus. lay_out must run before draw, because drawing uses the
 * cell rectangles it stores. It turns pixel places into cells, then pushes controls right where a
 * label on their row would overlap them. process_messages redraws at most every kShowInterval
 * seconds while the window is active.
 */
#include "platform/window/window.h"

#include <algorithm>
#include <chrono>
#include <map>

#include "platform/window/window_colors.h"

namespace platform {
namespace {

constexpr unsigned char kSystemBox = 0xFE;  // ■
constexpr unsigned char kMaximizeArrow = 0x18;  // ↑
// A long job shows the window at most this often, so that adding many rows stays quick.
constexpr double kShowInterval = 0.1;

double steady_seconds() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// Rectangles share a row when their row ranges overlap even in part: rows 2 to 4 and 4 to 6 do.
bool same_rows(const CellRect& a, const CellRect& b) { return a.top <= b.bottom && b.top <= a.bottom; }

}  // namespace

void Control::focus() {
  if (window_ != nullptr) window_->set_focus(*this);
}

Window::Window(std::string name, std::string caption, PixelRect place, WindowStyle style)
    : name_(std::move(name)), caption_(std::move(caption)), place_(place), style_(style) {}

void Window::adopt(std::unique_ptr<Control> control) {
  if (find(control->name()) != nullptr) throw std::logic_error("window " + name_ + ": control " + control->name() + " twice");
  control->window_ = this;
  controls_.push_back(std::move(control));
}

Control* Window::find(std::string_view name) const {
  for (const auto& control : controls_)
    if (control->name() == name) return control.get();
  return nullptr;
}

void Window::center() {
  place_.x = (desktop_width() - place_.width) / 2;
  place_.y = (desktop_height() - place_.height) / 2;
}

CellRect Window::cells() const {
  // A maximized window covers the whole desktop, and place_ is left unchanged.
  if (maximized_) return cells_of(PixelRect{0, 0, desktop_width(), desktop_height()}, 0, 0);
  return cells_of(place_, 0, 0);
}

void Window::lay_out() {
  const CellRect frame = cells();
  for (const auto& control : controls_) {
    // Control places are relative to the window: offset to start one row below the frame's top row
    // and at its left column.
    CellRect c = cells_of(control->place(), frame.top + 1, frame.left);
    if (control->single_row()) c.bottom = c.top;
    const int content_right = c.left + control->content_width() - 1;
    // A label spans exactly its text; other controls keep their own width but grow to fit their
    // content.
    c.right = control->is_label() ? content_right : std::max(c.right, content_right);
    control->cells_ = c;
  }
  // The columns of controls (same x) that a label on their row reaches, and how far they must go.
  std::map<int, int> needed_left;
  for (const auto& label : controls_) {
    if (!label->is_label()) continue;
    for (const auto& control : controls_) {
      const CellRect& c = control->cells_;
      // Only non-label controls on an overlapping row that start at or right of the label's left
      // edge are counted.
      if (control->is_label() || !same_rows(label->cells_, c) || c.left < label->cells_.left) continue;
      // Such a control must start two columns past the label's end: a label ending at column 12
      // over a box at 13 asks for 14. The need is keyed by pixel x, so every control in that
      // column moves together and aligned fields stay aligned.
      if (label->cells_.right + 2 > c.left)
        needed_left[control->place().x] = std::max(needed_left[control->place().x], label->cells_.right + 2);
    }
  }
  for (const auto& control : controls_) {
    const auto moved = needed_left.find(control->place().x);
    // Controls already far enough right stay put. A moved one keeps its right edge unless its
    // content needs more, so it can lose columns, which TextBox::laid_out then handles.
    if (control->is_label() || moved == needed_left.end() || control->cells_.left >= moved->second) continue;
    CellRect& c = control->cells_;
    c.left = moved->second;
    c.right = std::max(c.right, c.left + control->content_width() - 1);
  }
  // Runs after all moves, so each control sees its final cells.
  for (const auto& control : controls_) control->laid_out();
}

void Window::set_focus(const Control& control) {
  for (int i = 0; i < static_cast<int>(controls_.size()); ++i) {
    // Nothing happens for a control that is already focused or not in this window; otherwise the
    // old control gets leave before the new one gets enter.
    if (controls_[static_cast<std::size_t>(i)].get() != &control || i == focus_) continue;
    if (focus_ >= 0) controls_[static_cast<std::size_t>(focus_)]->leave();
    focus_ = i;
    controls_[static_cast<std::size_t>(i)]->enter();
  }
}

const Control* Window::focused() const {
  return focus_ >= 0 ? controls_[static_cast<std::size_t>(focus_)].get() : nullptr;
}

// "[X]" ends one column before the right frame line; the maximize box sits four columns to its
// left, with one blank between them.
int Window::close_box_col() const { return cells().right - 3; }
int Window::maximize_box_col() const { return cells().right - 7; }

void Window::draw() const {
  Console& con = console();
  const CellRect frame = cells();
  con.box(frame.top, frame.left, frame.bottom, frame.right, kSingleFrame, window_colors::kBody);
  if (style_.title_bar) {
    con.clear(frame.top, frame.left, frame.top, frame.right, window_colors::kCaption);
    if (style_.system_menu)
      con.say(frame.top, frame.left + 1, Oem::raw(std::string("[") + static_cast<char>(kSystemBox) + "]"), window_colors::kCaption);
    // The caption starts after the system box and is cut to the frame width minus 14 to leave room
    // for the boxes; a 30-column frame shows at most 16 characters.
    con.say(frame.top, frame.left + 5, to_oem(caption_).substr(0, static_cast<std::size_t>(std::max(frame.cols() - 14, 0))),
            window_colors::kCaption);
    if (style_.maximize_box)
      con.say(frame.top, maximize_box_col(), Oem::raw(std::string("[") + static_cast<char>(kMaximizeArrow) + "]"),
              window_colors::kCaption);
    con.say(frame.top, close_box_col(), Oem::raw("[X]"), window_colors::kCaption);
  }
  // Controls are drawn in adoption order, so a later control draws over an earlier one it
  // overlaps; only the focused one is told it has focus.
  for (int i = 0; i < static_cast<int>(controls_.size()); ++i) controls_[static_cast<std::size_t>(i)]->draw(con, i == focus_);
  const Control* with_focus = focused();
  // The focused control's tooltip is written over the bottom frame line.
  if (with_focus != nullptr && !with_focus->tooltip().empty())
    con.say(frame.bottom, frame.left + 2, to_oem(" " + with_focus->tooltip() + " "), window_colors::kBody);
  // The cursor is placed after all drawing, so it ends in the focused control; with no focus it is
  // hidden.
  if (with_focus != nullptr)
    with_focus->place_cursor(con);
  else
    con.set_cursor_shape(CursorShape::kHidden);
}

void Window::process_messages() {
  if (!active_) return;
  const double now = steady_seconds();
  // last_shown_ changes only when drawing: after a redraw at 5.00 s, calls at 5.04 and 5.09 return
  // at once, and a call at 5.10 draws.
  if (now - last_shown_ < kShowInterval) return;
  last_shown_ = now;
  draw();
  console().flush();
}

}  // namespace platform
