// The hours a shift's week schedules: for each worked day, entry to lunch start and lunch end
// to exit, a time earlier than the one before it being on the next day.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "db/server.h"
#include "shifts/shift_timetable.h"

namespace shifts {

// b - a as "HH:MM", 24 hours added when b is earlier than a.
std::string elapsed(std::string_view a, std::string_view b);

// The week's total "HH:MM", the hours not wrapped at 24 (a week of 45 hours is "45:00"), as the
// thirteen additions of the server's SUMATIEMPO give it; empty text when one of them fails. The
// form shows it again as the cursor enters a field, so it asks nothing while every elapsed time
// is one SUMATIEMPO writes itself, and otherwise asks them all in one statement
// (weekly_hours_on_server).
std::string weekly_hours(db::Server& server, const std::array<ShiftDay, kWeekdays>& days);
std::string weekly_hours_on_server(db::Server& server, const std::array<ShiftDay, kWeekdays>& days);

}  // namespace shifts
