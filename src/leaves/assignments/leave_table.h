// The leave list's scratch table (alias PERMISOS): one employee's leaves, newest start first.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "leaves/assignments/leave_store.h"
#include "platform/scratch/scratch_table.h"

namespace leaves {

platform::Result<std::unique_ptr<platform::ScratchTable>> create_leave_table(const std::string& folder);
// Appends the leaves; a column that does not take its value gives the error.
platform::Status fill_leave_table(platform::ScratchTable& table, const std::vector<Leave>& leaves);
// Writes the leave into the current row; its description is `description`, in the console's page.
platform::Status put_leave(platform::ScratchTable& table, const Leave& leave, const platform::Oem& description);

// The leave's number on the current row; 0 on an empty list.
long long current_leave_number(const platform::ScratchTable& table);
// The employee's leave on the current row, as far as the list holds it (its number, start,
// end and type).
Leave listed_leave(const platform::ScratchTable& table, const std::string& rut);

platform::Oem leave_list_heading();
// "dd/mm/yyyy dd/mm/yyyy CODE description" of the current row.
platform::Oem leave_list_line(const platform::ScratchTable& table);

}  // namespace leaves
