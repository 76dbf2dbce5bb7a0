// The first read of a period read ahead: for every day of the period of each of a group of
// employees, what the schedule lookup would find (an overtime entry, else a holiday, else the
// assigned shift on that weekday) and the leave that covers the day. Read day by day, one
// statement asks for every employee and day exactly what the lookup and the listing ask for that
// day; read by ranges, four statements read the assignments, leaves, overtime entries and holidays
// that reach into the period, each stored row once, and the days are found among them here
// (period_ranges.h).
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "attendance/day/day_evaluation.h"
#include "db/server.h"
#include "platform/base/date.h"

namespace attendance {

struct PeriodDay {
  platform::Date day;
  // The lookup's answer. The slots of a day schedule carry their times, and the entry its date;
  // the dates of the other slots are the server's work of the next statement (period_punches.h).
  ScheduleLookup schedule;
  DayLeave leave;
};

enum class PeriodRead {
  kDayByDay,
  // Day by day all the same where a stored date is not a real one.
  kRanges,
};

// For each RUT in `ruts`, the days from `from` to `to`, in order; nothing when a statement
// failed (the connection's failure flag is cleared: the caller goes the statement-by-statement
// way, which reports it).
std::optional<std::vector<std::vector<PeriodDay>>> read_period_schedules(db::Server& server,
                                                                         const std::vector<std::string>& ruts,
                                                                         platform::Date from, platform::Date to,
                                                                         PeriodRead how);

}  // namespace attendance
