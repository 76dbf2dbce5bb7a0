// The values the daily computation passes around: moments, the day schedule and the day totals.
// The screens read the schedule's slots and the totals by position, so their order is fixed.
#pragma once

#include <array>
#include <string>
#include <variant>

#include "platform/base/date.h"

namespace attendance {

// A scheduled slot or a punch: a date and a time of day "HH:MM".
struct Moment {
  platform::Date date;
  std::string time;

  friend bool operator==(const Moment&, const Moment&) = default;
};

// "yyyy-mm-dd HH:MM", the form the server compares and subtracts.
std::string moment_text(const Moment& moment);

enum SlotPosition { kEntrySlot = 0, kLunchOutSlot = 1, kLunchReturnSlot = 2, kExitSlot = 3 };

struct DaySchedule {
  std::array<Moment, 4> slots;  // entry, lunch out, lunch return, exit
  bool lunch_punched = true;    // the employee punches out and in for lunch
  bool automatic = false;       // the scheduled times count as punches
  bool deduct_lunch = true;     // every schedule built here deducts lunch
  bool all_overtime = false;    // a non-working day worked on an overtime entry
  std::string description;      // Windows-1252, shown in listings and panels
  std::string extended_exit;    // "HH:MM" authorised as overtime, or empty
  char entry_kind = 0;          // `tipo` of the overtime entry that gave the day (E, D, C, I); 0: a shift
};

// The texts the schedule lookup returns instead of a day schedule.
inline constexpr const char* kHolidayText = "Feriado";
inline constexpr const char* kNonWorkingText = "No laborable";
inline constexpr const char* kNoShiftText = "(Sin horario asignado)";
inline constexpr const char* kDatabaseErrorText = "Error en base de datos";

// A day schedule, or one of the four texts above.
using ScheduleLookup = std::variant<DaySchedule, std::string>;

struct DayTotals {
  std::string line;  // presence, work, lateness, overtime in fixed columns; or the schedule's text
  std::string presence = "00:00";
  std::string work = "00:00";
  std::string lateness = "00:00";
  std::string overtime = "00:00";
};

}  // namespace attendance
