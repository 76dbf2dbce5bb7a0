/*
 * Sends the failure text of server statements to a reporter the caller chooses. query_or_report is
 * the base that the run and change helpers, and the rows_or_report template, build on.
 * report_failure reads the server's error text and passes it on. Two reporters are ready-made: one
 * uses an alert and one the red message box. An empty ErrorReport skips only the telling; the
 * error text is still read.
 */
#include "shell/error_report.h"

#include "platform/widgets/alert.h"
#include "shell/dialogs.h"
#include "platform/text/codepage.h"

namespace shell {

using namespace platform::literals;

namespace {

void report_failure(db::Server& server, const ErrorReport& report) {
  // The text is read before the empty check, so the failure is consumed even when nobody is told.
  std::string error = server.Error();
  if (report) report(error);
}

}  // namespace

ErrorReport alert_errors() {
  // The server's text is Windows-1252, so the whole alert line is converted to the console page
  // first.
  return [](const std::string& server_error) { platform::alert(platform::to_oem("Error:;" + server_error)); };
}

ErrorReport box_errors() {
  return [](const std::string& server_error) { MSGBOX2("Error:" + server_error); };
}

std::optional<db::ResultSet> query_or_report(db::Server& server, const ErrorReport& report, const db::Sql& statement) {
  db::ResultSet result = server.Query(statement);
  if (!result.NetErr()) return result;
  // Reading the text also clears the connection's failure flag for the next statement.
  report_failure(server, report);
  return std::nullopt;
}

bool started_or_report(const db::Transaction& transaction, db::Server& server, const ErrorReport& report) {
  if (!transaction.started()) report_failure(server, report);
  return transaction.started();
}

db::Transaction::Commit commit_or_report(db::Transaction& transaction, db::Server& server, const ErrorReport& report) {
  const db::Transaction::Commit commit = transaction.commit();
  if (commit == db::Transaction::Commit::kRefused) report_failure(server, report);
  // Reading the text only clears the failure; nothing is reported, and the caller must find out
  // whether the commit landed.
  if (commit == db::Transaction::Commit::kUnknown) server.Error();
  return commit;
}

bool run_or_report(db::Server& server, const ErrorReport& report, const db::Sql& statement) {
  return query_or_report(server, report, statement).has_value();
}

std::string stale_row_text() { return std::string("Otro usuario modificó o eliminó este registro"_ansi); }

Change change_or_report(db::Server& server, const ErrorReport& report, const db::Sql& statement) {
  const auto result = query_or_report(server, report, statement);
  if (!result) return Change::kNotStored;
  // Any row matched counts as stored. Zero affected rows means the as-read condition matched
  // nothing, for example because another user edited the row, so the stale text is reported.
  if (result->affected_rows() > 0) return Change::kStored;
  if (report) report(stale_row_text());
  return Change::kStale;
}

}  // namespace shell
