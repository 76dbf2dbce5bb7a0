// A table of rows written into a statement: a first select that only names the columns and gives
// no row, then the rows themselves as one table value constructor, which the server prepares and
// reads far faster than a union of one select per row. The column types are those of the rows.
#pragma once

#include "db/sql.h"

namespace attendance {

// Opens a row of the table after its naming select (`first`: the table's first row); the
// caller adds the row's values, separated by commas, and closes the table with ")".
inline void open_value_row(db::Sql& statement, bool first) {
  statement.add(first ? db::SqlText(" union all values (") : db::SqlText("), ("));
}

}  // namespace attendance
