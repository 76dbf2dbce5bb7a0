// Reading the audit trail back, by period, user, employee and table, oldest first.
#pragma once

#include <string>
#include <vector>

#include "db/server.h"
#include "platform/base/date.h"
#include "platform/base/system_result.h"

namespace audit {

struct TrailFilter {
  platform::Date from, to;         // days of the server's time; empty: no limit
  std::string user;                // the Horalis user who made the changes; empty: any
  std::vector<std::string> ruts;   // the employee's keys (employee_keys); none: any
  std::string table;               // empty: any
};

// One audit row, texts in Windows-1252.
struct TrailRow {
  long long number = 0;
  std::string moment;  // "dd/mm/yyyy HH:MM:SS", the server's time
  std::string user, host, os_user, program, action, table, key, rut, before, after;
};

// The column headings of a trail row, in the order of trail_fields.
const std::vector<std::string>& trail_headings();
std::vector<std::string> trail_fields(const TrailRow& row);

platform::Result<std::vector<TrailRow>> read_trail(db::Server& server, const TrailFilter& filter);

// The keys an employee's rows are stored under: his RUT, and for punches his clock code (the
// registered one and the one his RUT and code give). A RUT that is no employee's stands for
// itself (a clock code, say). `rut` in Windows-1252.
platform::Result<std::vector<std::string>> employee_keys(db::Server& server, const std::string& rut);

}  // namespace audit
