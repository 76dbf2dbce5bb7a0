// The first read of a period read ahead: for every day of the period of each of a group of
// employees, what the schedule lookup would find (an overtime entry, else a holiday, else the
// assigned shift on that weekday) and the leave that covers the day, in one statement, and the
// definitions of the shifts with it or in one more. Each day's part of the statement asks
// exactly what the lookup and the listing ask for that day.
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

// Where the definitions of the day's shifts come from: the row of every day that has one (one
// statement, some fifty columns more on each row), or a statement of their own after the days
// (each definition read once, however many days name it).
enum class ShiftsRead { kWithEveryDay, kOnceEach };

// For each RUT in `ruts`, the days from `from` to `to`, in order; nothing when a statement
// failed (the connection's failure flag is cleared: the caller goes the statement-by-statement
// way, which reports it).
std::optional<std::vector<std::vector<PeriodDay>>> read_period_schedules(db::Server& server,
                                                                         const std::vector<std::string>& ruts,
                                                                         platform::Date from, platform::Date to,
                                                                         ShiftsRead shifts_read);

}  // namespace attendance
