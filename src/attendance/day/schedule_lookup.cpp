/*
 * Works out an employee's schedule for a day from the server. An overtime entry for the rut and
 * date comes first; without one, a holiday row gives "Feriado"; otherwise the first assigned shift
 * is read on the day's weekday columns. Each failed statement goes to the report and becomes the
 * database-error text, so callers only have to tell schedules from texts. Both row readers take
 * the row's four slot times, date the entry on the day itself and the other slots through a
 * SlotDater, then set the flags and the description. HORARIO dates the slots with one server
 * statement per slot.
 */
#include "attendance/day/schedule_lookup.h"

#include <array>

#include "attendance/day/day_statements.h"
#include "attendance/day/time_text.h"
#include "shell/session.h"
#include "platform/text/trim.h"

namespace attendance {
namespace {

std::string text(const db::Row& row, const std::string& column) { return row.FieldGet(column).as_text(); }

// `suffix` is empty for an overtime row, and "_" plus the weekday suffix for a shift row, so a
// Monday reads "hora_ent_fab_lun".
SlotTimes slot_times(const db::Row& row, const std::string& suffix) {
  return {text(row, "hora_ent_fab" + suffix), text(row, "hora_sal_col" + suffix), text(row, "hora_ent_col" + suffix),
          text(row, "hora_sal_fab" + suffix)};
}

// The entry slot keeps `day`; only the other three go through `date_of`, and each is measured from
// the entry time.
std::array<Moment, 4> dated_slots(platform::Date day, const SlotTimes& times, const SlotDater& date_of) {
  return {Moment{day, times.entry}, Moment{date_of(times.entry, times.lunch_out), times.lunch_out},
          Moment{date_of(times.entry, times.lunch_return), times.lunch_return},
          Moment{date_of(times.entry, times.exit), times.exit}};
}

// The dater holds `server` by reference, so it must not be kept past the server's life; HORARIO
// and schedule_without_overtime use it at once.
SlotDater server_dater(db::Server& server, platform::Date day) {
  return [&server, day](const std::string& entry, const std::string& time) {
    return slot_date(server, day, entry, time);
  };
}

// The lunch parts shared by both descriptions; a lunch of zero length shows neither.
std::string lunch_description(const SlotTimes& times) {
  // Entry 08:00, lunch out 13:00 and lunch return 14:00 give "  Sal.Colac.:13:00
  // Ent.Colac.:14:00". A lunch out equal to the entry drops the first part.
  std::string lunch;
  if (times.lunch_out != times.entry) lunch += "  Sal.Colac.:" + times.lunch_out;
  if (times.lunch_return != times.lunch_out) lunch += "  Ent.Colac.:" + times.lunch_return;
  return lunch;
}

}  // namespace

DaySchedule overtime_schedule(const db::Row& row, platform::Date day, const SlotDater& date_of) {
  SlotTimes times = slot_times(row, "");
  // A row without a logical l_laborable counts as a working day; a non-working day makes the whole
  // day overtime.
  bool working_day = column_flag(row, "l_laborable", true);
  DaySchedule schedule;
  schedule.slots = dated_slots(day, times, date_of);
  schedule.lunch_punched = column_flag(row, "l_mar_col", true);
  schedule.automatic = column_flag(row, "l_mar_aut", false);
  schedule.deduct_lunch = true;
  schedule.all_overtime = !working_day;
  const std::string kind = platform::trim(text(row, "tipo"));
  // A blank `tipo` leaves entry_kind at 0, the same value that marks a shift.
  schedule.entry_kind = kind.empty() ? 0 : kind.front();
  // The later exit is kept only for an entry of kind E on a working day, while the description
  // names it on every working day.
  if (kind == "E" && working_day) schedule.extended_exit = text(row, "hora_sal_ext");
  schedule.description = overtime_description(times, working_day, text(row, "hora_sal_ext"));
  return schedule;
}

ScheduleLookup shift_schedule(const db::Row& row, platform::Date day, const SlotDater& date_of) {
  std::string suffix = "_" + weekday_suffix(day);
  // A shift row with no logical flag for the weekday counts as not working that day.
  if (!column_flag(row, "l_labora" + suffix, false)) return std::string(kNonWorkingText);
  SlotTimes times = slot_times(row, suffix);
  DaySchedule schedule;
  schedule.slots = dated_slots(day, times, date_of);
  schedule.lunch_punched = column_flag(row, "l_mar_col" + suffix, true);
  schedule.automatic = column_flag(row, "l_mar_aut" + suffix, false);
  schedule.deduct_lunch = true;
  schedule.all_overtime = false;
  schedule.description = shift_description(text(row, "codi_turno"), times);
  return schedule;
}

ScheduleLookup HORARIO(db::Server& server, const shell::ErrorReport& report, const std::string& rut, platform::Date day) {
  auto overtime = shell::query_or_report(server, report, db::Sql("select * from extras_asignacion where rut = ? and fecha = ?", rut, day));
  if (!overtime) return std::string(kDatabaseErrorText);
  // When several overtime rows match, only the first is used.
  if (overtime->LastRec() > 0) return overtime_schedule(overtime->GetRow(1), day, server_dater(server, day));
  return schedule_without_overtime(server, report, rut, day);
}

ScheduleLookup schedule_without_overtime(db::Server& server, const shell::ErrorReport& report, const std::string& rut,
                                         platform::Date day) {
  auto holiday = shell::query_or_report(server, report, db::Sql("select * from feriados_asignacion where fecha = ?", day));
  if (!holiday) return std::string(kDatabaseErrorText);
  // A holiday outranks the shift but not an overtime entry, which HORARIO checks before coming
  // here.
  if (holiday->LastRec() > 0) return std::string(kHolidayText);

  db::Sql statement("select turnos_definicion.*");
  add_shift_assignments(statement, db::Value(rut), db::Value(day));
  auto shift = shell::query_or_report(server, report, statement);
  if (!shift) return std::string(kDatabaseErrorText);
  // When several shifts are assigned, the first row the statement returns decides the day.
  if (shift->LastRec() < 1) return std::string(kNoShiftText);
  return shift_schedule(shift->GetRow(1), day, server_dater(server, day));
}

// The convenience overloads use the session's connection and report failures as alerts.
ScheduleLookup HORARIO(const std::string& rut, platform::Date day) {
  return HORARIO(shell::session().OSERVER, shell::alert_errors(), rut, day);
}

ScheduleLookup schedule_without_overtime(const std::string& rut, platform::Date day) {
  return schedule_without_overtime(shell::session().OSERVER, shell::alert_errors(), rut, day);
}

bool column_flag(const db::Row& row, const std::string& column, bool fallback) {
  db::Value value = row.FieldGet(column);
  // Only the value's kind decides between the column's own value and the fallback.
  return value.kind() == db::Value::Kind::Logical ? value.as_bool() : fallback;
}

platform::Date slot_date(db::Server& server, platform::Date day, const std::string& entry, const std::string& time) {
  db::ResultSet result = server.Query(
      db::Sql("select convert(addtime(?, replace(timediff(?, ?), '-', '')), date)", DTOX(day) + " " + entry, time, entry));
  // An empty result yields a default-constructed date.
  if (result.LastRec() < 1) return {};
  return result.GetRow(1).FieldGet(1).as_date();
}

std::string overtime_description(const SlotTimes& times, bool working_day, const std::string& later_exit) {
  // A non-working day's description begins "<EXTRA> " and never names the later exit.
  std::string description = working_day ? "" : "<EXTRA> ";
  description += "Entrada:" + times.entry + lunch_description(times) + "  Salida:" + times.exit;
  if (working_day) description += "  Sal.EXTRA:" + later_exit;
  return description;
}

std::string shift_description(const std::string& shift_code, const SlotTimes& times) {
  // Shift code A with 08:00, 13:00, 14:00 and 18:00 gives "<A> Entrada:08:00  Sal.Colac.:13:00
  // Ent.Colac.:14:00  Salida:18:00".
  return "<" + shift_code + "> Entrada:" + times.entry + lunch_description(times) + "  Salida:" + times.exit;
}

std::string weekday_suffix(platform::Date day) {
  static const std::array<const char*, 7> kSuffixes = {"dom", "lun", "mar", "mie", "jue", "vie", "sab"};
  // By the table's order, dow 1 maps to "dom" and 7 to "sab". Any other value gives an empty
  // suffix, so the shift columns end in a bare "_".
  int dow = day.dow();
  return dow >= 1 && dow <= 7 ? kSuffixes[dow - 1] : "";
}

}  // namespace attendance
