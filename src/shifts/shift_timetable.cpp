#include "shifts/shift_timetable.h"

#include "audit/tracked_change.h"

#include <string_view>

#include "shell/code_list.h"

namespace shifts {
namespace {

db::Ident column(std::string_view prefix, int day) { return db::Ident(std::string(prefix) + kWeekdaySuffixes[day]); }

ShiftDay day_of(const db::Row& row, int day) {
  const auto text = [&](std::string_view prefix) { return row.FieldGet(column(prefix, day).name()).as_text(); };
  const auto flag = [&](std::string_view prefix) { return row.FieldGet(column(prefix, day).name()).as_bool(); };
  return {flag("l_labora_"),  text("hora_ent_fab_"), text("hora_sal_col_"), text("hora_ent_col_"),
          text("hora_sal_fab_"), flag("l_mar_col_"),  flag("l_mar_aut_")};
}

Shift shift_of(const db::Row& row) {
  Shift shift{row.FieldGet("codi_turno").as_text(), row.FieldGet("desc_turno").as_text(), {}};
  for (int day = 0; day < kWeekdays; ++day) shift.days[day] = day_of(row, day);
  return shift;
}

// ", column = value" for the seven columns of every weekday, in the table's order.
void add_days(db::Sql& statement, const Shift& shift) {
  for (int day = 0; day < kWeekdays; ++day) {
    const ShiftDay& d = shift.days[day];
    statement.add(", ? = ?", column("l_labora_", day), d.worked)
        .add(", ? = ?", column("hora_ent_fab_", day), d.entry)
        .add(", ? = ?", column("hora_sal_col_", day), d.lunch_out)
        .add(", ? = ?", column("hora_ent_col_", day), d.lunch_in)
        .add(", ? = ?", column("hora_sal_fab_", day), d.exit)
        .add(", ? = ?", column("l_mar_col_", day), d.lunch_punched)
        .add(", ? = ?", column("l_mar_aut_", day), d.automatic);
  }
}

}  // namespace

std::optional<std::vector<Shift>> read_shift(db::Server& server, const shell::ErrorReport& report,
                                             const std::string& code) {
  auto rows =
      shell::query_or_report(server, report, db::Sql("select * from turnos_definicion where codi_turno = ?", code));
  if (!rows) return std::nullopt;
  std::vector<Shift> shifts;
  for (long n = 1; n <= rows->LastRec(); ++n) shifts.push_back(shift_of(rows->GetRow(n)));
  return shifts;
}

std::optional<bool> shift_exists(db::Server& server, const shell::ErrorReport& report, const std::string& code) {
  auto rows = shell::query_or_report(
      server, report, db::Sql("select codi_turno from turnos_definicion where codi_turno = ?", code));
  if (!rows) return std::nullopt;
  return rows->LastRec() > 0;
}

std::string shift_description(db::Server& server, const std::string& code) {
  db::ResultSet rows = server.Query(db::Sql("select desc_turno from turnos_definicion where codi_turno = ?", code));
  if (rows.NetErr()) server.Error();  // read: a missing description is shown as none
  return rows.LastRec() > 0 ? rows.GetRow(1).FieldGet("desc_turno").as_text() : std::string();
}

std::optional<std::size_t> description_width(db::Server& server, const shell::ErrorReport& report) {
  auto rows = shell::query_or_report(server, report, db::Sql("select * from turnos_definicion limit 1"));
  if (!rows) return std::nullopt;
  if (rows->LastRec() > 0)
    for (const db::Column& c : rows->Columns())
      if (c.name == "desc_turno") return c.length;
  return shell::kDescriptionWidth;
}

audit::Rows shift_rows(const std::string& code) { return {"turnos_definicion", {{"codi_turno", code}}}; }

bool insert_shift(db::Server& server, const shell::ErrorReport& report, const Shift& shift) {
  db::Sql statement("insert into turnos_definicion set codi_turno = ?, desc_turno = ?", shift.code, shift.description);
  add_days(statement, shift);
  return audit::run_recorded(server, report, shift_rows(shift.code), statement).has_value();
}

bool update_shift(db::Server& server, const shell::ErrorReport& report, const Shift& shift) {
  db::Sql statement("update turnos_definicion set codi_turno = ?, desc_turno = ?", shift.code, shift.description);
  add_days(statement, shift);
  statement.add(" where codi_turno = ?", shift.code);
  return audit::run_recorded(server, report, shift_rows(shift.code), statement).has_value();
}

}  // namespace shifts
