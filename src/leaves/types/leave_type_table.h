// The leave-type list's scratch table (alias DEF_PERMISO): code and description in the console's
// page, by description.
#pragma once

#include <memory>
#include <string>

#include "db/result_set.h"
#include "platform/scratch/scratch_table.h"

namespace leaves::types {

platform::Result<std::unique_ptr<platform::ScratchTable>> create_leave_type_table(const std::string& folder);
// Replaces the rows with those of a statement that selects codi_permiso and desc_permiso.
platform::Status fill_leave_type_table(platform::ScratchTable& table, db::ResultSet& rows);
// Writes code and description (Windows-1252) into the current row.
platform::Status put_leave_type(platform::ScratchTable& table, const std::string& code, const std::string& description);

platform::Oem leave_type_heading();
// "CODE description" of the current row.
platform::Oem leave_type_line(const platform::ScratchTable& table);

}  // namespace leaves::types
