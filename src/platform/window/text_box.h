// A one-line text box: typing inserts at the cursor up to the maximum length, Left, Right, Home,
// End, Del and Backspace edit, and Enter runs the Enter callback. A text longer than the box
// scrolls within it.
#pragma once

#include <optional>
#include <string>

#include "platform/widgets/edit_buffer.h"
#include "platform/window/control.h"
#include "platform/window/rgb_color.h"

namespace platform {

class TextBox final : public Control {
 public:
  TextBox(std::string name, PixelRect place, int max_length, std::optional<Rgb> text_color = std::nullopt,
          Action on_enter = {});

  // The typed text, Windows-1252, without the blanks after it.
  std::string value() const;
  void set_value(const std::string& text);
  void set_on_enter(Action action) { on_enter_ = std::move(action); }
  int max_length() const { return max_length_; }

  void draw(Console& con, bool focused) const override;
  void place_cursor(Console& con) const override;
  void key(int code) override;
  void click(int row, int col, bool twice) override;
  void laid_out() override;

 private:
  EditBuffer empty_buffer() const;

  int max_length_;
  int columns_;  // the columns the text is shown in
  Attr color_;
  Action on_enter_;
  EditBuffer buffer_;
};

}  // namespace platform
