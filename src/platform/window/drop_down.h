// A drop-down list: shows the selected item. Up, Down, Home, End and a letter (the next item that
// starts with it) change the selection at once; Enter, Space, F4 or a click open the list, where
// Enter or a click chooses and Esc keeps the selection. Every change of the selection runs the
// change callback.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/window/control.h"
#include "platform/window/rgb_color.h"

namespace platform {

class DropDown final : public Control {
 public:
  // `items` are Windows-1252; `list_height` is the open list's height in pixels.
  DropDown(std::string name, int x, int y, int width, int list_height, std::vector<std::string> items,
           int selected = 1, std::optional<Rgb> background = std::nullopt, Action on_change = {});

  // The selected item number, 1-based (0 for an empty list).
  int value() const { return selected_; }
  // Selects without running the change callback.
  void set_value(int item);
  const std::vector<std::string>& items() const { return items_; }
  void set_on_change(Action action) { on_change_ = std::move(action); }

  void draw(Console& con, bool focused) const override;
  void key(int code) override;
  void click(int, int, bool) override { open_list(); }

 private:
  void select(int item);
  void open_list();
  int next_starting_with(int code) const;

  int list_height_;
  std::vector<std::string> items_;
  int selected_;
  Attr color_;
  Action on_change_;
};

}  // namespace platform
