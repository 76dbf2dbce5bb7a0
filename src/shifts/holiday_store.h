// The holidays' rows in feriados_asignacion, read and written for the holiday screens.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "db/server.h"
#include "platform/base/date.h"
#include "shell/error_report.h"

namespace shifts {

struct Holiday {
  platform::Date date;
  std::string description;  // Windows-1252, as stored
};

// Every holiday, in no particular order; nothing when the statement failed (reported).
std::optional<std::vector<Holiday>> read_holidays(db::Server& server, const shell::ErrorReport& report);
// The rows of one date (a valid table has at most one); nothing when the statement failed.
std::optional<std::vector<Holiday>> read_holiday(db::Server& server, const shell::ErrorReport& report,
                                                 platform::Date date);
// True when the statement succeeded; a failure goes to `report`.
bool insert_holiday(db::Server& server, const shell::ErrorReport& report, const Holiday& holiday);
// Rewrites the row of `read` as it was read (its date never changes once stored).
shell::Change update_holiday(db::Server& server, const shell::ErrorReport& report, const Holiday& read,
                             const Holiday& changed);
// Deletes the row of `read` as it was read.
shell::Change delete_holiday(db::Server& server, const shell::ErrorReport& report, const Holiday& read);

}  // namespace shifts
