// The values of a day's totals statement (period_totals.h) worked out here for the days where that
// gives the server's own texts: every moment a real date and an "HH:MM" time, which the server
// reads as that minute, and every difference and sum under a hundred hours, which it writes
// "HH:MM:SS" with a minus when negative and never cuts off. The other days (a date missing, a
// time typed otherwise, a difference of days on end, a negative presence or work whose items the
// server reads in its own way) are left to the server.
#pragma once

#include <array>
#include <optional>
#include <string>

#include "attendance/day/day_totals.h"

namespace attendance {

// The columns of a day in the totals statement, each as its text without the padding blanks:
// presence, work (empty on a day that is all overtime), the entry difference, the exit
// difference (the work on a day that is all overtime), the four items the listing's running
// sums add and the seconds of each item.
struct DayValues {
  std::string presence, work, entry, exit;
  std::array<std::string, 4> items;
  std::array<std::string, 4> item_seconds;
};

// Nothing where the day's values are the server's to work out.
std::optional<DayValues> day_values_here(const DayMoments& punches, const DaySchedule& schedule);

}  // namespace attendance
