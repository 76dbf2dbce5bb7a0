// The second statement of a period read ahead: for every scheduled day of a group of employees'
// periods, the dates of its slots, its window and the employee's punches inside the window, in
// one statement. Each day's row
// sends the server the expressions of the day assembly with the same texts (or the server's
// earlier answers to them), and the punches come with the same conditions and in the same order
// as the day assembly's punch statement (day_statements.h), so every date, window and order is
// the server's own.
#pragma once

#include <array>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "attendance/day/day_assembly.h"
#include "attendance/period/period_schedules.h"
#include "db/server.h"

namespace attendance {

// The server's answers for the slot dates and the window of a day, kept by the texts they were
// asked of (the entry moment and the four slot times): the same texts give the same answers,
// so the days of later employees with the same times send them as they are instead of asking
// again.
struct DayFrame {
  platform::Date lunch_out, lunch_return, exit;
  DayWindow window;
};
using DayFrames = std::map<std::array<std::string, 5>, DayFrame>;

// Dates the slots of every day schedule in `periods` and gathers its day from the punches of the
// employee of the same place in `clock_codes`; days without a schedule get an empty assembly.
// Nothing when the statement failed (the failure flag cleared). The answers the statement gives
// are added to `frames`.
std::optional<std::vector<std::vector<DayAssembly>>> read_period_punches(db::Server& server,
                                                                         const std::vector<std::string>& clock_codes,
                                                                         std::vector<std::vector<PeriodDay>>& periods,
                                                                         DayFrames& frames);

}  // namespace attendance
