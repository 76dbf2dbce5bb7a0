#include "leaves/overtime/overtime_store.h"

#include "attendance/day/schedule_lookup.h"
#include "audit/recorded_work.h"
#include "audit/tracked_change.h"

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

audit::Rows day_rows(const std::string& rut, platform::Date date) {
  return {"extras_asignacion", {{"rut", rut}, {"fecha", date}}};
}

// The rows of one entry: an overtime or different-schedule day, or a compensation's master
// day with its item days.
audit::Rows entry_rows(const std::string& rut, platform::Date master_date) {
  return {"extras_asignacion", {{"rut", rut}, {"fecha_maestro", master_date}}};
}

platform::Status sent(db::Server& server, const db::Sql& statement) {
  if (server.Query(statement).NetErr()) return platform::Status::failure(server.Error());
  return {};
}

// Replaces the compensation of master day `replacing` (none when empty) by `rows`, with the
// audit rows of both, inside the caller's transaction.
platform::Status replace_compensation(db::Server& server, const std::vector<OvertimeRow>& rows,
                                      platform::Date replacing) {
  const std::string& rut = rows.front().rut;
  std::vector<audit::TrackedChange> changes;
  for (platform::Date master : {replacing, rows.front().master_date}) {
    if (master.empty() || (!changes.empty() && master == replacing)) continue;
    auto change = audit::TrackedChange::start(server, entry_rows(rut, master));
    if (!change) return change.status();
    changes.push_back(std::move(change).value());
  }
  if (!replacing.empty())
    if (platform::Status deleted = sent(server, compensation_delete(rut, replacing)); !deleted) return deleted;
  for (const OvertimeRow& row : rows)
    if (platform::Status inserted = sent(server, insert_statement(row)); !inserted) return inserted;
  for (const audit::TrackedChange& change : changes)
    if (platform::Status recorded = change.finish(server); !recorded) return recorded;
  return {};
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
  return audit::run_recorded(server, report, day_rows(row.rut, row.date), insert_statement(row)).has_value();
}

bool update_row(db::Server& server, const shell::ErrorReport& report, const OvertimeRow& row,
                platform::Date original_date) {
  const audit::Rows before = day_rows(row.rut, original_date);
  const audit::Rows after = day_rows(row.rut, row.date);
  if (row.kind == kOvertimeKind)
    return audit::run_recorded(server, report, before,
               db::Sql("update extras_asignacion set rut = ?, tipo = ?, fecha_maestro = ?, fecha = ?, detalle = ?,"
                       " hora_ent_fab = ?, hora_sal_col = ?, hora_ent_col = ?, hora_sal_fab = ?, hora_sal_ext = ?,"
                       " l_mar_col = ?, l_mar_aut = ?, l_laborable = ?, usuario = ? where rut = ? and fecha = ?",
                       row.rut, row.kind, row.master_date, row.date, row.detail, row.entry, row.lunch_out,
                       row.lunch_in, row.exit, row.later_exit, row.lunch_punched, row.automatic, row.working_day,
                       row.user, row.rut, original_date), after).has_value();
  return audit::run_recorded(server, report, before,
             db::Sql("update extras_asignacion set rut = ?, tipo = ?, fecha_maestro = ?, fecha = ?, detalle = ?,"
                     " hora_ent_fab = ?, hora_sal_col = ?, hora_ent_col = ?, hora_sal_fab = ?, l_mar_col = ?,"
                     " l_mar_aut = ?, usuario = ? where rut = ? and fecha = ?",
                     row.rut, row.kind, row.master_date, row.date, row.detail, row.entry, row.lunch_out, row.lunch_in,
                     row.exit, row.lunch_punched, row.automatic, row.user, row.rut, original_date), after)
      .has_value();
}

bool delete_entry(db::Server& server, const shell::ErrorReport& report, const std::string& rut,
                  platform::Date master_date, const std::string& kind) {
  return audit::run_recorded(server, report, entry_rows(rut, master_date),
                             db::Sql("delete from extras_asignacion where rut = ? and fecha_maestro = ? and tipo = ?",
                                     rut, master_date, kind))
      .has_value();
}

bool store_compensation(db::Server& server, const shell::ErrorReport& report, const std::vector<OvertimeRow>& rows,
                        platform::Date replacing) {
  if (rows.empty()) return true;
  return audit::run_in_transaction(server, report, [&] { return replace_compensation(server, rows, replacing); });
}

bool delete_compensation(db::Server& server, const shell::ErrorReport& report, const std::string& rut,
                         platform::Date master_date) {
  return audit::run_recorded(server, report, entry_rows(rut, master_date), compensation_delete(rut, master_date))
      .has_value();
}

}  // namespace leaves
