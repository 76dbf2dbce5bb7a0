// What an employee was due to do on a day: an overtime entry, else a holiday, else the assigned
// shift on that weekday. The panels, the punch entry and the overtime screens use it as well as
// the listings.
#pragma once

#include <functional>
#include <string>

#include "attendance/day/day_types.h"
#include "shell/error_report.h"
#include "db/server.h"
#include "platform/base/date.h"

namespace attendance {

// The day schedule, or "Feriado", "No laborable", "(Sin horario asignado)" or "Error en base de
// datos" (after a failed statement, which goes to `report`).
ScheduleLookup HORARIO(db::Server& server, const shell::ErrorReport& report, const std::string& rut, platform::Date day);
// On the program's connection, failures shown as alerts.
ScheduleLookup HORARIO(const std::string& rut, platform::Date day);
// The same as if the day had no overtime entry: the holiday or the shift. The compensation editor
// asks it for the days of the compensation it replaces.
ScheduleLookup schedule_without_overtime(db::Server& server, const shell::ErrorReport& report, const std::string& rut,
                                         platform::Date day);
ScheduleLookup schedule_without_overtime(const std::string& rut, platform::Date day);

// The four scheduled times of a day, "HH:MM" as stored.
struct SlotTimes {
  std::string entry;
  std::string lunch_out;
  std::string lunch_return;
  std::string exit;
};

// The date a slot at `time` falls on, for a day whose entry is at `entry`: the entry moment
// moved on by the distance between the two times, whichever comes first in the day.
platform::Date slot_date(db::Server& server, platform::Date day, const std::string& entry, const std::string& time);

// The date of a slot at `time` (second argument) on a day whose entry is at `entry` (first).
using SlotDater = std::function<platform::Date(const std::string& entry, const std::string& time)>;

// The day schedule of an `extras_asignacion` row, and of a `turnos_definicion` row on `day`'s
// weekday ("No laborable" when the shift does not work that day), with the slots dated by
// `date_of`. HORARIO dates them on the server one by one; an evaluator that reads a whole period
// ahead dates them all at once.
DaySchedule overtime_schedule(const db::Row& row, platform::Date day, const SlotDater& date_of);
ScheduleLookup shift_schedule(const db::Row& row, platform::Date day, const SlotDater& date_of);

// The texts that name a day's times in listings and panels.
// An overtime entry names its later exit (`hora_sal_ext`) only on a working day.
std::string overtime_description(const SlotTimes& times, bool working_day, const std::string& later_exit);
std::string shift_description(const std::string& shift_code, const SlotTimes& times);

// A logical column of a row. One that holds no logical (a column of another type, or none at
// all) reads as `fallback`, the value the table gives the column by default; a NULL reads as
// false, like every NULL logical.
bool column_flag(const db::Row& row, const std::string& column, bool fallback);

// "dom", "lun" ... "sab": how the shift columns of a weekday end.
std::string weekday_suffix(platform::Date day);

}  // namespace attendance
