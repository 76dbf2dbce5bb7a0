// The period totals as one table, a row per employee: what the window's grid shows, the
// spreadsheet holds and the CSV file carries, so the three never differ. Texts are Windows-1252.
#pragma once

#include <string>
#include <vector>

#include "attendance/totals/employee_totals.h"
#include "platform/window/spreadsheet.h"

namespace attendance {

// The fixed columns, then one per leave type that occurs in the rows (by description, with
// "con goce" or "sin goce"), then the days to correct. `kinds` says which are counts and sums.
platform::Sheet totals_sheet(const std::vector<EmployeeTotals>& all);

// "21/06/2019 Error en marcaje (3 marcas), 23/06/2019 (Sin horario asignado)".
std::string correction_list(const std::vector<CorrectionDay>& corrections);

}  // namespace attendance
