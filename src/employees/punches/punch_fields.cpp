/*
 * Builds the date and time fields that both punch entries share. A time field cannot be left until
 * its text is a real clock time. The date is read into a copy, so Esc leaves the caller's date
 * untouched.
 */
#include "employees/punches/punch_fields.h"

#include "platform/base/clock_time.h"
#include "platform/console/console.h"

namespace employees {

using namespace platform::literals;

namespace {
const platform::Picture kTimePicture("99:99");
}  // namespace

platform::Oem blank_time() { return "  :  "_oem; }

bool complete_time(const platform::Oem& time) {
  return platform::is_clock_time(time.str());
}

platform::FormField& add_time_field(platform::Form& form, int row, int col, const char* name, platform::Oem& time) {
  // The check captures `time` by reference, so that variable must outlive the read of the form.
  return form.add(row, col, name, time, kTimePicture).valid([&time] { return complete_time(time); });
}

bool read_punch_date(int row, int col, platform::Date& date) {
  auto& con = platform::console();
  con.say(row, col, "Fecha:"_oem);
  platform::Date typed = date;
  platform::Form form;
  form.add(row, col + 7, "FECHA", typed).valid([&typed] { return !typed.empty(); });
  // Only a finished read copies the date back.
  if (!form.read()) return false;
  date = typed;
  return true;
}

}  // namespace employees
