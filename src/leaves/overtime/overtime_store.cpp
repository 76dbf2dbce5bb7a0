#include "leaves/overtime/overtime_store.h"

#include "attendance/day/schedule_lookup.h"

namespace leaves {
namespace {

OvertimeRow row_of(const db::Row& row) {
  const auto text = [&row](const char* column) { return row.FieldGet(column).as_text(); };
  OvertimeRow read;
  read.rut = text("rut");
  read.kind = text("tipo");
  read.master_date = row.FieldGet("fecha_maestro").as_date();
  read.date = row.FieldGet("fecha").as_date();
  read.detail = text("detalle");
  read.entry = text("hora_ent_fab");
  read.lunch_out = text("hora_sal_col");
  read.lunch_in = text("hora_ent_col");
  read.exit = text("hora_sal_fab");
  read.later_exit = text("hora_sal_ext");
  read.lunch_punched = attendance::column_flag(row, "l_mar_col", true);
  read.automatic = attendance::column_flag(row, "l_mar_aut", false);
  read.working_day = attendance::column_flag(row, "l_laborable", true);
  read.user = text("usuario");
  return read;
}

std::optional<std::vector<OvertimeRow>> rows_from(db::Server& server, const shell::ErrorReport& report,
                                                  const db::Sql& statement) {
  auto rows = shell::query_or_report(server, report, statement);
  if (!rows) return std::nullopt;
  std::vector<OvertimeRow> read;
  for (long n = 1; n <= rows->LastRec(); ++n) read.push_back(row_of(rows->GetRow(n)));
  return read;
}

bool run(db::Server& server, const shell::ErrorReport& report, const db::Sql& statement) {
  return shell::query_or_report(server, report, statement).has_value();
}

// Overtime rows carry their later exit and working-day flag; the other kinds the table's defaults.
db::Sql insert_statement(const OvertimeRow& row) {
  if (row.kind == kOvertimeKind)
    return db::Sql("insert into extras_asignacion (rut, tipo, fecha_maestro, fecha, detalle, hora_ent_fab,"
                   " hora_sal_col, hora_ent_col, hora_sal_fab, hora_sal_ext, l_mar_col, l_mar_aut, l_laborable,"
                   " usuario) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                   row.rut, row.kind, row.master_date, row.date, row.detail, row.entry, row.lunch_out, row.lunch_in,
                   row.exit, row.later_exit, row.lunch_punched, row.automatic, row.working_day, row.user);
  return db::Sql("insert into extras_asignacion (rut, tipo, fecha_maestro, fecha, detalle, hora_ent_fab,"
                 " hora_sal_col, hora_ent_col, hora_sal_fab, l_mar_col, l_mar_aut, usuario)"
                 " values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                 row.rut, row.kind, row.master_date, row.date, row.detail, row.entry, row.lunch_out, row.lunch_in,
                 row.exit, row.lunch_punched, row.automatic, row.user);
}

db::Sql compensation_delete(const std::string& rut, platform::Date master_date) {
  return db::Sql("delete from extras_asignacion where rut = ? and fecha_maestro = ? and tipo in ('C', 'I')", rut,
                 master_date);
}

// Ends a transaction that went wrong; the first failure is the one already reported.
void roll_back(db::Server& server) {
  if (server.Query(db::Sql("rollback")).NetErr()) server.Error();
}

}  // namespace

std::optional<std::vector<OvertimeRow>> read_employee_rows(db::Server& server, const shell::ErrorReport& report,
                                                           const std::string& rut) {
  return rows_from(server, report, db::Sql("select * from extras_asignacion where rut = ? order by fecha desc", rut));
}

std::optional<std::vector<OvertimeRow>> read_entry_rows(db::Server& server, const shell::ErrorReport& report,
                                                        const std::string& rut, platform::Date master_date,
                                                        const std::string& kind) {
  if (kind.empty())
    return rows_from(server, report,
                     db::Sql("select * from extras_asignacion where rut = ? and fecha_maestro = ? order by fecha",
                             rut, master_date));
  return rows_from(server, report,
                   db::Sql("select * from extras_asignacion where rut = ? and fecha_maestro = ? and tipo = ?"
                           " order by fecha",
                           rut, master_date, kind));
}

std::optional<bool> day_is_taken(db::Server& server, const shell::ErrorReport& report, const std::string& rut,
                                 platform::Date day) {
  auto rows = shell::query_or_report(
      server, report, db::Sql("select count(*) as veces from extras_asignacion where rut = ? and fecha = ?", rut, day));
  if (!rows) return std::nullopt;
  return rows->GetRow(1).FieldGet("veces").as_number().integer() > 0;
}

bool insert_row(db::Server& server, const shell::ErrorReport& report, const OvertimeRow& row) {
  return run(server, report, insert_statement(row));
}

bool update_row(db::Server& server, const shell::ErrorReport& report, const OvertimeRow& row,
                platform::Date original_date) {
  if (row.kind == kOvertimeKind)
    return run(server, report,
               db::Sql("update extras_asignacion set rut = ?, tipo = ?, fecha_maestro = ?, fecha = ?, detalle = ?,"
                       " hora_ent_fab = ?, hora_sal_col = ?, hora_ent_col = ?, hora_sal_fab = ?, hora_sal_ext = ?,"
                       " l_mar_col = ?, l_mar_aut = ?, l_laborable = ?, usuario = ? where rut = ? and fecha = ?",
                       row.rut, row.kind, row.master_date, row.date, row.detail, row.entry, row.lunch_out,
                       row.lunch_in, row.exit, row.later_exit, row.lunch_punched, row.automatic, row.working_day,
                       row.user, row.rut, original_date));
  return run(server, report,
             db::Sql("update extras_asignacion set rut = ?, tipo = ?, fecha_maestro = ?, fecha = ?, detalle = ?,"
                     " hora_ent_fab = ?, hora_sal_col = ?, hora_ent_col = ?, hora_sal_fab = ?, l_mar_col = ?,"
                     " l_mar_aut = ?, usuario = ? where rut = ? and fecha = ?",
                     row.rut, row.kind, row.master_date, row.date, row.detail, row.entry, row.lunch_out, row.lunch_in,
                     row.exit, row.lunch_punched, row.automatic, row.user, row.rut, original_date));
}

bool delete_entry(db::Server& server, const shell::ErrorReport& report, const std::string& rut,
                  platform::Date master_date, const std::string& kind) {
  return run(server, report,
             db::Sql("delete from extras_asignacion where rut = ? and fecha_maestro = ? and tipo = ?", rut,
                     master_date, kind));
}

bool store_compensation(db::Server& server, const shell::ErrorReport& report, const std::vector<OvertimeRow>& rows,
                        platform::Date replacing) {
  if (!run(server, report, db::Sql("start transaction"))) return false;
  bool stored = replacing.empty() || rows.empty() || run(server, report, compensation_delete(rows.front().rut, replacing));
  for (const OvertimeRow& row : rows) {
    if (!stored) break;
    stored = insert_row(server, report, row);
  }
  if (stored) stored = run(server, report, db::Sql("commit"));
  if (!stored) roll_back(server);
  return stored;
}

bool delete_compensation(db::Server& server, const shell::ErrorReport& report, const std::string& rut,
                         platform::Date master_date) {
  return run(server, report, compensation_delete(rut, master_date));
}

}  // namespace leaves
