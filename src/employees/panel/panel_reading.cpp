#include "employees/panel/panel_reading.h"

#include <variant>

#include "attendance/day/day_statements.h"
#include "attendance/day/day_types.h"
#include "attendance/day/schedule_lookup.h"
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
    "select fecha, null as fecha_fin, tipo as texto, hora from marcas_reloj where rut = ?"
    " order by fecha desc, hora desc limit 6";
constexpr db::SqlText kLatestLeaves =
    "select permisos_asignacion.fecha_inicio as fecha, permisos_asignacion.fecha_fin,"
    " permisos_definicion.desc_permiso as texto, null as hora, permisos_asignacion.n_permiso from permisos_asignacion"
    " left join permisos_definicion on permisos_definicion.codi_permiso = permisos_asignacion.codi_permiso"
    " where permisos_asignacion.rut = ?"
    " order by permisos_asignacion.fecha_inicio desc, permisos_asignacion.n_permiso desc limit 6";
constexpr db::SqlText kLatestOvertime =
    "select fecha, null as fecha_fin, detalle as texto, null as hora from extras_asignacion where rut = ?"
    " order by fecha desc limit 6";

std::string clock_code(const CurrentEmployee& employee) {
  return shell::CODIRELOJ(employee.rut, static_cast<double>(employee.code));
}

// Every part in one statement; each row names its part in `caja`. The day's schedule is asked as
// HORARIO asks it (the overtime entry of the day, a holiday, the newest shift assignment that
// covers the day), with only the columns its description needs: the panel shows no dated slots.
// The boxes' rows keep their statements' order in `orden`, counted over the six each one took.
// Columns a part does not use are NULL, typed by the parts that use them; the two logicals come
// as "S" or "N", whatever type the union gives them.
db::Sql panel_statement(const CurrentEmployee& employee, platform::Date day) {
  const std::string suffix = "_" + attendance::weekday_suffix(day);
  const auto shift_column = [&suffix](const char* name) { return db::Ident(name + suffix); };
  db::Sql sql(
      "select * from ("
      "(select 'X' as caja, 0 as orden, cast(null as date) as fecha, cast(null as date) as fecha_fin, null as texto,"
      " null as hora, null as codigo, hora_ent_fab as h1, hora_sal_col as h2, hora_ent_col as h3,"
      " hora_sal_fab as h4, hora_sal_ext as hx, if(l_laborable, 'S', 'N') as flag"
      " from extras_asignacion where rut = ? and fecha = ?)"
      " union all (select 'F', 0, null, null, null, null, null, null, null, null, null, null, null"
      " from feriados_asignacion where fecha = ? limit 1)"
      " union all (select 'T', 0, null, null, null, null, turnos_definicion.codi_turno, ?, ?, ?, ?, null,"
      " if(?, 'S', 'N')",
      employee.rut, day, day, shift_column("hora_ent_fab"), shift_column("hora_sal_col"),
      shift_column("hora_ent_col"), shift_column("hora_sal_fab"), shift_column("l_labora"));
  attendance::add_shift_assignments(sql, db::Value(employee.rut), db::Value(day));
  sql.add(" limit 1) union all (select 'M', row_number() over (order by fecha desc, hora desc), fecha, fecha_fin,"
          " texto, hora, null, null, null, null, null, null, null from (");
  sql.add(kLatestPunches, clock_code(employee));
  sql.add(") as latest) union all (select 'P', row_number() over (order by fecha desc, n_permiso desc), fecha,"
          " fecha_fin, texto, hora, null, null, null, null, null, null, null from (");
  sql.add(kLatestLeaves, employee.rut);
  sql.add(") as latest) union all (select 'E', row_number() over (order by fecha desc), fecha, fecha_fin, texto,"
          " hora, null, null, null, null, null, null, null from (");
  sql.add(kLatestOvertime, employee.rut);
  sql.add(") as latest)) as panel order by caja, orden");
  return sql;
}

std::string text(const db::Row& row, const char* column) { return row.FieldGet(column).as_text(); }
Oem text_of(const db::Row& row, const char* column) { return to_oem(text(row, column)); }
Oem date_of(const db::Row& row, const char* column) { return Oem::raw(DTOC2(row.FieldGet(column).as_date())); }
bool flag(const db::Row& row) { return text(row, "flag") == "S"; }

attendance::SlotTimes slot_times(const db::Row& row) {
  return {text(row, "h1"), text(row, "h2"), text(row, "h3"), text(row, "h4")};
}

Oem punch_line(const db::Row& row) {
  return date_of(row, "fecha") + " "_oem + text_of(row, "texto").fit(1) + " "_oem + text_of(row, "hora").fit(5);
}

Oem leave_line(const db::Row& row) {
  return date_of(row, "fecha") + " "_oem + date_of(row, "fecha_fin") + " "_oem + text_of(row, "texto").fit(21);
}

Oem overtime_line(const db::Row& row) { return date_of(row, "fecha") + " "_oem + text_of(row, "texto").fit(23); }

// HORARIO's order: the overtime entry, the holiday, the shift, and the text for none of them.
std::string schedule_of(const db::Row* overtime, bool holiday, const db::Row* shift) {
  if (overtime) return attendance::overtime_description(slot_times(*overtime), flag(*overtime), text(*overtime, "hx"));
  if (holiday) return attendance::kHolidayText;
  if (!shift) return attendance::kNoShiftText;
  if (!flag(*shift)) return attendance::kNonWorkingText;
  return attendance::shift_description(text(*shift, "codigo"), slot_times(*shift));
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
  if (!result) return std::nullopt;
  std::vector<db::Row> rows;
  for (long n = 1; n <= result->LastRec(); ++n) rows.push_back(result->GetRow(n));
  PanelContents contents;
  const db::Row* overtime = nullptr;
  const db::Row* shift = nullptr;
  bool holiday = false;
  for (const db::Row& row : rows) {
    const std::string part = text(row, "caja");
    if (part == "X") overtime = &row;
    if (part == "F") holiday = true;
    if (part == "T") shift = &row;
    if (part == "M") contents.punches.push_back(punch_line(row));
    if (part == "P") contents.leaves.push_back(leave_line(row));
    if (part == "E") contents.overtime.push_back(overtime_line(row));
  }
  contents.schedule = schedule_of(overtime, holiday, shift);
  return contents;
}

PanelContents read_panel_parts(db::Server& server, const shell::ErrorReport& report, const CurrentEmployee& employee,
                               platform::Date day) {
  const attendance::ScheduleLookup schedule = attendance::HORARIO(server, report, employee.rut, day);
  const auto* day_schedule = std::get_if<attendance::DaySchedule>(&schedule);
  return {day_schedule ? day_schedule->description : std::get<std::string>(schedule),
          latest(server, db::Sql(kLatestPunches, clock_code(employee)), punch_line),
          latest(server, db::Sql(kLatestLeaves, employee.rut), leave_line),
          latest(server, db::Sql(kLatestOvertime, employee.rut), overtime_line)};
}

}  // namespace employees
