// Push buttons and check boxes. A button runs its click callback on Enter, Space or a click; the
// callback can be fetched and given to another control (Enter of a text box, a grid's double-click)
// or run by code. A check box turns over on Space, Enter or a click.
#pragma once

#include <string>

#include "platform/window/control.h"

namespace platform {

class Button final : public Control {
 public:
  Button(std::string name, int x, int y, int width, std::string caption, Action on_click = {});

  const std::string& caption() const { return caption_; }
  const Action& on_click() const { return on_click_; }
  void set_on_click(Action action) { on_click_ = std::move(action); }
  void press() const { run(on_click_); }

  int content_width() const override { return static_cast<int>(caption_.size()) + 2; }
  void draw(Console& con, bool focused) const override;
  void key(int code) override;
  void click(int, int, bool) override { press(); }

 private:
  std::string caption_;
  Action on_click_;
};

class CheckBox final : public Control {
 public:
  // A width of 0 fits the caption.
  CheckBox(std::string name, int x, int y, std::string caption, bool checked = false, std::string tooltip = {},
           int width = 0);

  bool value() const { return checked_; }
  void set_value(bool checked) { checked_ = checked; }
  std::string tooltip() const override { return tooltip_; }

  int content_width() const override { return static_cast<int>(caption_.size()) + 4; }
  void draw(Console& con, bool focused) const override;
  void key(int code) override;
  void click(int, int, bool) override { checked_ = !checked_; }

 private:
  std::string caption_;
  bool checked_;
  std::string tooltip_;
};

}  // namespace platform
