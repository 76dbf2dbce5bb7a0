// The one statement that loads the browser's list: the active employees of the sections the user
// may see, narrowed by the search text and the chosen section, by name.
#pragma once

#include <string>

#include "db/sql.h"
#include "platform/text/codepage.h"
#include "shell/list_search.h"

namespace employees {

struct EmployeeSearch {
  platform::Oem text;   // as typed (console page); empty: no name condition
  shell::SearchMode mode = shell::SearchMode::kPrefix;  // a single filtered word may also be part of the RUT
  std::string section;  // code of the chosen section as text; empty: every allowed section
  std::string user;     // the logged-in user, whose allowed sections bound the list
};

db::Sql employee_query(const EmployeeSearch& search);

}  // namespace employees
