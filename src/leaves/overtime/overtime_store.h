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

  bool operator==(const OvertimeRow&) const = default;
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

// A new overtime or different-schedule row.
bool insert_row(db::Server& server, const shell::ErrorReport& report, const OvertimeRow& row);
// Rewrites the overtime or different-schedule row of `read` as it was read.
shell::Change update_row(db::Server& server, const shell::ErrorReport& report, const OvertimeRow& read,
                         const OvertimeRow& changed);
// Deletes the overtime or different-schedule row of `listed` as the list shows it (its kind,
// dates and justification).
shell::Change delete_entry(db::Server& server, const shell::ErrorReport& report, const OvertimeRow& listed);

// What became of a compensation's rows.
enum class CompensationStore {
  kStored,
  kStale,      // the compensation being replaced or deleted is no longer as read (told): nothing changed
  kNotStored,  // refused or not sent (reported): nothing changed
  kUnknown,    // the connection was lost during the commit: the rows may or may not be stored
};

// A compensation's rows ("C" first, then its "I" rows) in one transaction, which first removes
// the stored compensation `replacing` (its rows as read; none for a new one), after checking
// that it is still as read: all of it is stored, or nothing changes.
CompensationStore store_compensation(db::Server& server, const shell::ErrorReport& report,
                                     const std::vector<OvertimeRow>& rows,
                                     const std::vector<OvertimeRow>& replacing = {});
// Deletes the rows of the compensation `read` (as read), after checking that it is still so.
CompensationStore delete_compensation(db::Server& server, const shell::ErrorReport& report,
                                      const std::vector<OvertimeRow>& read);
// Whether exactly `rows` (a compensation's) are what the table holds for its master date;
// `rows` empty: whether it holds none for (rut, master_date). Nothing when the read failed.
std::optional<bool> compensation_is_stored(db::Server& server, const shell::ErrorReport& report,
                                           const std::string& rut, platform::Date master_date,
                                           const std::vector<OvertimeRow>& rows);

}  // namespace leaves
