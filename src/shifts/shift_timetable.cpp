/*
 * Maps turnos_definicion rows to Shift values and back. Besides codi_turno and desc_turno, the
 * table holds seven columns per weekday, each named by a prefix and the day's suffix. day_of and
 * shift_of read these columns. for_each_day_column visits them in table order, and it feeds both
 * the SET list of an insert or update and the update's WHERE. An update matches the row only if
 * every column still holds what was read, so a row changed since reading is not overwritten.
 * Writes go through the audit helpers, with shift_rows naming the row by its code.
 */
#include "shifts/shift_timetable.h"

#include <functional>
#include <string_view>

#include "audit/tracked_change.h"

#include "shell/code_list.h"

namespace shifts {
namespace {

// ("hora_ent_fab_", 0) gives hora_ent_fab_lun; `day` must be 0 to 6 to index kWeekdaySuffixes.
db::Ident column(std::string_view prefix, int day) { return db::Ident(std::string(prefix) + kWeekdaySuffixes[day]); }

ShiftDay day_of(const db::Row& row, int day) {
  const auto text = [&](std::string_view prefix) { return row.FieldGet(column(prefix, day).name()).as_text(); };
  const auto flag = [&](std::string_view prefix) { return row.FieldGet(column(prefix, day).name()).as_bool(); };
  // The order follows ShiftDay's members: worked, entry, lunch_out, lunch_in, exit, lunch_punched,
  // automatic.
  return {flag("l_labora_"),  text("hora_ent_fab_"), text("hora_sal_col_"), text("hora_ent_col_"),
          text("hora_sal_fab_"), flag("l_mar_col_"),  flag("l_mar_aut_")};
}

Shift shift_of(const db::Row& row) {
  // The days start as ShiftDay defaults and are all overwritten by the loop.
  Shift shift{row.FieldGet("codi_turno").as_text(), row.FieldGet("desc_turno").as_text(), {}};
  for (int day = 0; day < kWeekdays; ++day) shift.days[day] = day_of(row, day);
  return shift;
}

// The seven columns of every weekday with the shift's values, in the table's order.
void for_each_day_column(const Shift& shift, const std::function<void(db::Ident, db::Value)>& visit) {
  for (int day = 0; day < kWeekdays; ++day) {
    const ShiftDay& d = shift.days[day];
    visit(column("l_labora_", day), d.worked);
    visit(column("hora_ent_fab_", day), d.entry);
    visit(column("hora_sal_col_", day), d.lunch_out);
    visit(column("hora_ent_col_", day), d.lunch_in);
    visit(column("hora_sal_fab_", day), d.exit);
    visit(column("l_mar_col_", day), d.lunch_punched);
    visit(column("l_mar_aut_", day), d.automatic);
  }
}

// ", column = value" for the seven columns of every weekday.
void add_days(db::Sql& statement, const Shift& shift) {
  // Each pair starts with ", " because the statement already ends with the code and description
  // assignments.
  for_each_day_column(shift, [&statement](db::Ident name, db::Value value) { statement.add(", ? = ?", name, value); });
}

// The condition that finds the row only with every column as it was read.
void add_as_read(db::Sql& statement, const Shift& read) {
  // <=> also matches NULL to NULL, and latin1_bin compares text byte for byte, so a difference
  // only in case or accents still counts as a change.
  statement.add(" where codi_turno = ? and desc_turno <=> ? collate latin1_bin", read.code, read.description);
  for_each_day_column(read, [&statement](db::Ident name, db::Value value) {
    // Only text gets the binary collation; flags compare as they are.
    if (value.kind() == db::Value::Kind::Text)
      statement.add(" and ? <=> ? collate latin1_bin", name, value);
    else
      statement.add(" and ? <=> ?", name, value);
  });
}

}  // namespace

std::optional<std::vector<Shift>> read_shift(db::Server& server, const shell::ErrorReport& report,
                                             const std::string& code) {
  return shell::rows_or_report<Shift>(server, report,
                                      db::Sql("select * from turnos_definicion where codi_turno = ?", code), shift_of);
}

std::optional<bool> shift_exists(db::Server& server, const shell::ErrorReport& report, const std::string& code) {
  auto rows = shell::query_or_report(
      server, report, db::Sql("select codi_turno from turnos_definicion where codi_turno = ?", code));
  if (!rows) return std::nullopt;
  // A row count above zero means the code is there; zero rows gives false, not nothing.
  return rows->LastRec() > 0;
}

std::string shift_description(db::Server& server, const std::string& code) {
  db::ResultSet rows = server.Query(db::Sql("select desc_turno from turnos_definicion where codi_turno = ?", code));
  // server.Error() takes the failure so it is not left for the next statement; nothing is
  // reported, and empty text is returned.
  if (rows.NetErr()) server.Error();  // read: a missing description is shown as none
  return rows.LastRec() > 0 ? rows.GetRow(1).FieldGet("desc_turno").as_text() : std::string();
}

std::optional<std::size_t> description_width(db::Server& server, const shell::ErrorReport& report) {
  auto rows = shell::query_or_report(server, report, db::Sql("select * from turnos_definicion limit 1"));
  if (!rows) return std::nullopt;
  // Column widths are looked for only when the table has a row; an empty table, or no desc_turno
  // column, gives shell::kDescriptionWidth.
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

shell::Change update_shift(db::Server& server, const shell::ErrorReport& report, const Shift& read,
                           const Shift& changed) {
  // codi_turno is set from `changed`, but the WHERE and the audit key use `read`'s code.
  db::Sql statement("update turnos_definicion set codi_turno = ?, desc_turno = ?", changed.code, changed.description);
  add_days(statement, changed);
  add_as_read(statement, read);
  return audit::change_recorded(server, report, shift_rows(read.code), statement);
}

}  // namespace shifts
