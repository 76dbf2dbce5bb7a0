// The leave types' rows in permisos_definicion, read and written for the leave-type screens.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "db/server.h"
#include "shell/error_report.h"

namespace leaves {

struct LeaveType {
  std::string code;
  std::string description;  // Windows-1252, as stored
  bool paid = false;
  // The declared width of desc_permiso, as the server describes the column.
  std::size_t description_width = 0;
};

// The rows of the type of `code`; nothing when the statement failed (reported).
std::optional<std::vector<LeaveType>> read_leave_type(db::Server& server, const shell::ErrorReport& report,
                                                      const std::string& code);
// The first row of the table, which tells the description's width.
std::optional<std::vector<LeaveType>> read_first_leave_type(db::Server& server, const shell::ErrorReport& report);
bool insert_leave_type(db::Server& server, const shell::ErrorReport& report, const LeaveType& type);
// Rewrites the description and the paid flag of the type of `read` as it was read (its code
// never changes).
shell::Change update_leave_type(db::Server& server, const shell::ErrorReport& report, const LeaveType& read,
                                const LeaveType& changed);

}  // namespace leaves
