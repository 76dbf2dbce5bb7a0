#include "employees/punches/punch_day_entry.h"

#include <array>
#include <functional>
#include <variant>

#include "attendance/day/schedule_lookup.h"
#include "attendance/day/undated_schedule.h"
#include "employees/punches/punch_fields.h"
#include "employees/punches/manual_punch_store.h"
#include "platform/console/console.h"
#include "platform/console/keys.h"
#include "shell/dialogs.h"
#include "shell/session.h"
#include "platform/text/trim.h"

namespace employees {

using namespace platform::literals;

namespace {

constexpr int kTop = 10, kLeft = 30, kBottom = 22, kRight = 89;
constexpr int kLabelColumn = 31;
constexpr int kScheduleColumn = 33;   // the first scheduled time
constexpr int kScheduleStep = 9;      // five columns of a time and four apart
constexpr int kFlagStep = 11;         // "(S/N):", the letter and four apart
constexpr int kPunchColumn = 51;      // after "Entrada fábrica  =>"

// The day as the entry sees it: the schedule, or the lookup's text with the values that stand
// in for a schedule (every time 00:00, lunch punched, not automatic, no overtime).
struct DayPlan {
  attendance::DaySchedule schedule;
  std::string text;  // Windows-1252; empty when there is a schedule
};

DayPlan plan_for(const std::string& rut, platform::Date date) {
  // The times are shown and proposed, never judged: their slots need no dates.
  auto found = attendance::undated_schedule(shell::session().OSERVER, shell::alert_errors(), rut, date);
  if (auto* schedule = std::get_if<attendance::DaySchedule>(&found)) return {*schedule, {}};
  DayPlan plan;
  plan.text = std::get<std::string>(found);
  for (auto& slot : plan.schedule.slots) slot = {date, "00:00"};
  shell::MSGBOX2(plan.text);
  return plan;
}

void show_day(const DayPlan& plan, platform::Date date) {
  auto& con = platform::console();
  con.say(12, kLabelColumn, "Día  : "_oem);
  con.write(platform::to_oem(platform::day_name(date)), "+w/n"_color);
  con.say(13, kLabelColumn, "Extra: "_oem);
  const auto& schedule = plan.schedule;
  if (schedule.all_overtime) {
    con.write("Día asignado como horario extra"_oem, "+w/n"_color);
  } else if (!platform::trim(schedule.extended_exit).empty()) {
    con.write(platform::to_oem("Permiso de salida (horas extras) " + schedule.extended_exit + " hs."), "+w/n"_color);
  } else {
    con.write("(ninguno)"_oem);
  }
}

// The scheduled times and flags, shown as fields that cannot be entered.
struct ScheduleShown {
  std::array<platform::Oem, 4> times;
  bool lunch_punched;
  bool automatic;
};

void add_schedule(platform::Form& form, ScheduleShown& shown) {
  auto& con = platform::console();
  con.say(14, kLabelColumn, "Entrada  Sal.Col  Ent.Col   Salida   Marca Col  Marcas Aut"_oem, "+gr/n"_color);
  const auto never = [] { return false; };
  int col = kScheduleColumn;
  for (auto& time : shown.times) {
    form.add(15, col, "HORARIO", time, "99:99").when(never);
    col += kScheduleStep;
  }
  for (bool* flag : {&shown.lunch_punched, &shown.automatic}) {
    con.say(15, col, "(S/N):"_oem);
    form.add(15, col + 6, "MARCA", *flag).when(never);
    col += kFlagStep;
  }
}

struct TypedPunches {
  platform::Oem entry = blank_time();
  platform::Oem lunch_out = blank_time();
  platform::Oem lunch_return = blank_time();
  platform::Oem exit = blank_time();
};

void add_punch_fields(platform::Form& form, TypedPunches& typed, const attendance::DaySchedule& schedule) {
  auto& con = platform::console();
  const bool automatic = schedule.automatic;
  const bool lunch = schedule.lunch_punched;
  const auto day = [automatic] { return !automatic; };
  const auto lunch_break = [automatic, lunch] { return !automatic && lunch; };
  struct Line {
    int row;
    platform::Oem label;
    platform::Oem* time;
    std::function<bool()> when;
  };
  const Line lines[] = {{18, "Entrada fábrica  =>"_oem, &typed.entry, day},
                        {19, "Salida  colación =>"_oem, &typed.lunch_out, lunch_break},
                        {20, "Entrada colación =>"_oem, &typed.lunch_return, lunch_break},
                        {21, "Salida  fábrica  =>"_oem, &typed.exit, day}};
  for (const Line& line : lines) {
    con.say(line.row, kLabelColumn, line.label);
    add_time_field(form, line.row, kPunchColumn, "MARCA", *line.time).when(line.when);
  }
}

// PgDn ends a form without visiting the fields after the cursor: every field the day asks for
// must hold a complete time before anything is stored.
bool all_typed(const TypedPunches& typed, bool lunch) {
  return complete_time(typed.entry) && complete_time(typed.exit) &&
         (!lunch || (complete_time(typed.lunch_out) && complete_time(typed.lunch_return)));
}

// The day's punches in the order they are stored. A later punch earlier in the day than the
// entry belongs to the next day: the shift ran past midnight.
std::vector<Punch> day_punches(platform::Date date, const TypedPunches& typed, bool lunch) {
  const std::string entry = platform::to_ansi(typed.entry);
  const auto later = [&](const platform::Oem& time, bool is_entry) {
    const std::string text = platform::to_ansi(time);
    return Punch{text < entry ? date + 1 : date, text, is_entry, true};
  };
  std::vector<Punch> punches{{date, entry, true, true}};
  if (lunch) {
    punches.push_back(later(typed.lunch_out, false));
    punches.push_back(later(typed.lunch_return, true));
  }
  punches.push_back(later(typed.exit, false));
  return punches;
}

// Shows what the day is due and reads its punches; false when the entry was left with Esc or
// the day punches itself.
bool read_day(const DayPlan& plan, platform::Date date, TypedPunches& typed) {
  auto& con = platform::console();
  const auto& schedule = plan.schedule;
  show_day(plan, date);
  if (schedule.automatic) shell::MSGBOX2("Para esta fecha corresponde marcaje automático"_ansi);

  platform::Form form;
  ScheduleShown shown{{}, schedule.lunch_punched, schedule.automatic};
  for (std::size_t i = 0; i < shown.times.size(); ++i) shown.times[i] = platform::to_oem(schedule.slots[i].time);
  if (plan.text.empty()) {
    add_schedule(form, shown);
  } else {
    con.say(14, kLabelColumn, "Horario: "_oem);
    con.write(platform::to_oem(plan.text), "+w/n"_color);
  }
  shell::DISPLINEA(16, kLeft, kRight);
  con.say(17, kLabelColumn, "Marcas:"_oem);
  add_punch_fields(form, typed, schedule);

  bool read = form.read();
  while (read && !schedule.automatic && !all_typed(typed, schedule.lunch_punched)) read = form.read();
  return read && !schedule.automatic;
}

// Stores the day's punches together and lists them. After a lost
// commit the list is read again on a new connection, so that the user sees whether they landed
// before typing them again.
PunchesStore store_day(PunchList& list, const std::vector<Punch>& punches) {
  const PunchesStore stored =
      store_manual_punches(shell::session().OSERVER, shell::alert_errors(), list.clock_code, punches);
  if (stored == PunchesStore::kStored) {
    list.punches.insert(list.punches.end(), punches.begin(), punches.end());
    sort_newest_first(list.punches);
  } else if (stored == PunchesStore::kUnknown) {
    shell::MSGBOX2("Error:Se perdió la conexión al grabar; la lista muestra lo que quedó grabado"_ansi);
    if (shell::reconnect_server()) reread_punches(list);
  }
  return stored;
}

}  // namespace

bool enter_day_punches(PunchList& list) {
  platform::console().set_cursor_shape(platform::CursorShape::kNormal);
  shell::BOX(kTop, kLeft, kBottom, kRight);
  if (!read_punch_date(11, kLabelColumn, list.proposed_date)) return false;
  const platform::Date date = list.proposed_date;

  const DayPlan plan = plan_for(list.rut, date);
  TypedPunches typed;
  if (!read_day(plan, date, typed)) return false;

  const std::vector<Punch> punches = day_punches(date, typed, plan.schedule.lunch_punched);
  // The day's punches land together: after a failure the user types the day again.
  const PunchesStore stored = store_day(list, punches);
  if (stored != PunchesStore::kStored) return stored == PunchesStore::kUnknown;
  list.proposed_date = date + 1;
  platform::console().push_key(platform::key::kIns);
  return true;
}

}  // namespace employees
