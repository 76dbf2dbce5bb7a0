// A date picker: its value is always a date. Digits typed over "dd/mm/yyyy" change it once they
// make a date (a typed day that does not exist is put back when the focus leaves, with a tone);
// Up and Down move it a day later or earlier, PgDn and PgUp a month (as a calendar pages).
#pragma once

#include "platform/base/date.h"
#include "platform/widgets/edit_buffer.h"
#include "platform/window/control.h"

namespace platform {

class DatePicker final : public Control {
 public:
  DatePicker(std::string name, PixelRect place, Date initial);

  Date value() const { return value_; }
  void set_value(Date date);

  int content_width() const override { return 10; }
  void draw(Console& con, bool focused) const override;
  void place_cursor(Console& con) const override;
  void key(int code) override;
  void leave() override;
  void enter() override;

 private:
  void show_value();
  void settle();

  Date value_;
  EditBuffer buffer_;
};

// The same day `months` months later (earlier when negative), or the month's last day when it
// has fewer days.
Date add_months(Date date, int months);

}  // namespace platform
