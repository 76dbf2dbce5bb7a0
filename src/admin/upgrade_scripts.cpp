/*
 * Switches the connection to the database, then runs each script's statements, converted from
 * UTF-8 to the server's codepage, stopping at the first failure.
 */
#include "admin/upgrade_scripts.h"

#include "db/script.h"
#include "platform/text/codepage.h"

namespace admin {

UpgradeRun run_upgrades(db::Server& server, const std::string& database, const std::vector<UpgradeScript>& scripts) {
  UpgradeRun run;
  if (!server.SelectDB(database)) {
    run.error = server.Error();
    run.failed_statement = "use " + database;
    return run;
  }
  for (const UpgradeScript& script : scripts) {
    for (const std::string& statement : db::split_statements(platform::utf8_to_ansi(script.text)))
      if (auto failed = db::run_script_statement(server, statement)) {
        run.error = failed->message;
        run.failed_statement = statement;
        return run;
      }
    // A script is listed only after all of its statements ran.
    run.scripts_run.emplace_back(script.name);
  }
  return run;
}

}  // namespace admin
