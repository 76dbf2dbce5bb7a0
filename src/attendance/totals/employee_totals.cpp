/*
 * Builds one employee's period totals by walking each day from `from` to `to` through the
 * listing's evaluator and folding every day's result and leave into a PeriodTally. The tally keeps
 * sums, day counts, leaves keyed by their raw description and the days needing correction, and
 * `fill` copies them out at the end. `begin_period` must run before the first `evaluate`, so the
 * evaluator can read the period ahead. A day whose schedule is a text rather than a DaySchedule is
 * only checked for holiday or missing shift, and it counts toward no other total.
 */
#include "attendance/totals/employee_totals.h"

#include <variant>

#include "platform/text/trim.h"

namespace attendance {
namespace {

bool covered_by_overtime_entry(const DaySchedule& schedule) { return schedule.entry_kind == 'E'; }
bool part_of_compensation(const DaySchedule& schedule) {
  return schedule.entry_kind == 'C' || schedule.entry_kind == 'I';
}

}  // namespace

void PeriodTally::add_day(platform::Date day, const DayResult& result, const DayLeave& leave) {
  // Leave is counted before the schedule is looked at, so a leave on a holiday or an unscheduled
  // day still adds its day.
  if (leave.description) add_leave(*leave.description);
  const auto* schedule = std::get_if<DaySchedule>(&result.schedule);
  if (schedule == nullptr) {
    const std::string& text = std::get<std::string>(result.schedule);
    if (text == kHolidayText) ++counts_.holidays;
    // Days without a shift need a clerk's correction, but they are neither absences nor scheduled
    // days.
    if (text == kNoShiftText) corrections_.push_back({day, text});
    return;
  }
  ++counts_.scheduled;
  if (covered_by_overtime_entry(*schedule)) ++counts_.overtime;
  if (part_of_compensation(*schedule)) ++counts_.compensation;
  // A non-working day worked on an overtime entry is no working day: no punches there is no absence.
  const bool working_day = !schedule->all_overtime;
  switch (result.outcome) {
    case DayOutcome::kNoPunches:
      // A working day with no punches is not an absence when a leave covers it.
      if (working_day && !leave.description) ++counts_.absent;
      break;
    case DayOutcome::kEvaluated:
      sums_.add(result.totals);
      if (working_day) ++counts_.worked;
      break;
    case DayOutcome::kPunchError:
      // A day with a punch error still counts as worked; its sums are left out, and the day is
      // listed for correction with its number of punches.
      corrections_.push_back({day, punch_error_text(result.moment_count)});
      if (working_day) ++counts_.worked;
      break;
    // A failed statement: reported by the evaluator, and the caller's run has failed.
    default: break;
  }
}

void PeriodTally::add_leave(const std::string& description) {
  // The map key is the untrimmed description, the same form used to look up `kinds_`; only the
  // stored copy is trimmed for printing.
  auto [at, added] = leaves_.try_emplace(description);
  if (added) {
    const auto kind = kinds_.find(description);
    at->second.description = platform::trim_right(description);
    // A description missing from `kinds_` keeps the default kind: no codes and unpaid, so its days
    // count as unpaid leave.
    if (kind != kinds_.end()) at->second.kind = kind->second;
  }
  ++at->second.days;
  ++(at->second.kind.paid ? counts_.paid_leave : counts_.unpaid_leave);
}

void PeriodTally::fill(EmployeeTotals& totals) const {
  totals.sums = sums_.printed();
  totals.days = counts_;
  totals.leaves.clear();
  for (const auto& [description, days] : leaves_) totals.leaves.push_back(days);
  totals.corrections = corrections_;
}

EmployeeTotals employee_period_totals(DayEvaluator& evaluator, const LeaveKinds& kinds, const Employee& employee,
                                      platform::Date from, platform::Date to) {
  EmployeeTotals totals;
  totals.employee = employee;
  PeriodTally tally(evaluator, kinds);
  evaluator.begin_period(employee, from, to);
  // An empty `from` gives no days at all; otherwise both ends of the period are included.
  for (platform::Date day = from; !from.empty() && day <= to; day = day + 1)
    tally.add_day(day, evaluator.evaluate(employee, day), evaluator.leave(employee, day));
  tally.fill(totals);
  return totals;
}

}  // namespace attendance
