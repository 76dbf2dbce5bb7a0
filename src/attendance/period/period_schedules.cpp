#include "attendance/period/period_schedules.h"

#include "attendance/day/day_statements.h"
#include "attendance/day/schedule_lookup.h"
#include "attendance/period/period_ranges.h"
#include "attendance/period/value_rows.h"
#include "shell/error_report.h"

namespace attendance {
namespace {

// The days of the period as a table of their own: number and date.
void add_day(db::Sql& statement, platform::Date day, long number) {
  open_value_row(statement, number == 0);
  statement.add("?, cast(? as date)", number, day);
}

constexpr db::SqlText kDay = "dias.dia";
constexpr db::SqlText kRut = "empleados.rut";

// One row per employee and day: the day's overtime entry (unique per employee and day), its
// holiday (unique per day), the first shift assignment that covers it with its shift, and the
// description of the first leave that covers it (none when no leave does). The rows and their
// order are those of the lookup's and the listing's own statements (day_statements.h).
void add_period(db::Sql& statement, const std::vector<std::string>& ruts, platform::Date from, long days) {
  statement.add(
      "select empleados.n_emp, dias.n_dia, (e.rut is not null) as hay_extra, e.*, (f.fecha is not null) as hay_feriado,"
      " (t.codi_turno is not null) as hay_turno, t.*, (select concat('+', coalesce(permisos_definicion.desc_permiso, ''))");
  add_day_leaves(statement, kRut, kDay);
  statement.add(" limit 1) as desc_permiso from (select null as n_dia, null as dia from dual where false");
  for (long n = 0; n < days; ++n) add_day(statement, from + static_cast<int>(n), n);
  statement.add(")) as dias cross join ");
  add_employee_table(statement, ruts);
  statement.add(
      " left join extras_asignacion e on e.rut = empleados.rut and e.fecha = dias.dia"
      " left join feriados_asignacion f on f.fecha = dias.dia"
      " left join turnos_definicion t on t.codi_turno = (select turnos_asignacion.codi_turno");
  add_shift_assignments(statement, kRut, kDay);
  statement.add(" limit 1) order by empleados.n_emp, dias.n_dia");
}

// A computed yes or no, whatever integer type the server gives it.
bool yes(const db::Row& row, const std::string& column) {
  const db::Value value = row.FieldGet(column);
  return value.kind() == db::Value::Kind::Logical ? value.as_bool() : value.as_number().integer() != 0;
}

// The slot dates are filled in later; only the entry's, the day itself, is known now.
platform::Date undated(const std::string&, const std::string&) { return {}; }

ScheduleLookup schedule_of(const db::Row& row, platform::Date day) {
  if (yes(row, "hay_extra")) return overtime_schedule(row, day, undated);
  if (yes(row, "hay_feriado")) return std::string(kHolidayText);
  if (!yes(row, "hay_turno")) return std::string(kNoShiftText);
  return shift_schedule(row, day, undated);
}

// The leave's description comes behind a "+", so that no leave (NULL, which a row gives as a
// blank text of the column's width) stays apart from a leave of a blank description.
DayLeave leave_of(const db::Row& row) {
  DayLeave leave;
  const std::string marked = row.FieldGet("desc_permiso").as_text();
  if (!marked.empty() && marked.front() == '+') leave.description = marked.substr(1);
  return leave;
}

// The days read one by one, in one statement.
std::optional<std::vector<std::vector<PeriodDay>>> read_day_by_day(db::Server& server,
                                                                   const std::vector<std::string>& ruts,
                                                                   platform::Date from, platform::Date to) {
  std::vector<std::vector<PeriodDay>> periods(ruts.size());
  db::Sql statement("");
  const long days = (to - from) + 1;
  add_period(statement, ruts, from, days);
  auto result = shell::query_or_report(server, {}, statement);
  if (!result || result->LastRec() != days * static_cast<long>(ruts.size())) return std::nullopt;
  for (long n = 0; !result->Eof(); ++n, result->Skip()) {
    const db::Row row = result->GetRow();
    // Rows come in the order of the parts; a row out of place would pair a day with another's data.
    if (row.FieldGet("n_emp").as_number().integer() != n / days || row.FieldGet("n_dia").as_number().integer() != n % days)
      return std::nullopt;
    const platform::Date day = from + static_cast<int>(n % days);
    auto& period = periods[static_cast<std::size_t>(n / days)];
    if (period.empty()) period.reserve(static_cast<std::size_t>(days));
    period.push_back({day, schedule_of(row, day), leave_of(row)});
  }
  return periods;
}

}  // namespace

std::optional<std::vector<std::vector<PeriodDay>>> read_period_schedules(db::Server& server,
                                                                         const std::vector<std::string>& ruts,
                                                                         platform::Date from, platform::Date to,
                                                                         PeriodRead how) {
  if (ruts.empty() || from.empty() || to.empty() || to < from) return std::vector<std::vector<PeriodDay>>(ruts.size());
  if (how == PeriodRead::kRanges) {
    const auto ranges = read_period_ranges(server, ruts, from, to);
    if (!ranges) return std::nullopt;
    if (ranges->real_dates) return days_of_ranges(*ranges, from, to);
  }
  return read_day_by_day(server, ruts, from, to);
}

}  // namespace attendance
