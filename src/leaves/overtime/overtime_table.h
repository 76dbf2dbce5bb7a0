// The overtime list's scratch table (alias EXTRAS): one employee's entry days, newest first.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "leaves/overtime/overtime_store.h"
#include "platform/scratch/scratch_table.h"

namespace leaves {

platform::Result<std::unique_ptr<platform::ScratchTable>> create_overtime_table(const std::string& folder);
platform::Status fill_overtime_table(platform::ScratchTable& table, const std::vector<OvertimeRow>& rows);
// Writes the row's master date, date and kind into the current row, with `detail` (console's page).
platform::Status put_overtime_row(platform::ScratchTable& table, const OvertimeRow& row, const platform::Oem& detail);
// Appends a row for every one of `rows`, each with `detail`.
platform::Status append_overtime_rows(platform::ScratchTable& table, const std::vector<OvertimeRow>& rows,
                                      const platform::Oem& detail);

// Marks deleted the "C" and "I" rows of the compensation of that master date.
platform::Status remove_compensation_rows(platform::ScratchTable& table, platform::Date master_date);
// The entry on the current row of `rut`, as far as the list holds it (kind, dates, justification).
OvertimeRow listed_overtime_row(const platform::ScratchTable& table, const std::string& rut);

// The kind and master date of the current row; empty on an empty list.
std::string current_kind(const platform::ScratchTable& table);
platform::Date current_master_date(const platform::ScratchTable& table);

platform::Oem overtime_list_heading();
// "dd/mm/yyyy kind name detail" of the current row.
platform::Oem overtime_list_line(const platform::ScratchTable& table);

}  // namespace leaves
