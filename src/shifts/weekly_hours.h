// The hours a shift's week schedules: for each worked day, entry to lunch start and lunch end
// to exit, a time earlier than the one before it being on the next day.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "db/server.h"
#include "shifts/shift_timetable.h"

namespace shifts {

// SUMATIEMPO of two texts in the form it writes ("HH:MM", more hour digits from 100 hours, a minus
// when negative) is their plain sum, which the period totals also work out here; nothing for any
// other text, which only the server reads as SUMATIEMPO reads it.
std::optional<std::string> sum_without_server(const std::string& a, const std::string& b);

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
