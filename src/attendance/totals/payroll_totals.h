// The period totals of every employee a listing request covers (one employee, a section, or
// every section the user may see), in the group listing's order, judged by the evaluator every
// listing uses. Statements: the group, the employees' names and sections, the leave types, and
// each employee's period read ahead; none per day.
#pragma once

#include <optional>
#include <vector>

#include "attendance/day/day_evaluation.h"
#include "attendance/listing/attendance_report.h"
#include "attendance/totals/employee_totals.h"
#include "db/server.h"
#include "shell/error_report.h"

namespace attendance {

// The leave types by description; nothing when the statement failed (sent to `report`).
std::optional<LeaveKinds> read_leave_kinds(db::Server& server, const shell::ErrorReport& report);

// Nothing when any statement failed on the way (each failure sent to `report`): totals that
// left out a day or an employee must never pass for whole ones.
std::optional<std::vector<EmployeeTotals>> payroll_totals(const ListingRequest& request, db::Server& server,
                                                          const shell::ErrorReport& report);

}  // namespace attendance
