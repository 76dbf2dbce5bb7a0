// A table of rows written into a statement: a first select that only names the columns and gives
// no row, then the rows themselves as one table value constructor, which the server prepares and
// reads far faster than a union of one select per row. The column types are those of the rows.
#pragma once

#include <string>
#include <vector>

#include "db/sql.h"

namespace attendance {

// Opens a row of the table after its naming select (`first`: the table's first row); the
// caller adds the row's values, separated by commas, and closes the table with ")".
inline void open_value_row(db::Sql& statement, bool first) {
  statement.add(first ? db::SqlText(" union all values (") : db::SqlText("), ("));
}

// The group's employees as a table of their own named `empleados`: `n_emp`, each one's place in
// `ruts`, and `rut`.
inline void add_employee_table(db::Sql& statement, const std::vector<std::string>& ruts) {
  statement.add("(select null as n_emp, null as rut from dual where false");
  for (std::size_t n = 0; n < ruts.size(); ++n) {
    open_value_row(statement, n == 0);
    statement.add("?, ?", static_cast<long>(n), ruts[n]);
  }
  statement.add(")) as empleados");
}

}  // namespace attendance
