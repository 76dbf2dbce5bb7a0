// A day evaluator that answers from a script, so that the listing's layout and flow are pinned
// without a server: days not scripted have no shift, days without leave have none.
#pragma once

#include <cstdio>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "attendance/day/day_evaluation.h"

namespace listingtest {

using attendance::DayLeave;
using attendance::DayOutcome;
using attendance::DayPunch;
using attendance::DayResult;
using attendance::DaySchedule;
using attendance::DayTotals;
using attendance::Employee;
using platform::Date;

inline DaySchedule schedule(std::string description, bool automatic = false) {
  DaySchedule s;
  s.description = std::move(description);
  s.automatic = automatic;
  return s;
}

inline DayPunch punch(Date date, std::string time, char type, bool original = true) {
  return {{date, std::move(time)}, type, original};
}

inline DayResult text_day(std::string text) { return {std::move(text), DayOutcome::kScheduleText, {}, {}, 0}; }

inline DayResult evaluated(DaySchedule s, std::vector<DayPunch> punches, DayTotals totals) {
  return {std::move(s), DayOutcome::kEvaluated, std::move(punches), std::move(totals), 4};
}

inline DayResult punch_error(DaySchedule s, std::vector<DayPunch> punches) {
  const int count = static_cast<int>(punches.size());
  return {std::move(s), DayOutcome::kPunchError, std::move(punches), {}, count};
}

inline DayResult outcome_only(DaySchedule s, DayOutcome outcome, std::vector<DayPunch> punches = {}) {
  return {std::move(s), outcome, std::move(punches), {}, 0};
}

class FakeDayEvaluator final : public attendance::DayEvaluator {
 public:
  void day(const std::string& rut, Date date, DayResult result) { days_[{rut, date}] = std::move(result); }
  void leave_on(const std::string& rut, Date date, DayLeave leave) { leaves_[{rut, date}] = std::move(leave); }
  // Runs when an employee's period begins (to look at the screen while the report is written).
  std::function<void()> on_begin;
  // Where a scripted failure is told, as the real evaluator tells the server's text.
  shell::ErrorReport report;
  static constexpr const char* kLeaveFailure = "Table 'permisos_definicion' doesn't exist";
  static constexpr const char* kSumFailure = "Lost connection to server during query";
  int failing_sum = -1;

  void begin_period(const Employee& employee, Date from, Date to) override {
    asked.push_back("begin " + employee.rut + " " + from.dmy() + " " + to.dmy());
    if (on_begin) on_begin();
  }
  DayResult evaluate(const Employee& employee, Date day) override {
    asked.push_back("day " + employee.rut + " " + day.dmy());
    const auto found = days_.find({employee.rut, day});
    return found != days_.end() ? found->second : text_day("(Sin horario asignado)");
  }
  DayLeave leave(const Employee& employee, Date day) override {
    asked.push_back("leave " + employee.rut + " " + day.dmy());
    const auto found = leaves_.find({employee.rut, day});
    if (found == leaves_.end()) return {};
    if (found->second.failed && report) report(kLeaveFailure);
    return found->second;
  }
  // HH:MM + HH:MM, hours unbounded, as the server's sum gives it; the sum numbered
  // `failing_sum` (from 0) fails as a lost statement does.
  std::optional<std::string> add_times(const std::string& a, const std::string& b) override {
    if (sums_done_++ == failing_sum) {
      if (report) report(kSumFailure);
      return std::nullopt;
    }
    const int minutes = to_minutes(a) + to_minutes(b);
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d", minutes / 60, minutes % 60);
    return text;
  }

  std::vector<std::string> asked;

 private:
  static int to_minutes(const std::string& hhmm) {
    const auto colon = hhmm.find(':');
    return std::stoi(hhmm.substr(0, colon)) * 60 + std::stoi(hhmm.substr(colon + 1));
  }

  int sums_done_ = 0;
  std::map<std::pair<std::string, Date>, DayResult> days_;
  std::map<std::pair<std::string, Date>, DayLeave> leaves_;
};

}  // namespace listingtest
