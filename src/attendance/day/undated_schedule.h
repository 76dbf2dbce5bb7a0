// HORARIO's question for the screens that show or propose a day's times (the browser's panel, the
// punch entry, the overtime forms): the overtime entry of the day, else a holiday, else the newest
// shift assignment that covers the day, asked in one statement instead of one after another, and
// the slots left undated (each keeps the day itself). Only the rules that judge punches need the
// slots' dates, and HORARIO asks the server for each of them.
#pragma once

#include <string>

#include "attendance/day/day_types.h"
#include "db/row.h"
#include "db/server.h"
#include "db/sql.h"
#include "platform/base/date.h"
#include "shell/error_report.h"

namespace attendance {

// The statement, for a screen that reads more beside it: one row with every column of the day's
// overtime entry, `con_extra`, `feriado` and `con_turno` ("S" or "N": whether there is an entry, a
// holiday, a shift) and every column of the shift (`turnos_definicion`); NULL where there is none.
// Without `with_overtime` the entry is passed over, as schedule_without_overtime passes it over.
void add_undated_schedule(db::Sql& sql, const std::string& rut, platform::Date day, bool with_overtime);

// The schedule in such a row: what HORARIO (or schedule_without_overtime) gives, but for the
// slots' dates.
ScheduleLookup undated_schedule(const db::Row& row, platform::Date day);

// The statement on its own: "Error en base de datos" after a failure, which goes to `report`.
ScheduleLookup undated_schedule(db::Server& server, const shell::ErrorReport& report, const std::string& rut,
                                platform::Date day, bool with_overtime = true);

}  // namespace attendance
