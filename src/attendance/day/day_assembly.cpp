/*
 * Builds the list of moments for one employee-day. It starts with the automatic schedule slots,
 * adds the stored punches that fall inside a window around the schedule, and inserts the scheduled
 * lunch when it is not punched. assemble_day runs these steps around one punch query. The steps
 * are also public, so an evaluator can feed rows from a query that spans many days.
 */
#include "attendance/day/day_assembly.h"

#include "attendance/day/day_statements.h"
#include "attendance/day/schedule_lookup.h"
#include "attendance/day/time_text.h"
#include "platform/text/trim.h"

namespace attendance {
namespace {

std::string shifted(db::Server& server, const Moment& moment, const std::string& offset) {
  // The server adds the offset, so the window follows its time arithmetic across midnight and date
  // changes.
  return time_sum(server, moment_text(moment), offset);
}

DayPunch stored_punch(const db::Row& row) {
  DayPunch punch;
  punch.moment = Moment{row.FieldGet("fecha").as_date(), row.FieldGet("hora").as_text()};
  std::string type = row.FieldGet("tipo").as_text();
  // A row with an empty type keeps the default 'S'.
  if (!type.empty()) punch.type = type.front();
  punch.original = column_flag(row, "l_original", true);
  return punch;
}

bool inside(const std::string& moment, const DayWindow& window) {
  // Moments have the fixed form "YYYY-MM-DD HH:MM:SS", so comparing the text compares the times.
  // An empty moment is never inside.
  return !moment.empty() && moment >= window.from && moment <= window.to;
}

}  // namespace

DayWindow day_window(db::Server& server, const DaySchedule& schedule) {
  // Example: entry 08:00 and exit 17:00 on one day give a window from 05:00 that day to 01:00 the
  // next day.
  return {shifted(server, schedule.slots[kEntrySlot], "-03:00"), shifted(server, schedule.slots[kExitSlot], "08:00")};
}

DayAssembly start_day(const DaySchedule& schedule) {
  DayAssembly day;
  if (schedule.automatic) {
    day.moments.push_back(schedule.slots[kEntrySlot]);
    if (schedule.lunch_punched) {
      day.moments.push_back(schedule.slots[kLunchOutSlot]);
      day.moments.push_back(schedule.slots[kLunchReturnSlot]);
    }
    day.moments.push_back(schedule.slots[kExitSlot]);
  }
  return day;
}

void take_punch(DayAssembly& day, const db::Row& row, const DayWindow& window) {
  // The check is repeated here because rows from a query spanning several days may lie outside
  // this day's window.
  if (!inside(platform::trim(row.FieldGet("tiempo").as_text()), window)) return;
  day.punches.push_back(stored_punch(row));
  day.moments.push_back(day.punches.back().moment);
}

void finish_day(DayAssembly& day, const DaySchedule& schedule) {
  // Inserting at position 1 puts lunch second and third. Example: automatic entry and exit become
  // entry, lunch out, lunch return, exit.
  if (!day.moments.empty() && !schedule.lunch_punched)
    day.moments.insert(day.moments.begin() + 1,
                       {schedule.slots[kLunchOutSlot], schedule.slots[kLunchReturnSlot]});
}

DayAssembly assemble_day(db::Server& server, const shell::ErrorReport& report, const std::string& clock_code,
                         const DaySchedule& schedule) {
  DayWindow window = day_window(server, schedule);
  DayAssembly day = start_day(schedule);
  db::Sql statement("select marcas_reloj.*, ");
  statement.add(kPunchMoment).add(" as tiempo from marcas_reloj where marcas_reloj.rut = ? and ", clock_code);
  statement.add(kPunchMoment).add(" between ? and ? order by ", window.from, window.to).add(kPunchOrder);
  auto punches = shell::query_or_report(server, report, statement);
  // The failure has already been reported. Only the flag is set, and no moments are returned.
  if (!punches) return DayAssembly{true, {}, {}};
  for (long n = 1; n <= punches->LastRec(); ++n) take_punch(day, punches->GetRow(n), window);
  finish_day(day, schedule);
  return day;
}

}  // namespace attendance
