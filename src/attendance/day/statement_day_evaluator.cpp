/*
 * Evaluates each day with fresh statements against the server. The schedule comes from HORARIO and
 * the punches through assemble_day; the totals come from TOTALES only when exactly four moments
 * were assembled. A day whose lookup gives a text returns with only that text as its schedule.
 * Leaves and period sums go to the server the same way, and every failure goes to the report the
 * evaluator was built with.
 */
#include <variant>

#include "attendance/day/day_assembly.h"
#include "attendance/day/day_evaluation.h"
#include "attendance/day/day_statements.h"
#include "attendance/day/day_totals.h"
#include "attendance/day/schedule_lookup.h"
#include "attendance/day/time_text.h"
#include "shell/text_routines.h"

namespace attendance {
namespace {

class StatementDayEvaluator : public DayEvaluator {
 public:
  // The server is held by reference, so the evaluator must not outlive it.
  StatementDayEvaluator(db::Server& server, shell::ErrorReport report) : server_(server), report_(std::move(report)) {}

  // Every day reads the tables afresh, so there is nothing to read ahead.
  void begin_period(const Employee&, platform::Date, platform::Date) override {}

  DayResult evaluate(const Employee& employee, platform::Date day) override {
    DayResult result;
    result.schedule = HORARIO(server_, report_, employee.rut, day);
    const auto* schedule = std::get_if<DaySchedule>(&result.schedule);
    // Holidays, non-working days, missing shifts and database errors stop here, with the outcome
    // left at its default.
    if (schedule == nullptr) return result;

    DayAssembly assembly = assemble_day(server_, report_, clock_code(employee), *schedule);
    result.punches = std::move(assembly.punches);
    result.moment_count = static_cast<int>(assembly.moments.size());
    // Because of this order, a failed punch statement is reported even when some moments were
    // gathered. Any count of moments other than zero or four is a punch error.
    if (assembly.punch_query_failed) {
      result.outcome = DayOutcome::kPunchQueryFailed;
    } else if (assembly.moments.empty()) {
      result.outcome = DayOutcome::kNoPunches;
    } else if (assembly.moments.size() != 4) {
      result.outcome = DayOutcome::kPunchError;
    } else {
      judge(result, employee, day, *schedule, assembly.moments);
    }
    return result;
  }

  DayLeave leave(const Employee& employee, platform::Date day) override {
    db::Sql statement("select permisos_asignacion.*, permisos_definicion.desc_permiso");
    add_day_leaves(statement, db::Value(employee.rut), db::Value(day));
    auto leaves = shell::query_or_report(server_, report_, statement);
    DayLeave leave;
    if (!leaves) {
      leave.failed = true;
    } else if (leaves->LastRec() > 0) {
      // Only the first leave row's description is kept; with no rows the description stays as
      // DayLeave sets it and failed stays false.
      leave.description = leaves->GetRow(1).FieldGet("desc_permiso").as_text();
    }
    return leave;
  }

  std::optional<std::string> add_times(const std::string& a, const std::string& b) override {
    return add_to_period_sum(server_, report_, a, b);
  }

 private:
  static std::string clock_code(const Employee& employee) {
    // The employee code is converted to double for CODIRELOJ.
    return shell::CODIRELOJ(employee.rut, static_cast<double>(employee.code));
  }

  // A failed totals statement leaves the day without totals: the listing shows the day's
  // punches, adds nothing to the period and goes on with the next day.
  void judge(DayResult& result, const Employee& employee, platform::Date day, const DaySchedule& schedule,
             const std::vector<Moment>& moments) {
    // evaluate calls this only with exactly four moments, which are taken in the order they were
    // assembled.
    DayMoments four = {moments[0], moments[1], moments[2], moments[3]};
    // Both flags are passed explicitly from the schedule, so TOTALES never falls back to its
    // defaults here.
    auto totals = TOTALES(server_, report_, employee.rut, four, day, schedule.deduct_lunch, schedule.all_overtime);
    if (totals) {
      result.outcome = DayOutcome::kEvaluated;
      result.totals = std::move(*totals);
    } else {
      result.outcome = DayOutcome::kTotalsFailed;
    }
  }

  db::Server& server_;
  shell::ErrorReport report_;
};

}  // namespace

std::unique_ptr<DayEvaluator> make_statement_day_evaluator(db::Server& server, shell::ErrorReport report) {
  return std::make_unique<StatementDayEvaluator>(server, std::move(report));
}

}  // namespace attendance
