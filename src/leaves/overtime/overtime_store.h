// The one-day schedules of employees (extras_asignacion): overtime, different schedules and
// compensations, read and written for the overtime screens.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "db/server.h"
#include "platform/base/date.h"
#include "shell/error_report.h"

namespace leaves {

// Kinds of row.
inline constexpr const char* kOvertimeKind = "E";
inline constexpr const char* kDifferentKind = "D";
inline constexpr const char* kCompensationKind = "C";
inline constexpr const char* kCompensationItemKind = "I";

// One day's row as stored; texts in Windows-1252.
struct OvertimeRow {
  std::string rut;
  std::string kind;
  platform::Date master_date;
  platform::Date date;
  std::string detail;
  std::string entry = "00:00";
  std::string lunch_out = "00:00";
  std::string lunch_in = "00:00";
  std::string exit = "00:00";
  std::string later_exit = "00:00";  // overtime rows only
  bool lunch_punched = true;
  bool automatic = false;
  bool working_day = true;  // overtime rows only
  std::string user;
};

// The employee's rows, newest day first.
std::optional<std::vector<OvertimeRow>> read_employee_rows(db::Server& server, const shell::ErrorReport& report,
                                                           const std::string& rut);
// The rows of the entry of that master date; of one kind only when `kind` is given.
std::optional<std::vector<OvertimeRow>> read_entry_rows(db::Server& server, const shell::ErrorReport& report,
                                                        const std::string& rut, platform::Date master_date,
                                                        const std::string& kind = {});
// Whether the employee has a row of any kind on that day.
std::optional<bool> day_is_taken(db::Server& server, const shell::ErrorReport& report, const std::string& rut,
                                 platform::Date day);

// A new overtime or different-schedule row; the update addresses the row of `original_date`.
bool insert_row(db::Server& server, const shell::ErrorReport& report, const OvertimeRow& row);
bool update_row(db::Server& server, const shell::ErrorReport& report, const OvertimeRow& row,
                platform::Date original_date);
// The rows of the entry of that master date and kind.
bool delete_entry(db::Server& server, const shell::ErrorReport& report, const std::string& rut,
                  platform::Date master_date, const std::string& kind);

// A compensation's rows ("C" first, then its "I" rows) in one transaction, which first removes the
// stored compensation of `replacing` when that date is given: all of it is stored, or nothing
// changes.
bool store_compensation(db::Server& server, const shell::ErrorReport& report, const std::vector<OvertimeRow>& rows,
                        platform::Date replacing = {});
// The "C" and "I" rows of the compensation of that master date.
bool delete_compensation(db::Server& server, const shell::ErrorReport& report, const std::string& rut,
                         platform::Date master_date);

}  // namespace leaves
