// Where the computation and the listings send the text of a failed statement. On the console
// it is the alert "Error:;" and the server's text; the command-line tool writes it to stderr.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "db/server.h"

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

}  // namespace shell
