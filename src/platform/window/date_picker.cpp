/*
 * Keeps a date value beside an edit buffer laid over the picture "99/99/9999". Keys either edit
 * the buffer or move the value, and the buffer is rebuilt from the value whenever the value is
 * set. Typed text becomes the value as soon as it parses as a date. settle() runs before each move
 * and when the focus leaves; if the text does not parse, it sounds a tone and restores the last
 * good date.
 */
#include "platform/window/date_picker.h"

#include <algorithm>

#include "platform/console/keys.h"
#include "platform/window/window_colors.h"

namespace platform {
namespace {

constexpr const char* kDatePicture = "99/99/9999";

EditBuffer buffer_for(Date date) { return EditBuffer(Oem::raw(date.dmy()), Picture(kDatePicture), FieldKind::kDate); }

}  // namespace

Date add_months(Date date, int months) {
  if (date.empty()) return date;
  // Months are counted from year zero so that carrying into another year is one division. From
  // 31/01/2024 with -1, the index is 2024*12 + 0 - 1 = 24287, giving year 2023 and month 12.
  const int index = date.year() * 12 + date.month() - 1 + months;
  const int year = index / 12, month = index % 12 + 1;
  // Days are tried downward from the original day until one exists, so 31/01/2024 plus one month
  // gives 29/02/2024.
  for (int day = date.day(); day > 0; --day)
    if (const Date moved = Date::ymd(year, month, day); !moved.empty()) return moved;
  return date;
}

DatePicker::DatePicker(std::string name, PixelRect place, Date initial)
    : Control(std::move(name), place), value_(initial), buffer_(buffer_for(initial)) {}

void DatePicker::set_value(Date date) {
  value_ = date;
  show_value();
}

void DatePicker::show_value() {
  // The cursor position survives the rebuild, so Up or Down leaves typing where it was.
  const std::size_t cursor = buffer_.cursor();
  buffer_ = buffer_for(value_);
  buffer_.seek(cursor);
}

void DatePicker::settle() {
  const Date typed = Date::parse_dmy(buffer_.text().str());
  if (typed.empty()) {
    console().tone(880, 1);
  } else {
    value_ = typed;
  }
  show_value();
}

void DatePicker::draw(Console& con, bool) const {
  con.say(cells().top, cells().left, buffer_.text().fit(static_cast<std::size_t>(cells().cols())), window_colors::kField);
}

void DatePicker::place_cursor(Console& con) const {
  con.set_cursor_shape(CursorShape::kNormal);
  con.set_cursor(cells().top, cells().left + static_cast<int>(buffer_.cursor()));
}

void DatePicker::key(int code) {
  switch (code) {
    // Settling first makes a half-typed date either count or be put back before the day is added.
    case key::kUp: settle(); set_value(value_ + 1); break;
    case key::kDown: settle(); set_value(value_ - 1); break;
    case key::kPgUp: settle(); set_value(add_months(value_, -1)); break;
    case key::kPgDn: settle(); set_value(add_months(value_, 1)); break;
    case key::kEnter: settle(); break;
    case key::kLeft: buffer_.left(); break;
    case key::kRight: buffer_.right(); break;
    case key::kHome: buffer_.home(); break;
    case key::kEnd: buffer_.end(); break;
    default:
      if (key::is_printable(code) && buffer_.type(static_cast<unsigned char>(code), false)) {
        // A complete, real date takes effect at once; anything else waits for the focus to leave.
        if (const Date typed = Date::parse_dmy(buffer_.text().str()); !typed.empty()) value_ = typed;
      }
  }
}

void DatePicker::leave() { settle(); }

// Typing starts again at the day: a cursor left on the year would turn a typed day into a year.
void DatePicker::enter() { buffer_.home(); }

}  // namespace platform
