/*
 * Turns one employee's day schedule, fetched from the server, into the editable times of the
 * overtime forms, and totals those times. Every total goes through sum, which first tries to add
 * the two spans locally and asks the server's SUMATIEMPO only when that gives nothing; the
 * server's answer, empty or not, is then returned as it stands.
 */
#include "leaves/overtime/schedule_times.h"

#include <variant>

#include "attendance/day/schedule_lookup.h"
#include "attendance/day/undated_schedule.h"
#include "attendance/day/time_text.h"
#include "shell/dialogs.h"
#include "shell/error_report.h"
#include "shell/session.h"
#include "shifts/weekly_hours.h"

namespace leaves {

namespace {

std::string text(const platform::Oem& time) { return time.str(); }

// The totals are shown again after every time typed: the server is asked only for times it
// alone reads as SUMATIEMPO does.
std::optional<std::string> sum(const std::string& a, const std::string& b) {
  if (auto here = shifts::sum_without_server(a, b)) return here;
  return attendance::SUMATIEMPO(shell::session().OSERVER, shell::alert_errors(), a, b);
}

}  // namespace

std::optional<std::string> form_total(const DayTimes& t) {
  // Without a punched lunch the first span runs from entry to entry, so the same two-span sum
  // comes to entry to exit.
  if (!t.lunch_punched) return sum(shifts::elapsed(text(t.entry), text(t.entry)), shifts::elapsed(text(t.entry), text(t.exit)));
  return day_total(t);
}

std::optional<std::string> day_total(const DayTimes& t) {
  return sum(shifts::elapsed(text(t.entry), text(t.lunch_out)), shifts::elapsed(text(t.lunch_in), text(t.exit)));
}

bool scheduled_times(const std::string& rut, platform::Date day, DayTimes& times, bool without_overtime,
                     bool show_text) {
  const attendance::ScheduleLookup found =
      attendance::undated_schedule(shell::session().OSERVER, shell::alert_errors(), rut, day, !without_overtime);
  if (const auto* schedule = std::get_if<attendance::DaySchedule>(&found)) {
    times.entry = platform::to_oem(schedule->slots[attendance::kEntrySlot].time);
    times.lunch_out = platform::to_oem(schedule->slots[attendance::kLunchOutSlot].time);
    times.lunch_in = platform::to_oem(schedule->slots[attendance::kLunchReturnSlot].time);
    times.exit = platform::to_oem(schedule->slots[attendance::kExitSlot].time);
    times.lunch_punched = schedule->lunch_punched;
    times.automatic = schedule->automatic;
    return true;
  }
  // Any result other than a schedule resets every field to its default, so no time of an earlier
  // day survives a failed lookup.
  times = DayTimes{};
  if (show_text) shell::MSGBOX2(std::get<std::string>(found));
  return false;
}

}  // namespace leaves
