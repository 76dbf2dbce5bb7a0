// The one statement that loads the browser's list: the active employees of the sections the user
// may see, narrowed by the search text and the chosen section, by name.
#pragma once

#include <string>
#include <string_view>

#include "db/sql.h"
#include "platform/text/codepage.h"

namespace employees {

enum class SearchMode {
  kPrefix,  // the name begins with the text
  kWords,   // every word occurs somewhere in the name (one word may also be part of the RUT)
};

struct EmployeeSearch {
  platform::Oem text;   // as typed (console page); empty: no name condition
  SearchMode mode = SearchMode::kPrefix;
  std::string section;  // code of the chosen section as text; empty: every allowed section
  std::string user;     // the logged-in user, whose allowed sections bound the list
};

// "%" and "_" stay wildcards, as users of the search know them; a backslash is a character
// like any other, so it is doubled (LIKE would take it as its escape).
std::string like_text(std::string_view ansi);

db::Sql employee_query(const EmployeeSearch& search);

}  // namespace employees
