/*
 * Builds one statement that reads a person's overtime entry, a holiday flag and the newest
 * covering shift for a day, all together, and turns its single row into a ScheduleLookup.
 * undated_schedule checks them in a fixed order: overtime, then holiday, then shift. Every slot
 * gets the day itself as its date.
 */
#include "attendance/day/undated_schedule.h"

#include "attendance/day/day_statements.h"
#include "attendance/day/schedule_lookup.h"
#include "platform/text/trim.h"

namespace attendance {
namespace {

// A NULL text reads as blanks.
bool yes(const db::Row& row, const char* column) { return platform::trim(row.FieldGet(column).as_text()) == "S"; }

}  // namespace

void add_undated_schedule(db::Sql& sql, const std::string& rut, platform::Date day, bool with_overtime) {
  // The one-row derived table `dia`, left-joined on both sides, yields exactly one row even when
  // there is neither an entry nor a shift; the trailing `and ?` lets with_overtime switch the
  // entry's join off.
  sql.add("select extras_asignacion.*, if(extras_asignacion.rut is null, 'N', 'S') as con_extra,"
          " if(exists(select 1 from feriados_asignacion where fecha = ?), 'S', 'N') as feriado,"
          " if(turno.codi_turno is null, 'N', 'S') as con_turno, turno.*"
          " from (select 1 as uno) as dia left join extras_asignacion on extras_asignacion.rut = ?"
          " and extras_asignacion.fecha = ? and ? left join (select turnos_definicion.*",
          day, rut, day, with_overtime);
  add_shift_assignments(sql, db::Value(rut), db::Value(day));
  sql.add(" limit 1) as turno on true");
}

ScheduleLookup undated_schedule(const db::Row& row, platform::Date day) {
  // Every slot is dated `day`, whatever its times.
  const SlotDater undated = [day](const std::string&, const std::string&) { return day; };
  if (yes(row, "con_extra")) return overtime_schedule(row, day, undated);
  if (yes(row, "feriado")) return std::string(kHolidayText);
  if (!yes(row, "con_turno")) return std::string(kNoShiftText);
  return shift_schedule(row, day, undated);
}

ScheduleLookup undated_schedule(db::Server& server, const shell::ErrorReport& report, const std::string& rut,
                                platform::Date day, bool with_overtime) {
  db::Sql statement("");
  add_undated_schedule(statement, rut, day, with_overtime);
  auto result = shell::query_or_report(server, report, statement);
  if (!result) return std::string(kDatabaseErrorText);
  return undated_schedule(result->GetRow(1), day);
}

}  // namespace attendance
