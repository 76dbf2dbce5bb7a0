// The search of the leave report: the statement that finds the leaves of a period, and the grid
// rows made of what it returns.
#pragma once

#include <string>
#include <vector>

#include "db/result_set.h"
#include "db/sql.h"
#include "platform/base/date.h"

namespace leaves {

// One entry of the report's list of leave types, as the server gives it (Windows-1252). "TODOS" has a blank
// code: every type.
struct LeaveTypeChoice {
  std::string description;
  std::string code;
};

struct LeaveSearch {
  platform::Date from;
  platform::Date to;
  // The leave lies wholly inside the period; otherwise it starts or ends inside it.
  bool strict = false;
  std::string type_code;  // blank: every type
  std::string words;      // Windows-1252; cut at every blank, each one must occur in the name
};

// The columns the report shows, in the grid's order.
inline const std::vector<std::string> kLeaveReportHeadings = {"Inicio", "Final", "Permiso", "Ingresado por",
                                                              "Operario", "*"};

db::Sql leave_search_statement(const LeaveSearch& search);

// One grid row of the statement's row: start and end as "dd/mm/yyyy  HH:MM", then the type,
// the user, the employee and the observations, trimmed.
std::vector<std::string> leave_grid_row(const db::Row& row);

}  // namespace leaves
