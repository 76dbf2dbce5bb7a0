// An employee's shift assignments in turnos_asignacion, read and written for the assignment
// screens.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "db/server.h"
#include "platform/base/date.h"
#include "shell/error_report.h"

namespace shifts {

struct Assignment {
  std::string rut;
  platform::Date start, end;
  std::string code;
  std::string user;         // who stored it last
  std::string description;  // of the shift, as stored; empty when no shift has the code
};

// The employee's assignments, newest first, with their shifts' descriptions; nothing when the
// statement failed (reported).
std::optional<std::vector<Assignment>> read_assignments(db::Server& server, const shell::ErrorReport& report,
                                                        const std::string& rut);
// The rows of one start date (a valid table has at most one).
std::optional<std::vector<Assignment>> read_assignment(db::Server& server, const shell::ErrorReport& report,
                                                       const std::string& rut, platform::Date start);
// The latest end of the employee's assignments; the empty date when he has none; nothing when
// the statement failed.
std::optional<platform::Date> latest_end(db::Server& server, const shell::ErrorReport& report, const std::string& rut);

// True when the statement succeeded; a failure goes to `report`.
bool insert_assignment(db::Server& server, const shell::ErrorReport& report, const Assignment& assignment);
// Rewrites the row of `read` as it was read, who stored it included: a changed start date
// moves the assignment.
shell::Change update_assignment(db::Server& server, const shell::ErrorReport& report, const Assignment& read,
                                const Assignment& changed);
// Deletes the row of `listed` as the list shows it (its dates and shift).
shell::Change delete_assignment(db::Server& server, const shell::ErrorReport& report, const Assignment& listed);

}  // namespace shifts
