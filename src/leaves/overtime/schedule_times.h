// The times of one day's schedule as the overtime forms edit them, and what the forms compute
// from them: the form total, the day total and the schedule the day has without the entry.
#pragma once

#include <optional>
#include <string>

#include "platform/base/date.h"
#include "platform/text/codepage.h"

namespace leaves {

// "HH:MM" times in the console's page (they are digits and a colon in either page).
struct DayTimes {
  platform::Oem entry = platform::Oem::raw("00:00");
  platform::Oem lunch_out = platform::Oem::raw("00:00");
  platform::Oem lunch_in = platform::Oem::raw("00:00");
  platform::Oem exit = platform::Oem::raw("00:00");
  bool lunch_punched = true;
  bool automatic = false;

  friend bool operator==(const DayTimes&, const DayTimes&) = default;
};

// With lunch punched, entry to lunch start plus lunch end to exit; without, entry to exit.
// Summed as the server's SUMATIEMPO sums; nothing when the sum failed (told).
std::optional<std::string> form_total(const DayTimes& times);
// Entry to lunch start plus lunch end to exit, whatever the lunch flag says.
std::optional<std::string> day_total(const DayTimes& times);

// The day's schedule as HORARIO finds it, in one statement (attendance/day/undated_schedule.h):
// true with its times, or false with "00:00" times, "S" and "N" after its text was shown.
// With `without_overtime` the day's own overtime row is passed over (the holiday or the shift);
// without `show_text` the text is not shown.
bool scheduled_times(const std::string& rut, platform::Date day, DayTimes& times, bool without_overtime = false,
                     bool show_text = true);

}  // namespace leaves
