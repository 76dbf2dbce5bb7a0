/*
 * Maps permisos_definicion rows to LeaveType values and writes them back through the audit
 * routines, each write recorded against the row named by its code. An update is guarded by the
 * values first read, so a row changed meanwhile is not overwritten.
 */
#include "leaves/types/leave_type_store.h"

#include "audit/tracked_change.h"

namespace leaves {

namespace {

LeaveType type_of(const db::Row& row) {
  // Read padded to the column's width, as a blank description is offered.
  const std::string description = row.FieldGet("desc_permiso").as_text();
  // The width is the padded description's length: a value padded to 40 characters gives width 40.
  return {row.FieldGet("codi_permiso").as_text(), description, row.FieldGet("l_goce_sueldo").as_bool(),
          description.size()};
}

std::optional<std::vector<LeaveType>> types_from(db::Server& server, const shell::ErrorReport& report,
                                                 const db::Sql& statement) {
  return shell::rows_or_report<LeaveType>(server, report, statement, type_of);
}

// Names the single row an audit entry refers to, keyed by codi_permiso.
audit::Rows leave_type_rows(const std::string& code) { return {"permisos_definicion", {{"codi_permiso", code}}}; }

}  // namespace

std::optional<std::vector<LeaveType>> read_leave_type(db::Server& server, const shell::ErrorReport& report,
                                                      const std::string& code) {
  return types_from(server, report, db::Sql("select * from permisos_definicion where codi_permiso = ?", code));
}

std::optional<std::vector<LeaveType>> read_first_leave_type(db::Server& server, const shell::ErrorReport& report) {
  return types_from(server, report, db::Sql("select * from permisos_definicion limit 1"));
}

bool insert_leave_type(db::Server& server, const shell::ErrorReport& report, const LeaveType& type) {
  return audit::run_recorded(server, report, leave_type_rows(type.code),
                             db::Sql("insert into permisos_definicion (codi_permiso, desc_permiso, l_goce_sueldo)"
                                     " values (?, ?, ?)",
                                     type.code, type.description, type.paid))
      .has_value();
}

shell::Change update_leave_type(db::Server& server, const shell::ErrorReport& report, const LeaveType& read,
                                const LeaveType& changed) {
  // The where clause matches only while description and paid flag are still as read: <=> also
  // equates nulls, and latin1_bin compares bytes, so a change of case or accent counts as a
  // change.
  return audit::change_recorded(
      server, report, leave_type_rows(read.code),
      db::Sql("update permisos_definicion set desc_permiso = ?, l_goce_sueldo = ?"
              " where codi_permiso = ? and desc_permiso <=> ? collate latin1_bin and l_goce_sueldo <=> ?",
              changed.description, changed.paid, read.code, read.description, read.paid));
}

}  // namespace leaves
