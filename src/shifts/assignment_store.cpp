#include "shifts/assignment_store.h"

#include "audit/tracked_change.h"

namespace shifts {
namespace {

std::optional<std::vector<Assignment>> assignments_from(db::Server& server, const shell::ErrorReport& report,
                                                        const db::Sql& statement) {
  auto rows = shell::query_or_report(server, report, statement);
  if (!rows) return std::nullopt;
  std::vector<Assignment> assignments;
  for (long n = 1; n <= rows->LastRec(); ++n) {
    const db::Row row = rows->GetRow(n);
    assignments.push_back({row.FieldGet("rut").as_text(), row.FieldGet("fecha_inicio").as_date(),
                           row.FieldGet("fecha_fin").as_date(), row.FieldGet("codi_turno").as_text(),
                           row.FieldGet("usuario").as_text(), row.FieldGet("desc_turno").as_text()});
  }
  return assignments;
}

audit::Rows assignment_rows(const std::string& rut, platform::Date start) {
  return {"turnos_asignacion", {{"rut", rut}, {"fecha_inicio", start}}};
}

}  // namespace

std::optional<std::vector<Assignment>> read_assignments(db::Server& server, const shell::ErrorReport& report,
                                                        const std::string& rut) {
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

bool update_assignment(db::Server& server, const shell::ErrorReport& report, const Assignment& a,
                       platform::Date stored_start) {
  return audit::run_recorded(server, report, assignment_rows(a.rut, stored_start),
                   db::Sql("update turnos_asignacion set rut = ?, fecha_inicio = ?, fecha_fin = ?, codi_turno = ?,"
                           " usuario = ? where rut = ? and fecha_inicio = ?",
                           a.rut, a.start, a.end, a.code, a.user, a.rut, stored_start),
                   assignment_rows(a.rut, a.start))
      .has_value();
}

bool delete_assignment(db::Server& server, const shell::ErrorReport& report, const std::string& rut,
                       platform::Date start) {
  return audit::run_recorded(server, report, assignment_rows(rut, start),
                             db::Sql("delete from turnos_asignacion where rut = ? and fecha_inicio = ?", rut, start))
      .has_value();
}

}  // namespace shifts
