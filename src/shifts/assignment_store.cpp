/*
 * Reads and writes an employee's rows of turnos_asignacion for the assignment screens. Reads run a
 * statement through rows_or_report and turn each row into an Assignment with assignment_of. Writes
 * go through the audit layer, with assignment_rows naming the affected row by rut and start date.
 * Updates and deletes append the as_listed condition, so they reach the row only while it still
 * holds the dates and shift the caller read.
 */
#include "shifts/assignment_store.h"

#include "audit/tracked_change.h"

namespace shifts {
namespace {

Assignment assignment_of(const db::Row& row) {
  return {row.FieldGet("rut").as_text(),        row.FieldGet("fecha_inicio").as_date(),
          row.FieldGet("fecha_fin").as_date(),  row.FieldGet("codi_turno").as_text(),
          row.FieldGet("usuario").as_text(),    row.FieldGet("desc_turno").as_text()};
}

// Names the row for the audit record by its key, rut and start date.
audit::Rows assignment_rows(const std::string& rut, platform::Date start) {
  return {"turnos_asignacion", {{"rut", rut}, {"fecha_inicio", start}}};
}

std::optional<std::vector<Assignment>> assignments_from(db::Server& server, const shell::ErrorReport& report,
                                                        const db::Sql& statement) {
  return shell::rows_or_report<Assignment>(server, report, statement, assignment_of);
}

// The condition that finds the row only with the dates and shift it was read with.
db::Sql& as_listed(db::Sql& statement, const Assignment& read) {
  // The <=> operator counts two nulls as equal, so an assignment with no end or no shift is still
  // found; latin1_bin makes the code compare byte by byte, so a code changed only in case no
  // longer matches.
  return statement.add(" where rut = ? and fecha_inicio = ? and fecha_fin <=> ? and codi_turno <=> ? collate latin1_bin", read.rut,
                       read.start, read.end, read.code);
}

}  // namespace

std::optional<std::vector<Assignment>> read_assignments(db::Server& server, const shell::ErrorReport& report,
                                                        const std::string& rut) {
  // The left join keeps assignments whose code has no shift definition; they come back with no
  // desc_turno.
  return assignments_from(server, report,
                          db::Sql("select a.*, d.desc_turno from turnos_asignacion a"
                                  " left join turnos_definicion d on d.codi_turno = a.codi_turno"
                                  " where a.rut = ? order by a.fecha_inicio desc",
                                  rut));
}

std::optional<std::vector<Assignment>> read_assignment(db::Server& server, const shell::ErrorReport& report,
                                                       const std::string& rut, platform::Date start) {
  return assignments_from(
      server, report, db::Sql("select * from turnos_asignacion where rut = ? and fecha_inicio = ?", rut, start));
}

std::optional<platform::Date> latest_end(db::Server& server, const shell::ErrorReport& report, const std::string& rut) {
  // An aggregate without group by yields exactly one row, with a null maximum when the employee
  // has no assignments.
  auto rows = shell::query_or_report(server, report,
                                     db::Sql("select max(fecha_fin) as fin from turnos_asignacion where rut = ?", rut));
  if (!rows) return std::nullopt;
  return rows->GetRow(1).FieldGet("fin").as_date();
}

bool insert_assignment(db::Server& server, const shell::ErrorReport& report, const Assignment& a) {
  return audit::run_recorded(server, report, assignment_rows(a.rut, a.start),
                             db::Sql("insert into turnos_asignacion (rut, fecha_inicio, fecha_fin, codi_turno, usuario)"
                                     " values (?, ?, ?, ?, ?)",
                                     a.rut, a.start, a.end, a.code, a.user))
      .has_value();
}

shell::Change update_assignment(db::Server& server, const shell::ErrorReport& report, const Assignment& read,
                                const Assignment& a) {
  db::Sql statement("update turnos_asignacion set rut = ?, fecha_inicio = ?, fecha_fin = ?, codi_turno = ?, usuario = ?",
                    a.rut, a.start, a.end, a.code, a.user);
  // The user who stored it last is matched too, so an assignment another user stored again after
  // it was read is not rewritten.
  as_listed(statement, read).add(" and usuario <=> ? collate latin1_bin", read.user);
  // The audit layer gets the key before and after the update, because a new start date moves the
  // row.
  return audit::change_recorded(server, report, assignment_rows(read.rut, read.start), statement,
                                assignment_rows(a.rut, a.start));
}

shell::Change delete_assignment(db::Server& server, const shell::ErrorReport& report, const Assignment& listed) {
  db::Sql statement("delete from turnos_asignacion");
  return audit::change_recorded(server, report, assignment_rows(listed.rut, listed.start),
                                as_listed(statement, listed));
}

}  // namespace shifts
