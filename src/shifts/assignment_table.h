// The assignment list's scratch table (alias TURNOS): start, end, shift code and the shift's
// description in the console's page, newest first.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/scratch/scratch_table.h"
#include "shifts/assignment_store.h"

namespace shifts {

platform::Result<std::unique_ptr<platform::ScratchTable>> create_assignment_table(const std::string& folder);
platform::Status fill_assignment_table(platform::ScratchTable& table, const std::vector<Assignment>& assignments);
// Writes the assignment into the current row (the description converted to the console's page).
platform::Status put_assignment(platform::ScratchTable& table, const Assignment& assignment);
// The assignment of `rut` on the current row, as far as the list holds it (no user, no description).
Assignment listed_assignment(const platform::ScratchTable& table, const std::string& rut);

platform::Oem assignment_list_heading();
// "start end code description" of the current row.
platform::Oem assignment_list_line(const platform::ScratchTable& table);

}  // namespace shifts
