// The fields both punch entries ask: the date and the time of a punch.
#pragma once

#include "platform/text/codepage.h"
#include "platform/base/date.h"
#include "platform/widgets/form.h"

namespace employees {

// An unfilled time field.
platform::Oem blank_time();

// A time a punch can be stored with: all five characters filled and a real time of day.
bool complete_time(const platform::Oem& time);

// A time field that cannot be left until its time is complete.
platform::FormField& add_time_field(platform::Form& form, int row, int col, const char* name, platform::Oem& time);

// "Fecha:" at (row, col) and the date beside it, which must not be left empty. False on Esc;
// `date` then keeps what it held.
bool read_punch_date(int row, int col, platform::Date& date);

}  // namespace employees
