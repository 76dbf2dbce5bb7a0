#include "platform/window/text_box.h"

#include <algorithm>

#include "platform/console/keys.h"
#include "platform/window/window_colors.h"

namespace platform {
namespace {

Attr field_color(const std::optional<Rgb>& text_color) {
  if (!text_color) return window_colors::kField;
  return Attr(nearest_console_color(*text_color), window_colors::kField.bg());
}

// A field as long as the text may be, shown in the box's columns.
Picture scrolling(int columns) { return Picture("@S" + std::to_string(std::max(columns, 1))); }

}  // namespace

TextBox::TextBox(std::string name, PixelRect place, int max_length, std::optional<Rgb> text_color, Action on_enter)
    : Control(std::move(name), place),
      max_length_(std::max(max_length, 1)),
      columns_(cell_column(place.x + std::max(place.width, 1) - 1) - cell_column(place.x) + 1),
      color_(field_color(text_color)),
      on_enter_(std::move(on_enter)),
      buffer_(empty_buffer()) {}

EditBuffer TextBox::empty_buffer() const {
  return EditBuffer(Oem::blanks(static_cast<std::size_t>(max_length_)), scrolling(columns_), FieldKind::kText);
}

// A label on the box's row can push the box right and leave it fewer columns than its pixels
// give: the text scrolls within the columns drawn, so its end and the cursor stay in sight.
void TextBox::laid_out() {
  if (cells().cols() == columns_) return;
  columns_ = cells().cols();
  const std::size_t cursor = buffer_.cursor();
  buffer_ = EditBuffer(buffer_.text(), scrolling(columns_), FieldKind::kText);
  buffer_.seek(cursor);
}

std::string TextBox::value() const {
  std::string text = to_ansi(buffer_.text());
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

void TextBox::set_value(const std::string& text) {
  buffer_ = empty_buffer();
  // Named, so that the bytes outlive the loop (a temporary's str() would dangle).
  const Oem typed = to_oem(text.substr(0, static_cast<std::size_t>(max_length_)));
  for (unsigned char c : typed.str()) buffer_.type(c, false);
  buffer_.home();
}

void TextBox::draw(Console& con, bool) const {
  con.say(cells().top, cells().left, buffer_.shown_text().fit(static_cast<std::size_t>(cells().cols())), color_);
}

void TextBox::place_cursor(Console& con) const {
  con.set_cursor_shape(CursorShape::kNormal);
  con.set_cursor(cells().top, cells().left + static_cast<int>(buffer_.cursor() - buffer_.first_shown()));
}

void TextBox::key(int code) {
  switch (code) {
    case key::kEnter: run(on_enter_); break;
    case key::kLeft: buffer_.left(); break;
    case key::kRight: buffer_.right(); break;
    case key::kHome: buffer_.home(); break;
    case key::kEnd: buffer_.end(); break;
    case key::kDel: buffer_.del(); break;
    case key::kBackspace: buffer_.backspace(); break;
    default:
      // A full box refuses more: inserting would push its last character out.
      if (key::is_printable(code) && buffer_.text().str().back() == ' ')
        buffer_.type(static_cast<unsigned char>(code), true);
  }
}

void TextBox::click(int, int col, bool) {
  // The cursor goes where the click fell, or after the text when the click is past it.
  const std::size_t wanted = buffer_.first_shown() + static_cast<std::size_t>(std::max(col - cells().left, 0));
  buffer_.end();
  if (wanted >= buffer_.cursor()) return;
  buffer_.home();
  while (buffer_.cursor() < wanted) buffer_.right();
}

}  // namespace platform
