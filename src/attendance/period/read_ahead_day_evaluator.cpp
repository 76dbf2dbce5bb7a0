// The evaluators of the listings: they read one employee's whole period, or the periods of a
// group of employees, ahead in a few statements (period_schedules.h, period_punches.h,
// period_totals.h) and then answer each day, and the
// running sums, from what they read, instead of the score of statements per day that the rules
// describe one by one (statement_day_evaluator.cpp, which stays the reference).
//
// When a statement of the read fails, nothing of the period is kept and every day goes the
// statement-by-statement way: the failing statement fails again there (a missing table, a lost
// connection) and is reported, and the listing shows what the rules make of it.
#include <algorithm>
#include <span>
#include <variant>

#include "attendance/period/read_ahead_day_evaluator.h"
#include "attendance/period/period_punches.h"
#include "attendance/period/period_schedules.h"
#include "attendance/period/period_totals.h"
#include "shell/text_routines.h"

namespace attendance {
namespace {

// The most employee-days read together: what a group holds at once (the rows of its three
// statements and the days they make), whatever the number of employees listed.
constexpr long kEmployeeDaysReadTogether = 16000;

struct ReadPeriod {
  std::string rut;
  std::vector<DayResult> days;
  std::vector<DayLeave> leaves;
};

// The periods of a group of employees, in the group's order, and the running sums over them.
struct ReadGroup {
  platform::Date from, to;
  std::vector<ReadPeriod> periods;
  SumAnswers sums;
};

DayOutcome outcome_of(const DayAssembly& day) {
  if (day.moments.empty()) return DayOutcome::kNoPunches;
  return day.moments.size() == 4 ? DayOutcome::kEvaluated : DayOutcome::kPunchError;
}

// The days of each period as the rules judge them, or nothing when a statement failed.
// `one_employee_way`: the days are read day by day and their totals are all the server's work
// (period_schedules.h, period_totals.h), as the read-ahead of one employee at a time does them;
// a group reads the stored ranges of its days and works out here the totals it can.
std::optional<ReadGroup> read_group(db::Server& server, std::span<const Employee> employees, platform::Date from,
                                    platform::Date to, DayFrames& frames, bool one_employee_way) {
  std::vector<std::string> ruts, clock_codes;
  for (const Employee& employee : employees) {
    ruts.push_back(employee.rut);
    clock_codes.push_back(shell::CODIRELOJ(employee.rut, static_cast<double>(employee.code)));
  }
  auto periods =
      read_period_schedules(server, ruts, from, to, one_employee_way ? PeriodRead::kDayByDay : PeriodRead::kRanges);
  if (!periods) return std::nullopt;
  auto assemblies = read_period_punches(server, clock_codes, *periods, frames);
  if (!assemblies) return std::nullopt;

  ReadGroup read{from, to, {}, {}};
  std::vector<PeriodTotalsDay> evaluated;
  std::vector<std::pair<std::size_t, std::size_t>> evaluated_at;
  for (std::size_t e = 0; e < periods->size(); ++e) {
    ReadPeriod& period = read.periods.emplace_back(ReadPeriod{ruts[e], {}, {}});
    for (std::size_t n = 0; n < (*periods)[e].size(); ++n) {
      PeriodDay& day = (*periods)[e][n];
      DayAssembly& assembly = (*assemblies)[e][n];
      DayResult result;
      result.schedule = day.schedule;
      if (const auto* schedule = std::get_if<DaySchedule>(&day.schedule)) {
        result.outcome = outcome_of(assembly);
        result.moment_count = static_cast<int>(assembly.moments.size());
        result.punches = std::move(assembly.punches);
        if (result.outcome == DayOutcome::kEvaluated) {
          const auto& m = assembly.moments;
          evaluated.push_back({{m[0], m[1], m[2], m[3]}, *schedule, e});
          evaluated_at.emplace_back(e, n);
        }
      }
      period.days.push_back(std::move(result));
      period.leaves.push_back(day.leave);
    }
  }

  auto totals = read_period_totals(server, evaluated, one_employee_way);
  if (!totals) return std::nullopt;
  for (std::size_t k = 0; k < evaluated.size(); ++k) {
    const auto [e, n] = evaluated_at[k];
    read.periods[e].days[n].totals = totals_from_texts(totals->days[k], evaluated[k].schedule.all_overtime);
  }
  read.sums = std::move(totals->sums);
  return read;
}

// Reads ahead the period of each employee as begin_period names him, or, reading groups, the
// periods of a whole group of employees at once, in the same statements whatever the number of
// employees and days: the same few statements answer for one or for many. Reading groups, the
// days are found among the stored ranges that reach into the period (period_ranges.h) and the
// day totals whose texts the server's arithmetic gives alike are worked out here (day_values.h);
// one employee at a time is read as before, the yardstick the benchmark measures groups by.
class ReadAheadDayEvaluator : public DayEvaluator {
 public:
  ReadAheadDayEvaluator(db::Server& server, shell::ErrorReport report, bool reads_groups)
      : server_(server), statements_(make_statement_day_evaluator(server, std::move(report))),
        reads_groups_(reads_groups) {}

  std::size_t group_size(long days) const override {
    if (!reads_groups_) return 0;
    return static_cast<std::size_t>(std::max(1L, kEmployeeDaysReadTogether / std::max(1L, days)));
  }

  void begin_group(std::span<const Employee> employees, platform::Date from, platform::Date to) override {
    current_ = nullptr;
    read_.reset();
    read_ = read_group(server_, employees, from, to, frames_, !reads_groups_);
  }

  // An employee outside the group read (or a group that failed) is read on his own; where that
  // fails too, his days go the statement-by-statement way, which reports the failure.
  void begin_period(const Employee& employee, platform::Date from, platform::Date to) override {
    current_ = find(employee, from, to);
    if (current_ != nullptr) return;
    read_.reset();
    read_ = read_group(server_, std::span<const Employee>(&employee, 1), from, to, frames_, !reads_groups_);
    current_ = find(employee, from, to);
  }

  DayResult evaluate(const Employee& employee, platform::Date day) override {
    if (const auto at = index_of(employee, day)) return current_->days[*at];
    return statements_->evaluate(employee, day);
  }

  DayLeave leave(const Employee& employee, platform::Date day) override {
    if (const auto at = index_of(employee, day)) return current_->leaves[*at];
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
  const ReadPeriod* find(const Employee& employee, platform::Date from, platform::Date to) const {
    if (!read_ || read_->from != from || read_->to != to) return nullptr;
    for (const ReadPeriod& period : read_->periods)
      if (period.rut == employee.rut) return &period;
    return nullptr;
  }

  std::optional<std::size_t> index_of(const Employee& employee, platform::Date day) const {
    if (current_ == nullptr || employee.rut != current_->rut || day < read_->from || day > read_->to)
      return std::nullopt;
    return static_cast<std::size_t>(day - read_->from);
  }

  db::Server& server_;
  std::unique_ptr<DayEvaluator> statements_;
  bool reads_groups_;
  std::optional<ReadGroup> read_;
  const ReadPeriod* current_ = nullptr;  // in read_
  DayFrames frames_;                     // for every period this evaluator reads
};

}  // namespace

std::unique_ptr<DayEvaluator> make_read_ahead_day_evaluator(db::Server& server, shell::ErrorReport report) {
  return std::make_unique<ReadAheadDayEvaluator>(server, std::move(report), false);
}

std::unique_ptr<DayEvaluator> make_group_day_evaluator(db::Server& server, shell::ErrorReport report) {
  return std::make_unique<ReadAheadDayEvaluator>(server, std::move(report), true);
}

std::unique_ptr<DayEvaluator> make_listing_day_evaluator(db::Server& server, shell::ErrorReport report) {
  return make_group_day_evaluator(server, std::move(report));
}

}  // namespace attendance
