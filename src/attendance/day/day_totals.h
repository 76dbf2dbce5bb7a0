// The day's presence, time worked, lateness and overtime from its four moments.
#pragma once

#include <array>
#include <optional>
#include <string>

#include "attendance/day/day_types.h"
#include "shell/error_report.h"
#include "db/server.h"
#include "platform/base/date.h"

namespace attendance {

// Entry, lunch out, lunch return and exit, by position: the punch type plays no part.
using DayMoments = std::array<Moment, 4>;

// What the server answered for a day's totals, as first_text gives it: presence; work (the
// time inside the schedule, or the whole day's overtime); timediff(scheduled entry, arrival);
// timediff(departure, scheduled exit), which an all-overtime day does not use.
struct TotalsTexts {
  std::string presence;
  std::string work;
  std::string entry_difference;
  std::string exit_difference;
};

// The day totals that the rules make of those answers.
DayTotals totals_from_texts(const TotalsTexts& texts, bool all_overtime);

// The day totals of `rut` on `day`. The schedule is looked up again, so a day without one gets
// its text as the totals line. A flag not given deducts lunch and counts an ordinary day.
// Nothing comes back when a statement failed; the failure has gone to `report`.
std::optional<DayTotals> TOTALES(db::Server& server, const shell::ErrorReport& report, const std::string& rut,
                                 const DayMoments& punches, platform::Date day, std::optional<bool> deduct_lunch,
                                 std::optional<bool> all_overtime);
// On the program's connection, failures shown as alerts.
std::optional<DayTotals> TOTALES(const std::string& rut, const DayMoments& punches, platform::Date day,
                                 std::optional<bool> deduct_lunch, std::optional<bool> all_overtime);

}  // namespace attendance
