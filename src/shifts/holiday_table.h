// The holiday list's scratch table (alias FERIADOS): the date and the description in the
// console's page, latest date first.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/scratch/scratch_table.h"
#include "shifts/holiday_store.h"

namespace shifts {

platform::Result<std::unique_ptr<platform::ScratchTable>> create_holiday_table(const std::string& folder);
// Replaces the rows by the holidays; a column that does not take its value gives the error.
platform::Status fill_holiday_table(platform::ScratchTable& table, const std::vector<Holiday>& holidays);
// Writes the holiday into the current row (the description converted to the console's page).
platform::Status put_holiday(platform::ScratchTable& table, const Holiday& holiday);

// The holiday of the current row as the list read it (the description back in Windows-1252).
Holiday listed_holiday(const platform::ScratchTable& table);

platform::Oem holiday_list_heading();
// "dd/mm/yyyy  description" of the current row.
platform::Oem holiday_list_line(const platform::ScratchTable& table);

}  // namespace shifts
