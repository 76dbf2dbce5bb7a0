// A shift's weekly timetable as turnos_definicion keeps it: per weekday whether it is worked,
// the four scheduled times, and whether lunch is punched and whether punching is automatic.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "db/server.h"
#include "shell/error_report.h"

namespace shifts {

struct ShiftDay {
  bool worked = true;
  // "HH:MM" each: entry, start and end of the lunch break, exit.
  std::string entry = "00:00";
  std::string lunch_out = "00:00";
  std::string lunch_in = "00:00";
  std::string exit = "00:00";
  bool lunch_punched = true;
  bool automatic = false;
};

inline constexpr int kWeekdays = 7;
// The column suffixes, Monday to Sunday.
inline constexpr std::array<const char*, kWeekdays> kWeekdaySuffixes = {"lun", "mar", "mie", "jue", "vie", "sab", "dom"};

struct Shift {
  std::string code;
  std::string description;  // Windows-1252, as stored (padded to the column's width when read)
  std::array<ShiftDay, kWeekdays> days;
};

// The rows of one code (a valid table has at most one); nothing when the statement failed.
std::optional<std::vector<Shift>> read_shift(db::Server& server, const shell::ErrorReport& report,
                                             const std::string& code);
// Whether a shift of that code exists; nothing when the statement failed.
std::optional<bool> shift_exists(db::Server& server, const shell::ErrorReport& report, const std::string& code);
// The description as stored; empty text when no shift has the code or the statement failed.
std::string shift_description(db::Server& server, const std::string& code);
// Width of the description column as the server declares it; nothing when the statement failed.
std::optional<std::size_t> description_width(db::Server& server, const shell::ErrorReport& report);

// True when the statement succeeded; a failure goes to `report`.
bool insert_shift(db::Server& server, const shell::ErrorReport& report, const Shift& shift);
// Rewrites the row of `read` as it was read (its code never changes once stored).
shell::Change update_shift(db::Server& server, const shell::ErrorReport& report, const Shift& read,
                           const Shift& changed);

}  // namespace shifts
