#include "shell/error_report.h"

#include "platform/widgets/alert.h"
#include "shell/dialogs.h"
#include "platform/text/codepage.h"

namespace shell {

ErrorReport alert_errors() {
  return [](const std::string& server_error) { platform::alert(platform::to_oem("Error:;" + server_error)); };
}

ErrorReport box_errors() {
  return [](const std::string& server_error) { MSGBOX2("Error:" + server_error); };
}

std::optional<db::ResultSet> query_or_report(db::Server& server, const ErrorReport& report, const db::Sql& statement) {
  db::ResultSet result = server.Query(statement);
  if (!result.NetErr()) return result;
  // Reading the text also clears the connection's failure flag for the next statement.
  std::string error = server.Error();
  if (report) report(error);
  return std::nullopt;
}

}  // namespace shell
