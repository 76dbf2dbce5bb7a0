// Makes a company database from the schema the program carries: the database in latin1, every
// table of the schema that is missing with its first rows, and the program's own server account.
// A database that is already there keeps every row: only missing tables are made, first rows go
// only into empty tables of the schema, and an existing account is left as it is. Run again, it
// changes nothing.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "admin/company_schema.h"
#include "db/server.h"

namespace admin {

struct ServerAccount {
  std::string user;      // Windows-1252, as horalis.ini gives it
  std::string password;
};

struct Creation {
  bool database_made = false;
  std::vector<std::string> tables_made;
  std::vector<std::string> tables_filled;  // given their first rows
  bool account_made = false;
  // Empty when everything went; otherwise the server's text (Windows-1252) and the statement.
  std::string error;
  std::string failed_statement;

  bool changed() const { return database_made || !tables_made.empty() || !tables_filled.empty() || account_made; }
};

// `server` is connected as an administrator of the server; `database` is a checked identifier.
Creation create_company_database(db::Server& server, const std::string& database, const ServerAccount& account,
                                 const CompanySchema& schema = company_schema());

}  // namespace admin
