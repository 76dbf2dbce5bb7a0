// Writing the audit trail: one row of auditoria for every change the programs make to company
// data, sent inside the transaction of the change, so that the change and its row are stored
// together or not at all.
#pragma once

#include <string>
#include <vector>

#include "db/server.h"
#include "platform/base/system_result.h"
#include "platform/text/codepage.h"

namespace audit {

// The actions the trail names (Windows-1252). Defined in one translation unit: inline variables
// that view a converted literal are placed by g++ at -O3 in sections the linker may discard.
extern const std::string_view kInserted;
extern const std::string_view kUpdated;
extern const std::string_view kDeleted;
extern const std::string_view kImported;
extern const std::string_view kRekeyed;
extern const std::string_view kLateSealed;

// One change, its texts in Windows-1252. The server adds its time; record() adds the Horalis
// user of the session and the workstation.
struct Change {
  std::string action;
  std::string table;
  std::string key;     // which row: "rut=...; fecha_inicio=..."
  std::string rut;     // the employee (or clock code) the change is about; empty for company data
  std::string before;  // the rows as they were, one "column: value" a line; empty for a new row
  std::string after;   // the rows as they are now; empty for a deleted row
};

// Inserts the audit row of `change` on the connection, in the caller's transaction. Keeps the
// connection's last_insert_id(), which the stores read after their own insert. On failure the
// server's text (the connection's failure flag is cleared).
platform::Status record(db::Server& server, const Change& change);

// The statements that insert the audit rows of `changes` in the caller's transaction, keeping
// the connection's last_insert_id(), for a store to send with its commit.
std::vector<db::Sql> record_statements(const std::vector<Change>& changes);

}  // namespace audit
