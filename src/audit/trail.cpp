/*
 * Names the trail's actions and builds the auditoria inserts for a change. record_statements
 * places the inserts between saving and restoring the connection's last_insert_id(), so a store
 * that reads its own insert id afterwards is not misled. record sends those statements as one
 * batch on the caller's connection.
 */
#include "audit/trail.h"

#include "audit/workstation.h"
#include "shell/session.h"

namespace audit {

using namespace platform::literals;
// Each literal is converted by _ansi to Windows-1252, the code page of the trail's texts.
const std::string_view kInserted = "alta"_ansi;
const std::string_view kUpdated = "modificación"_ansi;
const std::string_view kDeleted = "baja"_ansi;
const std::string_view kImported = "importación"_ansi;
const std::string_view kRekeyed = "recodificación"_ansi;
const std::string_view kLateSealed = "sellado tardío"_ansi;

namespace {

platform::Status failure(db::Server& server) { return platform::Status::failure(server.Error()); }

// Cut to the width of its column: a long host name or key must not make the change fail.
std::string fitted(const std::string& text, std::size_t width) { return text.substr(0, width); }

db::Sql insert_statement(const Change& change) {
  const Workstation station = this_workstation();
  // The session's user and the workstation are added to every row. Only the station fields and the
  // key are cut to fit; the other texts go in whole.
  return db::Sql("insert into auditoria (usuario, estacion, usuario_so, programa, accion, tabla, clave, rut,"
                 " antes, despues) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                 shell::session().COD_USUARIO, fitted(station.host, 64), fitted(station.os_user, 32),
                 fitted(station.program, 20), change.action, change.table, fitted(change.key, 200), change.rut,
                 change.before, change.after);
}

}  // namespace

std::vector<db::Sql> record_statements(const std::vector<Change>& changes) {
  // No changes produce no statements at all, not even the save and restore.
  if (changes.empty()) return {};
  std::vector<db::Sql> statements;
  // The insert into auditoria replaces last_insert_id(), so its value is kept first and restored
  // by the final statement.
  statements.push_back(db::Sql("set @audit_kept_id = last_insert_id()"));
  for (const Change& change : changes) statements.push_back(insert_statement(change));
  statements.push_back(db::Sql("do last_insert_id(@audit_kept_id)"));
  return statements;
}

platform::Status record(db::Server& server, const Change& change) {
  if (!server.run_batch(record_statements({change})).ok()) return failure(server);
  return {};
}

}  // namespace audit
