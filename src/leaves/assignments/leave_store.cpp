/*
 * Reads and writes permisos_asignacion rows as Leave values. Inserts, updates and deletes are
 * recorded through the audit helpers, keyed by rut and n_permiso. Updates and deletes match the
 * row only while it still holds the values read, so a row another user has changed in the meantime
 * is not matched.
 */
#include "leaves/assignments/leave_store.h"

#include "audit/recorded_work.h"
#include "audit/tracked_change.h"

namespace leaves {
namespace {

Leave leave_of(const db::Row& row) {
  Leave leave;
  // Fields are read by name. The type description comes only from the join in
  // read_employee_leaves.
  leave.number = row.FieldGet("n_permiso").as_number().integer();
  leave.rut = row.FieldGet("rut").as_text();
  leave.start_date = row.FieldGet("fecha_inicio").as_date();
  leave.start_hour = row.FieldGet("hora_inicio").as_text();
  leave.end_date = row.FieldGet("fecha_fin").as_date();
  leave.end_hour = row.FieldGet("hora_fin").as_text();
  leave.type_code = row.FieldGet("codi_permiso").as_text();
  leave.observations = row.FieldGet("observaciones").as_text();
  leave.user = row.FieldGet("usuario").as_text();
  leave.type_description = row.FieldGet("desc_permiso").as_text();
  return leave;
}

std::optional<std::vector<Leave>> leaves_from(db::Server& server, const shell::ErrorReport& report,
                                              const db::Sql& statement) {
  return shell::rows_or_report<Leave>(server, report, statement, leave_of);
}

audit::Rows leave_rows(const std::string& rut, long long number) {
  // The audit key is the table plus the rut and number that identify one leave.
  return {"permisos_asignacion", {{"rut", rut}, {"n_permiso", number}}};
}

// The condition that finds the leave only with the columns the list shows as they were read.
db::Sql& as_listed(db::Sql& statement, const Leave& read) {
  // <=> matches NULL to NULL. latin1_bin compares text byte for byte, so a change only in case or
  // accents still counts as a change.
  return statement.add(
      " where n_permiso = ? and rut = ? and fecha_inicio <=> ? and hora_inicio <=> ? collate latin1_bin"
      " and fecha_fin <=> ? and codi_permiso <=> ? collate latin1_bin",
      read.number, read.rut, read.start_date, read.start_hour, read.end_date, read.type_code);
}

}  // namespace

std::optional<std::vector<Leave>> read_employee_leaves(db::Server& server, const shell::ErrorReport& report,
                                                       const std::string& rut) {
  // The left join keeps leaves whose type has no definition. Leaves are ordered newest start
  // first.
  return leaves_from(server, report,
                     db::Sql("select permisos_asignacion.*, permisos_definicion.desc_permiso from permisos_asignacion"
                             " left join permisos_definicion"
                             " on permisos_definicion.codi_permiso = permisos_asignacion.codi_permiso"
                             " where permisos_asignacion.rut = ? order by permisos_asignacion.fecha_inicio desc",
                             rut));
}

std::optional<std::vector<Leave>> read_leave(db::Server& server, const shell::ErrorReport& report,
                                             const std::string& rut, long long number) {
  return leaves_from(server, report,
                     db::Sql("select * from permisos_asignacion where rut = ? and n_permiso = ?", rut, number));
}

std::optional<std::vector<Leave>> read_leave_number(db::Server& server, const shell::ErrorReport& report,
                                                    long long number) {
  return leaves_from(server, report, db::Sql("select * from permisos_asignacion where n_permiso = ?", number));
}

std::optional<long long> count_same_dates(db::Server& server, const shell::ErrorReport& report, const Leave& leave,
                                          long long leaving_out) {
  // Counts the employee's leaves with both the same start date and the same end date, leaving out
  // the number `leaving_out`.
  auto rows = shell::query_or_report(
      server, report,
      db::Sql("select count(*) as veces from permisos_asignacion"
              " where rut = ? and fecha_inicio = ? and fecha_fin = ? and n_permiso <> ?",
              leave.rut, leave.start_date, leave.end_date, leaving_out));
  if (!rows) return std::nullopt;
  // count(*) always yields exactly one row.
  return rows->GetRow(1).FieldGet("veces").as_number().integer();
}

std::optional<long long> insert_leave(db::Server& server, const shell::ErrorReport& report, const Leave& leave) {
  const db::Sql insert("insert into permisos_asignacion (rut, fecha_inicio, fecha_fin, hora_inicio, hora_fin,"
                       " codi_permiso, observaciones, usuario) values (?, ?, ?, ?, ?, ?, ?, ?)",
                       leave.rut, leave.start_date, leave.end_date, leave.start_hour, leave.end_hour, leave.type_code,
                       leave.observations, leave.user);
  // The new row, read as audit::rows_select reads rows, by the number the server just gave it.
  const db::Sql added("select * from permisos_asignacion where rut = ? and n_permiso = last_insert_id()", leave.rut);
  long long number = 0;
  // The three statements are the insert, the new number and the new row. The callback reads the
  // number from the second result and the row's text from the third.
  const bool stored = audit::run_in_two_round_trips(
      server, report, {insert, db::Sql("select last_insert_id() as n"), added},
      [&](std::vector<db::ResultSet>& read) -> platform::Result<std::vector<db::Sql>> {
        number = read[1].GetRow(1).FieldGet("n").as_number().integer();
        // The change runs from nothing to the new row's text, under the key that holds the new
        // number.
        const auto change = audit::change_between({leave_rows(leave.rut, number), std::nullopt}, "", audit::rows_text(read[2]));
        // When no change is found, no audit statements are returned.
        return audit::record_statements(change ? std::vector<audit::Change>{*change} : std::vector<audit::Change>{});
      });
  if (!stored) return std::nullopt;
  return number;
}

shell::Change update_leave(db::Server& server, const shell::ErrorReport& report, const Leave& read,
                           const Leave& leave) {
  db::Sql statement("update permisos_asignacion set rut = ?, fecha_inicio = ?, fecha_fin = ?, hora_inicio = ?,"
                    " hora_fin = ?, codi_permiso = ?, observaciones = ?, usuario = ?",
                    leave.rut, leave.start_date, leave.end_date, leave.start_hour, leave.end_hour, leave.type_code,
                    leave.observations, leave.user);
  // The update matches all the columns that were read: the listed ones, plus the end hour, the
  // observations and the user.
  as_listed(statement, read)
      .add(" and hora_fin <=> ? collate latin1_bin and observaciones <=> ? collate latin1_bin"
           " and usuario <=> ? collate latin1_bin", read.end_hour, read.observations, read.user);
  // The audit key uses the rut and number as they were read.
  return audit::change_recorded(server, report, leave_rows(read.rut, read.number), statement);
}

shell::Change delete_leave(db::Server& server, const shell::ErrorReport& report, const Leave& listed) {
  db::Sql statement("delete from permisos_asignacion");
  // A deletion matches only the columns the list shows.
  return audit::change_recorded(server, report, leave_rows(listed.rut, listed.number), as_listed(statement, listed));
}

}  // namespace leaves
