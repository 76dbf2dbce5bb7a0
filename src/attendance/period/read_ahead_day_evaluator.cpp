// The evaluator of the listings: it reads one employee's whole period ahead in three statements
// (period_schedules.h, period_punches.h, period_totals.h) and then answers each day, and the
// running sums, from what it read, instead of the score of statements per day that the rules
// describe one by one (statement_day_evaluator.cpp, which stays the reference).
//
// When a statement of the read fails, nothing of the period is kept and every day goes the
// statement-by-statement way: the failing statement fails again there (a missing table, a lost
// connection) and is reported, and the listing shows what the rules make of it.
#include <variant>

#include "attendance/period/read_ahead_day_evaluator.h"
#include "attendance/period/period_punches.h"
#include "attendance/period/period_schedules.h"
#include "attendance/period/period_totals.h"
#include "shell/text_routines.h"

namespace attendance {
namespace {

struct ReadPeriod {
  std::string rut;
  platform::Date from, to;
  std::vector<DayResult> days;
  std::vector<DayLeave> leaves;
  SumAnswers sums;
};

DayOutcome outcome_of(const DayAssembly& day) {
  if (day.moments.empty()) return DayOutcome::kNoPunches;
  return day.moments.size() == 4 ? DayOutcome::kEvaluated : DayOutcome::kPunchError;
}

// The days of a period as the rules judge them, or nothing when a statement failed.
std::optional<ReadPeriod> read_period(db::Server& server, const Employee& employee, platform::Date from,
                                      platform::Date to, DayFrames& frames) {
  auto period = read_period_schedules(server, employee.rut, from, to);
  if (!period) return std::nullopt;
  auto assemblies =
      read_period_punches(server, shell::CODIRELOJ(employee.rut, static_cast<double>(employee.code)), *period, frames);
  if (!assemblies) return std::nullopt;

  ReadPeriod read{employee.rut, from, to, {}, {}, {}};
  std::vector<PeriodTotalsDay> evaluated;
  std::vector<std::size_t> evaluated_at;
  for (std::size_t n = 0; n < period->size(); ++n) {
    PeriodDay& day = (*period)[n];
    DayAssembly& assembly = (*assemblies)[n];
    DayResult result;
    result.schedule = day.schedule;
    if (const auto* schedule = std::get_if<DaySchedule>(&day.schedule)) {
      result.outcome = outcome_of(assembly);
      result.moment_count = static_cast<int>(assembly.moments.size());
      result.punches = std::move(assembly.punches);
      if (result.outcome == DayOutcome::kEvaluated) {
        const auto& m = assembly.moments;
        evaluated.push_back({{m[0], m[1], m[2], m[3]}, *schedule});
        evaluated_at.push_back(n);
      }
    }
    read.days.push_back(std::move(result));
    read.leaves.push_back(day.leave);
  }

  auto totals = read_period_totals(server, evaluated);
  if (!totals) return std::nullopt;
  for (std::size_t k = 0; k < evaluated.size(); ++k)
    read.days[evaluated_at[k]].totals = totals_from_texts(totals->days[k], evaluated[k].schedule.all_overtime);
  read.sums = std::move(totals->sums);
  return read;
}

class ReadAheadDayEvaluator : public DayEvaluator {
 public:
  ReadAheadDayEvaluator(db::Server& server, shell::ErrorReport report)
      : server_(server), statements_(make_statement_day_evaluator(server, std::move(report))) {}

  void begin_period(const Employee& employee, platform::Date from, platform::Date to) override {
    read_ = read_period(server_, employee, from, to, frames_);
  }

  DayResult evaluate(const Employee& employee, platform::Date day) override {
    if (const auto at = index_of(employee, day)) return read_->days[*at];
    return statements_->evaluate(employee, day);
  }

  DayLeave leave(const Employee& employee, platform::Date day) override {
    if (const auto at = index_of(employee, day)) return read_->leaves[*at];
    return statements_->leave(employee, day);
  }

  // A sum the period's read did not foresee goes to the server on its own.
  std::optional<std::string> add_times(const std::string& a, const std::string& b) override {
    if (read_) {
      const auto found = read_->sums.find({a, b});
      if (found != read_->sums.end()) return found->second;
    }
    return statements_->add_times(a, b);
  }

 private:
  std::optional<std::size_t> index_of(const Employee& employee, platform::Date day) const {
    if (!read_ || employee.rut != read_->rut || day < read_->from || day > read_->to) return std::nullopt;
    return static_cast<std::size_t>(day - read_->from);
  }

  db::Server& server_;
  std::unique_ptr<DayEvaluator> statements_;
  std::optional<ReadPeriod> read_;
  DayFrames frames_;  // for every period this evaluator reads
};

}  // namespace

std::unique_ptr<DayEvaluator> make_read_ahead_day_evaluator(db::Server& server, shell::ErrorReport report) {
  return std::make_unique<ReadAheadDayEvaluator>(server, std::move(report));
}

std::unique_ptr<DayEvaluator> make_listing_day_evaluator(db::Server& server, shell::ErrorReport report) {
  return make_read_ahead_day_evaluator(server, std::move(report));
}

}  // namespace attendance
