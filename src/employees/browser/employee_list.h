// The browser's list: the scratch table OPERARIO, in order of "Upper(NOMBRE)", filled from the
// employee query and read back as list lines and as the current employee.
#pragma once

#include <memory>
#include <string>

#include "db/result_set.h"
#include "employees/panel/current_employee.h"
#include "platform/text/codepage.h"
#include "platform/scratch/scratch_table.h"

namespace employees {

// Creates the table and its index file in `folder` (names from the clock, "dbf" and "ntx").
platform::Result<std::unique_ptr<platform::ScratchTable>> create_employee_table(const std::string& folder);

// Replaces the table's rows with those of the employee query, in the order received, text
// converted to the console's page. Stops at the first row that cannot be stored.
platform::Status fill_employee_table(platform::ScratchTable& table, db::ResultSet& rows);

// The row under the cursor; a blank one (no RUT) when the list is empty.
CurrentEmployee current_employee(const platform::ScratchTable& table);

// The list's heading and the line of the current row, 92 columns each.
platform::Oem employee_list_heading();
platform::Oem employee_list_line(const platform::ScratchTable& table);

}  // namespace employees
