// The upgrade statements for company databases made before a change of the schema (the files of
// src/db beside schema.sql, which the package also installs in /usr/share/horalis). Each file is
// safe to run again, so running them all brings any older database up to date and changes
// nothing in one that is.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "db/server.h"

namespace admin {

struct UpgradeScript {
  std::string_view name;  // the file's name, "primary_keys.sql"
  std::string_view text;  // UTF-8, as sources are kept
};

// In the order of their names.
const std::vector<UpgradeScript>& upgrade_scripts();

struct UpgradeRun {
  std::vector<std::string> scripts_run;
  std::string error;             // empty when every script ran; else the server's (Windows-1252)
  std::string failed_statement;
};

// Runs every upgrade script, in order, on `database` (a checked identifier), through `server`
// connected as an account that may alter tables; stops at the first statement that fails.
UpgradeRun run_upgrades(db::Server& server, const std::string& database,
                        const std::vector<UpgradeScript>& scripts = upgrade_scripts());

}  // namespace admin
