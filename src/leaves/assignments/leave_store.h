// The leaves granted to employees (permisos_asignacion), read and written for the leave screens.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "db/server.h"
#include "platform/base/date.h"
#include "shell/error_report.h"

namespace leaves {

// One leave as stored; texts in Windows-1252.
struct Leave {
  long long number = 0;  // n_permiso, given by the server; 0 before the row is stored
  std::string rut;
  platform::Date start_date;
  std::string start_hour = "00:00";
  platform::Date end_date;
  std::string end_hour = "00:00";
  std::string type_code;
  std::string observations;  // several lines, as typed
  std::string user;          // who stored it last
  std::string type_description;  // desc_permiso of its type; empty when the type vanished
};

// The employee's leaves, newest start first, each with its type's description (a leave of a type
// that no longer exists comes with an empty one). Nothing when the statement failed (reported).
std::optional<std::vector<Leave>> read_employee_leaves(db::Server& server, const shell::ErrorReport& report,
                                                       const std::string& rut);
// The rows of the employee's leave number `number`; a sound table gives one or none.
std::optional<std::vector<Leave>> read_leave(db::Server& server, const shell::ErrorReport& report,
                                             const std::string& rut, long long number);
// The leave of number `number` whoever it belongs to (the printout's read).
std::optional<std::vector<Leave>> read_leave_number(db::Server& server, const shell::ErrorReport& report,
                                                    long long number);

// How many other leaves of the employee have these start and end dates (`leaving_out` is the
// number of the leave being changed, 0 for a new one).
std::optional<long long> count_same_dates(db::Server& server, const shell::ErrorReport& report, const Leave& leave,
                                          long long leaving_out);

// Stores a new leave; the number the server gave it, or nothing when it was not stored (reported).
std::optional<long long> insert_leave(db::Server& server, const shell::ErrorReport& report, const Leave& leave);
// Rewrites every column of the leave of `read` as it was read.
shell::Change update_leave(db::Server& server, const shell::ErrorReport& report, const Leave& read,
                           const Leave& changed);
// Deletes the leave of `listed` as the list shows it (its number, start, end and type).
shell::Change delete_leave(db::Server& server, const shell::ErrorReport& report, const Leave& listed);

}  // namespace leaves
