// Where the computation and the listings send the text of a failed statement. On the console
// it is the alert "Error:;" and the server's text; the command-line tool writes it to stderr.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "db/server.h"
#include "db/transaction.h"

namespace shell {

// Receives the server's error text (Windows-1252).
using ErrorReport = std::function<void(const std::string& server_error)>;

// Shows the alert "Error:;" followed by the server's text and waits for it to be closed.
ErrorReport alert_errors();

// Shows "Error:" followed by the server's text in the red message box (MSGBOX2): the reads of
// the list and editor screens report this way.
ErrorReport box_errors();

// Runs a statement whose failure the rules check: on failure the server's text goes to `report`
// (when there is one) and nothing comes back.
std::optional<db::ResultSet> query_or_report(db::Server& server, const ErrorReport& report, const db::Sql& statement);

// Whether the transaction started; when not, the server's text went to `report`.
bool started_or_report(const db::Transaction& transaction, db::Server& server, const ErrorReport& report);
// Commits: a refused commit's text goes to `report`; after a lost one (kUnknown) the failure is
// only cleared, since the caller must first find out whether the work landed.
db::Transaction::Commit commit_or_report(db::Transaction& transaction, db::Server& server, const ErrorReport& report);

// Runs a statement without rows; true when the server took it, else its text went to `report`.
bool run_or_report(db::Server& server, const ErrorReport& report, const db::Sql& statement);

// The rows of a statement, each made into a T by `row_of`; nothing when it failed (reported).
template <typename T, typename RowOf>
std::optional<std::vector<T>> rows_or_report(db::Server& server, const ErrorReport& report, const db::Sql& statement,
                                             RowOf row_of) {
  auto rows = query_or_report(server, report, statement);
  if (!rows) return std::nullopt;
  std::vector<T> read;
  read.reserve(static_cast<std::size_t>(rows->LastRec()));
  for (long n = 1; n <= rows->LastRec(); ++n) read.push_back(row_of(rows->GetRow(n)));
  return read;
}

// What became of an update or delete that names the row as it was read (and of the editors
// that make one): the list behind it keeps its rows, takes the change, or reads its rows again.
enum class Change {
  kStored,
  kStale,      // no row was as read: another user changed or removed it since; nothing stored
  kNotStored,  // refused by the server or the connection lost (reported), or given up by the user
};

// The text reported when no row was as read (Windows-1252).
std::string stale_row_text();

// Runs an update or delete whose condition holds the row's columns as they were read, so that
// a row changed or removed by another user meanwhile is not matched: when it matches no row the
// user hears why and the caller shows the rows as they now are. Texts in such a condition are
// compared `collate latin1_bin`, since the columns' own order takes "Día" for "dia" and would
// miss a change of accent or case.
Change change_or_report(db::Server& server, const ErrorReport& report, const db::Sql& statement);

}  // namespace shell
