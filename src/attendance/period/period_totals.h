// The last read of a period read ahead: the totals of every day that has its four moments,
// and the listing's four running sums over those days. Every day value is the answer of the
// server's own `timediff` and `addtime` to the texts that TOTALES sends (each difference asked
// once per day, then added and cut by the server), so the listing shows the server's text forms;
// the days whose moments are plain dates and "HH:MM" times, where that arithmetic is exact and
// its texts known (day_values.h), are worked out here, and only the others go to the server, in
// one statement. The sums add up the seconds the server reads in each day's items, as the
// listing's sums do (time_text.h), so they hold past the server's largest time.
#pragma once

#include <array>
#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "attendance/day/day_totals.h"
#include "db/server.h"

namespace attendance {

struct PeriodTotalsDay {
  DayMoments punches;
  DaySchedule schedule;
  std::size_t period = 0;  // whose period: the running sums start again where it changes
};

// SUMATIEMPO's answers: (running sum, day item) to the new sum, the same whoever's sum it is.
using SumAnswers = std::map<std::pair<std::string, std::string>, std::string>;

struct PeriodTotals {
  std::vector<TotalsTexts> days;  // in the order given
  // The sums of presence, work, lateness and overtime as a listing runs them from "00:00" over
  // each period, each day adding the items of its totals.
  SumAnswers sums;
};

// Nothing when the statement failed (the failure flag cleared) or its rows are not as asked.
// `every_day_on_server` asks the server for every day, the days worked out here included.
std::optional<PeriodTotals> read_period_totals(db::Server& server, const std::vector<PeriodTotalsDay>& days,
                                               bool every_day_on_server = false);

}  // namespace attendance
