// The statements of the punch list: reading an employee's newest punches, storing a manual
// punch and deleting the punches of one minute.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "shell/error_report.h"
#include "db/server.h"
#include "employees/punches/punch_lines.h"

namespace employees {

inline constexpr int kListedPunches = 500;

// The newest punches of the clock code, newest first; nothing when the statement failed (its
// text went to `report`).
std::optional<std::vector<Punch>> newest_punches(db::Server& server, const shell::ErrorReport& report,
                                                 const std::string& clock_code);

// Stores `punch` as a manual punch of the clock code; false when the server refused it.
bool store_manual_punch(db::Server& server, const shell::ErrorReport& report, const std::string& clock_code,
                        const Punch& punch);

// What became of a day's manual punches, stored together.
enum class PunchesStore { kStored, kNotStored, kUnknown };

// Stores the punches of one day as manual punches of the clock code in one transaction: all of
// them, or none (a failure reported). kUnknown when the connection was lost during the commit.
PunchesStore store_manual_punches(db::Server& server, const shell::ErrorReport& report, const std::string& clock_code,
                                  const std::vector<Punch>& punches);

// Which rows of a minute a deletion takes.
enum class MinuteRows { kManualOnly, kEvery };

// Deletes the clock code's rows of the punch's minute, whatever their type. kStale (told) when
// there were none: another user deleted them since the list was read.
shell::Change delete_minute(db::Server& server, const shell::ErrorReport& report, const std::string& clock_code,
                   const Punch& punch, MinuteRows rows);

// Whether a deletion of `rows` at the minute of `deleted` took `punch` as well.
bool deleted_with(const Punch& punch, const Punch& deleted, MinuteRows rows);

}  // namespace employees
