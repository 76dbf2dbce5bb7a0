// A window of the window toolkit, drawn in the console: a title bar with the system-menu box, the
// caption and the close box (and a maximise box when asked for), a frame, and the controls
// defined in it, each found by its name. Activating it shows it modally over the saved screen:
// Tab and Shift+Tab go from control to control in the order they were defined, every other key
// goes to the focused control, and Esc, the close box or the system menu (its box, or F10) close
// it. Where the terminal reports the mouse, a click focuses and works the control it falls on.
//
// Layout: pixels map to cells as geometry.h says, with (0, 0) of the controls on the row under
// the title bar. A label is as wide as its text; the controls that stand right of a label on its
// row at one same x move right as one column, far enough to leave a blank after the longest
// label, keeping their right edge unless that makes them narrower than their content.
#pragma once

#include <memory>
#include <source_location>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/window/control.h"
#include "platform/window/geometry.h"

namespace platform {

struct WindowStyle {
  bool title_bar = true;
  bool system_menu = true;
  bool minimize_box = false;  // there is nothing to minimise to on the console
  bool maximize_box = false;
  bool fixed_border = true;   // the console has no way to drag a border: every window is fixed
};

class Window {
 public:
  // `caption` is Windows-1252.
  Window(std::string name, std::string caption, PixelRect place, WindowStyle style = {});
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  const std::string& name() const { return name_; }
  const std::string& caption() const { return caption_; }
  int width() const { return place_.width; }
  int height() const { return place_.height; }

  // Defines a control of the window: add<Button>("btn_buscar", x, y, width, "Buscar").
  template <typename T, typename... Args>
  T& add(Args&&... args) {
    auto control = std::make_unique<T>(std::forward<Args>(args)...);
    T& added = *control;
    adopt(std::move(control));
    return added;
  }
  // The control of that name and kind; asking for one that is not there is a fault of the program.
  template <typename T>
  T& get(std::string_view name) const {
    if (auto* control = dynamic_cast<T*>(find(name))) return *control;
    throw std::logic_error("window " + name_ + " has no control " + std::string(name) + " of that kind");
  }

  void center();
  // Shows the window modally; returns when it is released.
  void activate(std::source_location where = std::source_location::current());
  // Closes the window: activate() returns once the callback that asked has finished.
  void release() { active_ = false; }
  bool active() const { return active_; }
  // Shows the window as its callbacks have left it, while a long job runs (a search adding rows).
  void process_messages();

  void set_focus(const Control& control);
  const Control* focused() const;
  // The cells of the window, and of each control once laid out.
  CellRect cells() const;
  void lay_out();
  void draw() const;

 private:
  void adopt(std::unique_ptr<Control> control);
  Control* find(std::string_view name) const;
  void move_focus(int step);
  void handle(int code);
  void handle_click(int code);
  void system_menu();
  int close_box_col() const;
  int maximize_box_col() const;

  std::string name_;
  std::string caption_;
  PixelRect place_;
  WindowStyle style_;
  bool maximized_ = false;
  std::vector<std::unique_ptr<Control>> controls_;
  int focus_ = -1;  // index into controls_
  bool active_ = false;
  double last_shown_ = 0;
};

}  // namespace platform
