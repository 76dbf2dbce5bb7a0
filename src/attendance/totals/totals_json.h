// The period totals as JSON for programs (UTF-8): the period and an array of employees, each with
// the four sums as the listing prints them, the day counts, the leaves by type and the days to
// correct by date (dates as yyyy-mm-dd).
#pragma once

#include <string>
#include <vector>

#include "attendance/totals/employee_totals.h"

namespace attendance {

std::string totals_json(const std::vector<EmployeeTotals>& all, platform::Date from, platform::Date to);

}  // namespace attendance
