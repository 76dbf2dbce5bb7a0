#include "attendance/period/period_ranges.h"

#include <utility>

#include "attendance/day/schedule_lookup.h"
#include "attendance/period/value_rows.h"
#include "shell/error_report.h"

namespace attendance {
namespace {

// The rows of one employee's ranges come together, each with his place in the group.
std::optional<std::size_t> employee_of(const db::Row& row, std::size_t employees) {
  const long n = row.FieldGet("n_emp").as_number().integer();
  if (n < 0 || n >= static_cast<long>(employees)) return std::nullopt;
  return static_cast<std::size_t>(n);
}

// The statements join the group's employees first, each to his own rows by the tables' keys on
// the RUT: left to itself the server may read a whole table of every employee and match it
// with the group's, which grows with the company instead of the group.
//
// Runs `statement` and hands each row to `take` with its employee's place; false when the
// statement failed or a row names no employee of the group.
template <typename Take>
bool read_rows(db::Server& server, const db::Sql& statement, std::size_t employees, Take take) {
  auto result = shell::query_or_report(server, {}, statement);
  if (!result) return false;
  for (; !result->Eof(); result->Skip()) {
    db::Row row = result->GetRow();
    const auto employee = employee_of(row, employees);
    if (!employee) return false;
    take(std::move(row), *employee);
  }
  return true;
}

// A stored date as the rows give it; marks the ranges when it is not a real date.
platform::Date date_of(const db::Row& row, const char* column, PeriodRanges& ranges) {
  const platform::Date date = row.FieldGet(column).as_date();
  if (date.empty()) ranges.real_dates = false;
  return date;
}

// The first and last dates of a range.
std::pair<platform::Date, platform::Date> dates_covered(const db::Row& row, const char* first, const char* last,
                                                        PeriodRanges& ranges) {
  return {date_of(row, first, ranges), date_of(row, last, ranges)};
}

// The employees' assignments that reach into the period, each with its shift (those whose code
// names no shift never cover a day), newest start first: the order of add_shift_assignments
// (day_statements.h).
bool read_shifts(db::Server& server, const std::vector<std::string>& ruts, platform::Date from, platform::Date to,
                 PeriodRanges& ranges) {
  db::Sql statement(
      "select empleados.n_emp, turnos_asignacion.fecha_inicio as desde_turno,"
      " turnos_asignacion.fecha_fin as hasta_turno, turnos_definicion.* from ");
  add_employee_table(statement, ruts);
  statement.add(
      " straight_join turnos_asignacion on turnos_asignacion.rut = empleados.rut"
      " straight_join turnos_definicion on turnos_definicion.codi_turno = turnos_asignacion.codi_turno"
      " where turnos_asignacion.fecha_inicio <= cast(? as date) and turnos_asignacion.fecha_fin >= cast(? as date)"
      " order by empleados.n_emp, turnos_asignacion.fecha_inicio desc",
      to, from);
  return read_rows(server, statement, ruts.size(), [&ranges](db::Row row, std::size_t employee) {
    const auto [first, last] = dates_covered(row, "desde_turno", "hasta_turno", ranges);
    ranges.shifts[employee].push_back({first, last, std::move(row)});
  });
}

// The employees' leaves that reach into the period, in the order of add_day_leaves, with the
// description behind a "+" as the day-by-day statement reads it (period_schedules.cpp).
bool read_leaves(db::Server& server, const std::vector<std::string>& ruts, platform::Date from, platform::Date to,
                 PeriodRanges& ranges) {
  db::Sql statement(
      "select empleados.n_emp, permisos_asignacion.fecha_inicio as desde_permiso,"
      " permisos_asignacion.fecha_fin as hasta_permiso,"
      " concat('+', coalesce(permisos_definicion.desc_permiso, '')) as desc_permiso from ");
  add_employee_table(statement, ruts);
  statement.add(
      " straight_join permisos_asignacion on permisos_asignacion.rut = empleados.rut"
      " straight_join permisos_definicion on permisos_asignacion.codi_permiso = permisos_definicion.codi_permiso"
      " where permisos_asignacion.fecha_inicio <= cast(? as date) and permisos_asignacion.fecha_fin >= cast(? as date)"
      " order by empleados.n_emp, permisos_asignacion.fecha_inicio desc, permisos_asignacion.hora_inicio desc,"
      " permisos_asignacion.n_permiso desc",
      to, from);
  return read_rows(server, statement, ruts.size(), [&ranges](db::Row row, std::size_t employee) {
    const auto [first, last] = dates_covered(row, "desde_permiso", "hasta_permiso", ranges);
    const std::string marked = row.FieldGet("desc_permiso").as_text();
    ranges.leaves[employee].push_back({first, last, marked.empty() ? marked : marked.substr(1)});
  });
}

// The employees' overtime entries of the period, at most one per employee and day.
bool read_overtime(db::Server& server, const std::vector<std::string>& ruts, platform::Date from, platform::Date to,
                   PeriodRanges& ranges) {
  db::Sql statement("select empleados.n_emp, extras_asignacion.* from ");
  add_employee_table(statement, ruts);
  statement.add(
      " straight_join extras_asignacion on extras_asignacion.rut = empleados.rut"
      " where extras_asignacion.fecha between cast(? as date) and cast(? as date)"
      " order by empleados.n_emp, extras_asignacion.fecha",
      from, to);
  return read_rows(server, statement, ruts.size(), [&ranges](db::Row row, std::size_t employee) {
    const platform::Date day = date_of(row, "fecha", ranges);
    // Two entries of a day (the key forbids it) are the day-by-day statement's to sort out.
    if (!ranges.overtime[employee].emplace(day, std::move(row)).second) ranges.real_dates = false;
  });
}

bool read_holidays(db::Server& server, platform::Date from, platform::Date to, PeriodRanges& ranges) {
  auto result = shell::query_or_report(
      server, {},
      db::Sql("select feriados_asignacion.fecha from feriados_asignacion"
              " where feriados_asignacion.fecha between cast(? as date) and cast(? as date)",
              from, to));
  if (!result) return false;
  for (; !result->Eof(); result->Skip()) ranges.holidays.insert(date_of(result->GetRow(), "fecha", ranges));
  return true;
}

// The first of `ranges` that covers `day`.
template <typename Range>
const Range* covering(const std::vector<Range>& ranges, platform::Date day) {
  for (const Range& range : ranges)
    if (range.first <= day && range.last >= day) return &range;
  return nullptr;
}

// The slot dates are filled in later; only the entry's, the day itself, is known now.
platform::Date undated(const std::string&, const std::string&) { return {}; }

// A shift's day schedule on each weekday, made once and dated for each day.
class ShiftWeekdays {
 public:
  ScheduleLookup on(const ShiftRange& range, platform::Date day) {
    auto [made, added] = made_.try_emplace({&range.shift, day.dow()});
    if (added) made->second = shift_schedule(range.shift, day, undated);
    ScheduleLookup lookup = made->second;
    if (auto* schedule = std::get_if<DaySchedule>(&lookup)) schedule->slots[kEntrySlot].date = day;
    return lookup;
  }

 private:
  std::map<std::pair<const db::Row*, int>, ScheduleLookup> made_;
};

}  // namespace

std::optional<PeriodRanges> read_period_ranges(db::Server& server, const std::vector<std::string>& ruts,
                                               platform::Date from, platform::Date to) {
  PeriodRanges ranges;
  ranges.shifts.resize(ruts.size());
  ranges.leaves.resize(ruts.size());
  ranges.overtime.resize(ruts.size());
  if (!read_shifts(server, ruts, from, to, ranges) || !read_leaves(server, ruts, from, to, ranges) ||
      !read_overtime(server, ruts, from, to, ranges) || !read_holidays(server, from, to, ranges))
    return std::nullopt;
  return ranges;
}

std::vector<std::vector<PeriodDay>> days_of_ranges(const PeriodRanges& ranges, platform::Date from,
                                                   platform::Date to) {
  std::vector<std::vector<PeriodDay>> periods(ranges.shifts.size());
  ShiftWeekdays shifts;
  for (std::size_t e = 0; e < periods.size(); ++e) {
    periods[e].reserve(static_cast<std::size_t>((to - from) + 1));
    for (platform::Date day = from; day <= to; day = day + 1) {
      ScheduleLookup schedule = std::string(kNoShiftText);
      if (const auto overtime = ranges.overtime[e].find(day); overtime != ranges.overtime[e].end())
        schedule = overtime_schedule(overtime->second, day, undated);
      else if (ranges.holidays.contains(day))
        schedule = std::string(kHolidayText);
      else if (const ShiftRange* shift = covering(ranges.shifts[e], day))
        schedule = shifts.on(*shift, day);
      DayLeave leave;
      if (const LeaveRange* covered = covering(ranges.leaves[e], day)) leave.description = covered->description;
      periods[e].push_back({day, std::move(schedule), std::move(leave)});
    }
  }
  return periods;
}

}  // namespace attendance
