// Which moments make up an employee's day: the stored punches inside a window around the
// schedule, the scheduled times of automatic punching, and the scheduled lunch where the
// employee does not punch it.
#pragma once

#include <string>
#include <vector>

#include "attendance/day/day_evaluation.h"
#include "attendance/day/day_types.h"
#include "shell/error_report.h"
#include "db/server.h"

namespace attendance {

// From three hours before the scheduled entry to eight hours after the scheduled exit, both
// included, as the server writes moments ("2019-07-05 19:00:00").
struct DayWindow {
  std::string from;
  std::string to;
};

DayWindow day_window(db::Server& server, const DaySchedule& schedule);

struct DayAssembly {
  bool punch_query_failed = false;  // already reported; nothing else is filled in
  std::vector<DayPunch> punches;    // the stored punches taken in, oldest first
  // What the day is judged on: the automatic slots and the stored punches, with the scheduled
  // lunch put in second and third place when lunch is not punched. Empty when the day has
  // neither punches nor automatic slots.
  std::vector<Moment> moments;
};

// `clock_code` is the employee's code in the clock terminal (`CODIRELOJ`). A punch belongs to
// every day whose window holds it, whatever its date.
DayAssembly assemble_day(db::Server& server, const shell::ErrorReport& report, const std::string& clock_code,
                         const DaySchedule& schedule);

// The steps of the assembly around the punch statement, for an evaluator that reads the punches
// of many days at once: the list begins with the automatic slots; each row of the punch
// statement (`marcas_reloj` columns and `tiempo`) is taken when its moment lies in the window;
// the scheduled lunch goes in last, where the employee does not punch it.
DayAssembly start_day(const DaySchedule& schedule);
void take_punch(DayAssembly& day, const db::Row& row, const DayWindow& window);
void finish_day(DayAssembly& day, const DaySchedule& schedule);

}  // namespace attendance
