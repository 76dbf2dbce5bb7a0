// The reads of a period read ahead that follow its days: the dates of the slots and the window
// of every different day schedule of a group of employees' periods (its frame), and the punches of
// the group's employees on the dates those windows can reach; each day then takes the punches of
// its window, as the day assembly takes them. The frames are the server's answers to the
// expressions of the day assembly with the same texts, and the punches come in the order of the
// day assembly's punch statement (day_statements.h), so every date, window and order is the
// server's own; the moments are compared as the day assembly compares them (take_punch).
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
// Nothing when a statement failed (the failure flag cleared). Frames already in `frames` are not
// asked again; the answers the server gives are added to it.
std::optional<std::vector<std::vector<DayAssembly>>> read_period_punches(db::Server& server,
                                                                         const std::vector<std::string>& clock_codes,
                                                                         std::vector<std::vector<PeriodDay>>& periods,
                                                                         DayFrames& frames);

}  // namespace attendance
