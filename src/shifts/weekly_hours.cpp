#include "shifts/weekly_hours.h"

#include <cstdio>

#include "attendance/day/time_text.h"
#include "shell/text_routines.h"

namespace shifts {
namespace {

constexpr long kMinutesPerDay = 24 * 60;

std::string hhmm(long minutes) {
  char text[48];
  std::snprintf(text, sizeof text, "%02ld:%02ld", minutes / 60, minutes % 60);
  return text;
}

// A sum that failed shows no total; the failure is not kept for the next statement.
std::string failed(db::Server& server) {
  server.Error();
  return {};
}

}  // namespace

std::string elapsed(std::string_view a, std::string_view b) {
  long minutes = shell::minutes_of_day(b) - shell::minutes_of_day(a);
  if (minutes < 0) minutes += kMinutesPerDay;
  return hhmm(minutes);
}

std::string weekly_hours(db::Server& server, const std::array<ShiftDay, kWeekdays>& days) {
  std::string week = "00:00";
  for (int day = 0; day < kWeekdays; ++day) {
    const ShiftDay& d = days[day];
    const std::string day_total = d.worked ? attendance::SUMATIEMPO(server, elapsed(d.entry, d.lunch_out),
                                                                     elapsed(d.lunch_in, d.exit))
                                           : attendance::SUMATIEMPO(server, "00:00", "00:00");
    if (day_total.empty()) return failed(server);
    week = day == 0 ? day_total : attendance::SUMATIEMPO(server, week, day_total);
    if (week.empty()) return failed(server);
  }
  return week;
}

}  // namespace shifts
