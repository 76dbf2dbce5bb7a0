// One employee-day judged for a listing: the schedule lookup, the day assembly and the day
// totals, plus the leave that covers the day. The listings print only what comes back from
// here, so the way the evaluator reaches the server can change without changing a listing.
#pragma once

#include <memory>
#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "attendance/day/day_types.h"
#include "shell/error_report.h"
#include "db/server.h"
#include "platform/base/date.h"

namespace attendance {

struct Employee {
  std::string rut;        // text of 8, no check digit
  long long code = 0;     // codi_oper; with the RUT it forms the clock code
};

// A stored punch taken into the day, in the order it was gathered.
struct DayPunch {
  Moment moment;
  char type = 'S';       // 'E' entry, 'S' exit, as stored
  bool original = true;  // false: entered by hand
};

enum class DayOutcome {
  kScheduleText,      // the lookup returned a text (holiday, non-working, no shift, error)
  kPunchQueryFailed,  // the punch statement failed (already reported); stop this employee
  kNoPunches,         // no punch and no automatic slot
  kEvaluated,         // exactly four moments: totals computed
  kTotalsFailed,      // four moments, but a totals statement failed (already reported)
  kPunchError,        // a number of moments other than four
};

struct DayResult {
  ScheduleLookup schedule;
  DayOutcome outcome = DayOutcome::kScheduleText;
  std::vector<DayPunch> punches;  // stored punches inside the day's window, oldest first
  DayTotals totals;               // meaningful when kEvaluated
  int moment_count = 0;           // length of the day's list (automatic slots included)
};

// The leave of a day: its description (first row), none, or a failed statement.
struct DayLeave {
  bool failed = false;                     // already reported
  std::optional<std::string> description;  // `desc_permiso`, as stored
};

class DayEvaluator {
 public:
  virtual ~DayEvaluator() = default;
  // How many employees of a listing the evaluator reads ahead together over a period of `days`
  // days; 0 when it reads them one by one (begin_group is then never called).
  virtual std::size_t group_size(long /*days*/) const { return 0; }
  // Called before the periods of the employees of a group (at most group_size of them), so an
  // evaluator may read all of them ahead at once.
  virtual void begin_group(std::span<const Employee> /*employees*/, platform::Date /*from*/, platform::Date /*to*/) {}
  // Called before the days of one employee's period, so an evaluator may read ahead.
  virtual void begin_period(const Employee& employee, platform::Date from, platform::Date to) = 0;
  virtual DayResult evaluate(const Employee& employee, platform::Date day) = 0;
  virtual DayLeave leave(const Employee& employee, platform::Date day) = 0;
  // SUMATIEMPO of a listing's running sum and a day's item, the sum counted on past the server's
  // largest time (add_to_period_sum). Nothing when the sum failed (already reported).
  virtual std::optional<std::string> add_times(const std::string& a, const std::string& b) = 0;
};

// The employees of `all` the evaluator reads together from `index` on, when `index` begins one of
// its groups (every group_size employees of the list); empty otherwise.
std::span<const Employee> group_starting_at(const DayEvaluator& evaluator, const std::vector<Employee>& all,
                                            std::size_t index, platform::Date from, platform::Date to);

// Sends each step of the rules as its own statement on `server`; failures go to `report`.
std::unique_ptr<DayEvaluator> make_statement_day_evaluator(db::Server& server, shell::ErrorReport report);

}  // namespace attendance
