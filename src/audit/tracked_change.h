// A change of the rows a key names, recorded with their content before and after: the stores
// of the editors wrap their statement in it.
//
//   audit::Rows rows{"feriados_asignacion", {{"fecha", date}}};
//   auto done = audit::run_recorded(server, report, rows, db::Sql("delete from ..."));
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "audit/trail.h"
#include "db/server.h"
#include "platform/base/system_result.h"
#include "shell/error_report.h"

namespace audit {

// The rows of `table` whose columns hold the values of `key` (column names from fixed lists in
// the code).
struct Rows {
  std::string table;
  std::vector<std::pair<std::string, db::Value>> key;
};

// "rut=12345678; fecha_inicio=01/12/2026"
std::string key_text(const Rows& rows);

// The rows' visible columns, one "column: value" a line, a blank line between rows; empty when
// none matches. `lock` reads them for update, so that nobody changes them before the commit.
platform::Result<std::string> rows_text(db::Server& server, const Rows& rows, bool lock);
// The statement that reads them, and the text of what it read.
db::Sql rows_select(const Rows& rows, bool lock);
std::string rows_text(db::ResultSet& result);

// The rows a store changes, for its audit rows: read as they were with the start of its
// transaction, and as they are in the same round trip, after its statements.
struct TrackedRows {
  Rows rows;
  std::optional<Rows> after;  // where the store moves them, when it does

  db::Sql read_before() const { return rows_select(rows, true); }
  db::Sql read_after() const { return rows_select(after ? *after : rows, false); }
};

// The audit row of the change between two readings of `tracked`; nothing when they read alike.
std::optional<Change> change_between(const TrackedRows& tracked, const std::string& before, const std::string& after);

// Runs `statement`, a change of `rows`, in a transaction of its own together with its audit
// row. On any failure nothing is stored and the server's text goes to `report`; a commit
// whose reply was lost is reported as such, since the change may or may not be stored.
std::optional<db::ResultSet> run_recorded(db::Server& server, const shell::ErrorReport& report, const Rows& rows,
                                          const db::Sql& statement, const std::optional<Rows>& after = std::nullopt);

// run_recorded for an update or delete whose condition names the row as it was read (see
// shell::change_or_report): when it matches no row, another user changed or removed it, nothing
// is stored, the user hears why and the answer is kStale.
shell::Change change_recorded(db::Server& server, const shell::ErrorReport& report, const Rows& rows,
                              const db::Sql& statement, const std::optional<Rows>& after = std::nullopt);

}  // namespace audit
