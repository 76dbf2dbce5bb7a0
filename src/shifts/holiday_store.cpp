/*
 * Reads and writes feriados_asignacion for the holiday screens. Reads turn each row into a Holiday
 * with holiday_of. Writes go through the audit layer, with holiday_rows naming the row by its
 * date. Updates and deletes add as_read, so they match the row only while it still holds what was
 * read.
 */
#include "shifts/holiday_store.h"

#include "audit/tracked_change.h"

namespace shifts {
namespace {

Holiday holiday_of(const db::Row& row) {
  return {row.FieldGet("fecha").as_date(), row.FieldGet("descripcion").as_text()};
}

// The condition that finds the row only as it was read.
db::Sql& as_read(db::Sql& statement, const Holiday& read) {
  // The <=> operator counts two nulls as equal, and latin1_bin compares the description byte by
  // byte, so a change in case or accents alone keeps the row from matching.
  return statement.add(" where fecha = ? and descripcion <=> ? collate latin1_bin", read.date, read.description);
}

audit::Rows holiday_rows(platform::Date date) { return {"feriados_asignacion", {{"fecha", date}}}; }

}  // namespace

std::optional<std::vector<Holiday>> read_holidays(db::Server& server, const shell::ErrorReport& report) {
  return shell::rows_or_report<Holiday>(server, report, db::Sql("select * from feriados_asignacion"), holiday_of);
}

std::optional<std::vector<Holiday>> read_holiday(db::Server& server, const shell::ErrorReport& report,
                                                 platform::Date date) {
  return shell::rows_or_report<Holiday>(
      server, report, db::Sql("select * from feriados_asignacion where fecha = ?", date), holiday_of);
}

bool insert_holiday(db::Server& server, const shell::ErrorReport& report, const Holiday& holiday) {
  return audit::run_recorded(server, report, holiday_rows(holiday.date),
                             db::Sql("insert into feriados_asignacion (fecha, descripcion) values (?, ?)",
                                     holiday.date, holiday.description))
      .has_value();
}

shell::Change update_holiday(db::Server& server, const shell::ErrorReport& report, const Holiday& read,
                             const Holiday& changed) {
  // Only the description is set; the date is the row's key and stays as read.
  db::Sql statement("update feriados_asignacion set descripcion = ?", changed.description);
  return audit::change_recorded(server, report, holiday_rows(read.date), as_read(statement, read));
}

shell::Change delete_holiday(db::Server& server, const shell::ErrorReport& report, const Holiday& read) {
  db::Sql statement("delete from feriados_asignacion");
  return audit::change_recorded(server, report, holiday_rows(read.date), as_read(statement, read));
}

}  // namespace shifts
