// Whether a company database holds what the program reads: every table and column of the
// schema, a primary key on every table (a cluster of servers finds rows by it) and text in
// Windows-1252 (latin1). Tables and columns of the company's own beyond these are its business.
#pragma once

#include <string>
#include <vector>

#include "admin/company_schema.h"
#include "db/server.h"

namespace admin {

struct Finding {
  enum class Kind {
    kMissingDatabase,   // `table`: empty
    kMissingTable,
    kMissingColumn,
    kNoPrimaryKey,
    kTableCharset,      // `detail`: the table's collation
    kColumnCharset,     // `detail`: the column's character set
  };
  Kind kind;
  std::string table;
  std::string column;
  std::string detail;
};

struct CheckResult {
  bool read = false;             // false: the server refused a question (its text in Error())
  std::vector<Finding> findings;  // in the order of the schema; empty: the database is complete
};

// Asks the server's catalogue about `database` (a name already checked as an identifier).
CheckResult check_database(db::Server& server, const std::string& database,
                           const CompanySchema& schema = company_schema());

}  // namespace admin
