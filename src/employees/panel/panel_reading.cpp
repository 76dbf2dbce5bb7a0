#include "employees/panel/panel_reading.h"

#include <variant>

#include "attendance/day/schedule_lookup.h"
#include "attendance/day/undated_schedule.h"
#include "employees/panel/employee_panel.h"
#include "shell/error_report.h"
#include "shell/text_routines.h"

namespace employees {
namespace {

using platform::Oem;
using platform::to_oem;
using namespace platform::literals;

// The latest six of each box, newest first, with the columns the lines take. Leaves that start
// on the same day show the one entered last first.
constexpr db::SqlText kLatestPunches =
    "select fecha as b_fecha, null as b_fin, tipo as b_texto, hora as b_hora from marcas_reloj where rut = ?"
    " order by fecha desc, hora desc limit 6";
constexpr db::SqlText kLatestLeaves =
    "select permisos_asignacion.fecha_inicio as b_fecha, permisos_asignacion.fecha_fin as b_fin,"
    " permisos_definicion.desc_permiso as b_texto, null as b_hora, permisos_asignacion.n_permiso"
    " from permisos_asignacion left join permisos_definicion"
    " on permisos_definicion.codi_permiso = permisos_asignacion.codi_permiso where permisos_asignacion.rut = ?"
    " order by permisos_asignacion.fecha_inicio desc, permisos_asignacion.n_permiso desc limit 6";
constexpr db::SqlText kLatestOvertime =
    "select fecha as b_fecha, null as b_fin, detalle as b_texto, null as b_hora from extras_asignacion where rut = ?"
    " order by fecha desc limit 6";

std::string clock_code(const CurrentEmployee& employee) {
  return shell::CODIRELOJ(employee.rut, static_cast<double>(employee.code));
}

// Every part in one statement: the day's schedule in one row (attendance/day/undated_schedule.h),
// joined with the rows of the three boxes, each of which names its box in `caja` and keeps its
// statement's order in `orden`, counted over the six it took. A day schedule without rows in any
// box still comes, with NULL box columns.
db::Sql panel_statement(const CurrentEmployee& employee, platform::Date day) {
  db::Sql sql("select * from (");
  attendance::add_undated_schedule(sql, employee.rut, day, true);
  sql.add(") as horario left join ("
          "(select 'M' as caja, row_number() over (order by b_fecha desc, b_hora desc) as orden,"
          " cast(b_fecha as date) as b_fecha, cast(b_fin as date) as b_fin, b_texto, b_hora from (");
  sql.add(kLatestPunches, clock_code(employee));
  sql.add(") as latest) union all (select 'P', row_number() over (order by b_fecha desc, n_permiso desc), b_fecha,"
          " b_fin, b_texto, b_hora from (");
  sql.add(kLatestLeaves, employee.rut);
  sql.add(") as latest) union all (select 'E', row_number() over (order by b_fecha desc), b_fecha, b_fin, b_texto,"
          " b_hora from (");
  sql.add(kLatestOvertime, employee.rut);
  sql.add(") as latest)) as cajas on true order by caja, orden");
  return sql;
}

std::string text(const db::Row& row, const char* column) { return row.FieldGet(column).as_text(); }
Oem text_of(const db::Row& row, const char* column) { return to_oem(text(row, column)); }
Oem date_of(const db::Row& row, const char* column) { return Oem::raw(DTOC2(row.FieldGet(column).as_date())); }

Oem punch_line(const db::Row& row) {
  return date_of(row, "b_fecha") + " "_oem + text_of(row, "b_texto").fit(1) + " "_oem + text_of(row, "b_hora").fit(5);
}

Oem leave_line(const db::Row& row) {
  return date_of(row, "b_fecha") + " "_oem + date_of(row, "b_fin") + " "_oem + text_of(row, "b_texto").fit(21);
}

Oem overtime_line(const db::Row& row) { return date_of(row, "b_fecha") + " "_oem + text_of(row, "b_texto").fit(23); }

std::string schedule_text(const attendance::ScheduleLookup& schedule) {
  const auto* day_schedule = std::get_if<attendance::DaySchedule>(&schedule);
  return day_schedule ? day_schedule->description : std::get<std::string>(schedule);
}

using LineOf = Oem (*)(const db::Row&);

// One box on its own: a read that fails leaves it empty without a message (the panel is redrawn
// before every key the browser reads); reading the error still clears the connection's failure.
std::vector<Oem> latest(db::Server& server, const db::Sql& statement, LineOf line_of) {
  std::vector<Oem> lines;
  auto result = shell::query_or_report(server, {}, statement);
  if (!result) return lines;
  for (long n = 1; n <= result->LastRec(); ++n) lines.push_back(line_of(result->GetRow(n)));
  return lines;
}

}  // namespace

std::optional<PanelContents> read_panel(db::Server& server, const CurrentEmployee& employee, platform::Date day) {
  auto result = shell::query_or_report(server, {}, panel_statement(employee, day));
  if (!result || result->LastRec() < 1) return std::nullopt;
  PanelContents contents;
  contents.schedule = schedule_text(attendance::undated_schedule(result->GetRow(1), day));
  for (long n = 1; n <= result->LastRec(); ++n) {
    const db::Row row = result->GetRow(n);
    const std::string box = text(row, "caja");
    if (box == "M") contents.punches.push_back(punch_line(row));
    if (box == "P") contents.leaves.push_back(leave_line(row));
    if (box == "E") contents.overtime.push_back(overtime_line(row));
  }
  return contents;
}

PanelContents read_panel_parts(db::Server& server, const shell::ErrorReport& report, const CurrentEmployee& employee,
                               platform::Date day) {
  return {schedule_text(attendance::HORARIO(server, report, employee.rut, day)),
          latest(server, db::Sql(kLatestPunches, clock_code(employee)), punch_line),
          latest(server, db::Sql(kLatestLeaves, employee.rut), leave_line),
          latest(server, db::Sql(kLatestOvertime, employee.rut), overtime_line)};
}

}  // namespace employees
