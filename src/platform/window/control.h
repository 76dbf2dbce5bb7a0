// What every control of a window has: a name by which the window finds it, a place in pixels
// within the window, the cells it was laid out on, and its answers to keys and clicks. Texts of
// controls are Windows-1252, as the database gives them; controls draw them in the console's page.
#pragma once

#include <functional>
#include <string>

#include "platform/console/console.h"
#include "platform/window/geometry.h"

namespace platform {

class Window;

// A callback of a control: a click, a change, Enter, a double-click.
using Action = std::function<void()>;

class Control {
 public:
  Control(std::string name, PixelRect place) : name_(std::move(name)), place_(place) {}
  virtual ~Control() = default;
  Control(const Control&) = delete;
  Control& operator=(const Control&) = delete;

  const std::string& name() const { return name_; }
  const PixelRect& place() const { return place_; }
  // Where the window laid the control out; set when the window is drawn.
  const CellRect& cells() const { return cells_; }

  // Labels and frames are passed over by Tab.
  virtual bool takes_focus() const { return true; }
  // Columns the content needs at least (a label its text, a date picker a date).
  virtual int content_width() const { return 1; }
  // One row whatever its height in pixels (a text box of 20 or 24 pixels is one line).
  virtual bool single_row() const { return true; }
  // A label moves nothing: other controls move away from it (see Window).
  virtual bool is_label() const { return false; }
  // The tooltip shown at the window's foot while the control has the focus (Windows-1252).
  virtual std::string tooltip() const { return {}; }

  virtual void draw(Console& con, bool focused) const = 0;
  // The cursor while focused: where typing goes, or hidden.
  virtual void place_cursor(Console& con) const { con.set_cursor_shape(CursorShape::kHidden); }
  // A key while focused.
  virtual void key(int) {}
  // A click on the control's cells; it already has the focus.
  virtual void click(int, int, bool) {}
  // The focus goes elsewhere (a date picker settles what was typed).
  virtual void leave() {}
  // The focus arrives from another control.
  virtual void enter() {}
  // The window has laid the control out: cells() holds the columns it is drawn in.
  virtual void laid_out() {}

  // Makes this the window's focused control.
  void focus();
  Window* window() const { return window_; }

 private:
  friend class Window;
  std::string name_;
  PixelRect place_;
  CellRect cells_;
  Window* window_ = nullptr;
};

// Runs a callback that may be empty.
inline void run(const Action& action) {
  if (action) action();
}

}  // namespace platform
