// The rows that decide a group's days, read as the ranges they are stored as instead of once per
// employee and day: each employee's shift assignments with their shifts, newest start first;
// his leaves, in the order that picks a day's leave; his overtime entries and the holidays of
// the period. The server finds each employee's rows (its comparison of RUTs and codes) and puts
// them in order; which range covers a day is then a comparison of dates, made here.
#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "attendance/period/period_schedules.h"

namespace attendance {

struct ShiftRange {
  platform::Date first, last;
  db::Row shift;  // the `turnos_definicion` row of the assignment's shift
};

struct LeaveRange {
  platform::Date first, last;
  std::string description;
};

struct PeriodRanges {
  std::vector<std::vector<ShiftRange>> shifts;  // by employee, newest start first
  std::vector<std::vector<LeaveRange>> leaves;  // by employee, the one that covers a day first
  std::vector<std::map<platform::Date, db::Row>> overtime;  // by employee, by day
  std::set<platform::Date> holidays;
  // False when a stored date is not a real one (a zero day or month), which only the server
  // compares as it does: the days must then be read one by one.
  bool real_dates = true;
};

// Nothing when a statement failed (the failure flag cleared).
std::optional<PeriodRanges> read_period_ranges(db::Server& server, const std::vector<std::string>& ruts,
                                               platform::Date from, platform::Date to);

// The days from `from` to `to` of each employee, as the day-by-day statement finds them.
std::vector<std::vector<PeriodDay>> days_of_ranges(const PeriodRanges& ranges, platform::Date from,
                                                   platform::Date to);

}  // namespace attendance
