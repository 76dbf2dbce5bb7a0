#include "attendance/period/period_punches.h"

#include <algorithm>
#include <map>
#include <set>
#include <utility>
#include <variant>

#include "attendance/day/day_statements.h"
#include "attendance/day/time_text.h"
#include "attendance/period/value_rows.h"
#include "platform/base/clock_time.h"
#include "platform/text/trim.h"
#include "shell/error_report.h"

namespace attendance {
namespace {

// Times of the clock ("HH:MM" within a day) reach at most a few days on: the punches of the day
// before to ten days after are all the window of such a day can hold.
bool window_within_days(const DaySchedule& schedule) {
  for (std::size_t slot : {kEntrySlot, kLunchOutSlot, kLunchReturnSlot, kExitSlot})
    if (!platform::is_clock_time(schedule.slots[slot].time)) return false;
  return true;
}

using FrameKey = std::array<std::string, 5>;

FrameKey frame_key(const DaySchedule& schedule) {
  return {moment_text(schedule.slots[kEntrySlot]), schedule.slots[kEntrySlot].time, schedule.slots[kLunchOutSlot].time,
          schedule.slots[kLunchReturnSlot].time, schedule.slots[kExitSlot].time};
}

// One row per frame the days need: each slot date is slot_date's expression and the window is
// day_window's, its exit moment written as moment_text writes it ("    -  -  " for a missing
// date).
void add_frame(db::Sql& statement, long number, const FrameKey& key) {
  open_value_row(statement, number == 0);
  const auto& [entry_moment, entry, lunch_out, lunch_return, exit] = key;
  statement.add(
      "?, convert(addtime(?, replace(timediff(?, ?), '-', '')), date),"
      " convert(addtime(?, replace(timediff(?, ?), '-', '')), date),"
      " convert(addtime(?, replace(timediff(?, ?), '-', '')), date), trim(addtime(?, '-03:00')),"
      " trim(addtime(concat(coalesce(date_format(convert(addtime(?, replace(timediff(?, ?), '-', '')), date),"
      " '%Y-%m-%d'), ?), ' ', ?), '08:00'))",
      number, entry_moment, lunch_out, entry, entry_moment, lunch_return, entry, entry_moment, exit, entry,
      entry_moment, entry_moment, exit, entry, DTOX(platform::Date{}), exit);
}

// The frames of `keys` the server has not answered yet, asked in one statement; the answers go
// into `frames` (those whose window the server could work out) and `asked` (all of them). False
// when the statement failed.
bool read_frames(db::Server& server, const std::vector<FrameKey>& keys, const DayFrames& frames,
                 std::map<FrameKey, DayFrame>& asked) {
  std::set<FrameKey> pending;
  for (const FrameKey& key : keys)
    if (!frames.contains(key) && !asked.contains(key)) pending.insert(key);
  if (pending.empty()) return true;
  std::vector<const FrameKey*> unknown;
  for (const FrameKey& key : pending) unknown.push_back(&key);
  db::Sql statement(
      "select marcos.* from (select null as n_marco, null as fecha_sal_col, null as fecha_ent_col,"
      " null as fecha_sal_fab, null as desde, null as hasta from dual where false");
  for (std::size_t n = 0; n < unknown.size(); ++n) add_frame(statement, static_cast<long>(n), *unknown[n]);
  statement.add(")) as marcos order by marcos.n_marco");
  auto result = shell::query_or_report(server, {}, statement);
  if (!result || result->LastRec() != static_cast<long>(unknown.size())) return false;
  for (std::size_t n = 0; !result->Eof(); ++n, result->Skip()) {
    const db::Row row = result->GetRow();
    if (row.FieldGet("n_marco").as_number().integer() != static_cast<long>(n)) return false;
    asked[*unknown[n]] = {row.FieldGet("fecha_sal_col").as_date(), row.FieldGet("fecha_ent_col").as_date(),
                          row.FieldGet("fecha_sal_fab").as_date(),
                          {platform::trim(row.FieldGet("desde").as_text()), platform::trim(row.FieldGet("hasta").as_text())}};
  }
  return true;
}

// The scheduled days of the periods, first to last, and whether every window lies within its days.
struct ScheduledDays {
  platform::Date first, last;
  bool within_days = true;
};

// A stored punch of the group as the day assembly compares it: its date and its moment's text.
struct GroupPunch {
  db::Row row;
  platform::Date date;
  std::string moment;
};

// Every punch of each employee of the group on the dates the days' windows can reach (all dates
// when a window is not bounded to a few: window_within_days), each employee's in the order of
// the day assembly's punch statement (day_statements.h). Nothing when the statement failed.
std::optional<std::vector<std::vector<GroupPunch>>> read_group_punches(db::Server& server,
                                                                       const std::vector<std::string>& clock_codes,
                                                                       const ScheduledDays& scheduled) {
  db::Sql statement("select empleados.n_emp, marcas_reloj.*, ");
  statement.add(kPunchMoment).add(" as tiempo from (select null as n_emp, null as reloj from dual where false");
  for (std::size_t n = 0; n < clock_codes.size(); ++n) {
    open_value_row(statement, n == 0);
    statement.add("?, ?", static_cast<long>(n), clock_codes[n]);
  }
  statement.add(")) as empleados inner join marcas_reloj on marcas_reloj.rut = empleados.reloj");
  if (scheduled.within_days)
    statement.add(" and marcas_reloj.fecha between ? and ?", scheduled.first - 1, scheduled.last + 10);
  statement.add(" order by empleados.n_emp, ").add(kPunchOrder);
  auto result = shell::query_or_report(server, {}, statement);
  if (!result) return std::nullopt;
  std::vector<std::vector<GroupPunch>> punches(clock_codes.size());
  for (; !result->Eof(); result->Skip()) {
    db::Row row = result->GetRow();
    const long employee = row.FieldGet("n_emp").as_number().integer();
    if (employee < 0 || employee >= static_cast<long>(punches.size())) return std::nullopt;
    const platform::Date date = row.FieldGet("fecha").as_date();
    std::string moment = platform::trim(row.FieldGet("tiempo").as_text());
    punches[static_cast<std::size_t>(employee)].push_back({std::move(row), date, std::move(moment)});
  }
  return punches;
}

// The day of `schedule` on `day`: the slot dates of its frame, then the employee's punches whose
// moment lies in its window, in their order (and, when its times bound the window to a few
// dates, only those of the day before to ten days after, as the key of the punch statement
// reads them).
DayAssembly gather(platform::Date day, DaySchedule& schedule, const DayFrame& frame,
                   const std::vector<GroupPunch>& punches) {
  schedule.slots[kLunchOutSlot].date = frame.lunch_out;
  schedule.slots[kLunchReturnSlot].date = frame.lunch_return;
  schedule.slots[kExitSlot].date = frame.exit;
  DayAssembly assembly = start_day(schedule);
  const bool within_days = window_within_days(schedule);
  for (const GroupPunch& punch : punches) {
    if (within_days && (punch.date < day - 1 || punch.date > day + 10)) continue;
    // take_punch compares the same texts again; most punches of the group fail here already.
    if (punch.moment.empty() || punch.moment < frame.window.from || punch.moment > frame.window.to) continue;
    take_punch(assembly, punch.row, frame.window);
  }
  finish_day(assembly, schedule);
  return assembly;
}

}  // namespace

std::optional<std::vector<std::vector<DayAssembly>>> read_period_punches(db::Server& server,
                                                                         const std::vector<std::string>& clock_codes,
                                                                         std::vector<std::vector<PeriodDay>>& periods,
                                                                         DayFrames& frames) {
  std::vector<std::vector<DayAssembly>> days;
  for (const auto& period : periods) days.emplace_back(period.size());
  std::optional<ScheduledDays> scheduled;
  std::vector<FrameKey> keys;
  for (const auto& period : periods) {
    for (const PeriodDay& day : period) {
      const auto* schedule = std::get_if<DaySchedule>(&day.schedule);
      if (schedule == nullptr) continue;
      keys.push_back(frame_key(*schedule));
      if (!scheduled) scheduled = ScheduledDays{day.day, day.day, true};
      scheduled->first = std::min(scheduled->first, day.day);
      scheduled->last = std::max(scheduled->last, day.day);
      scheduled->within_days = scheduled->within_days && window_within_days(*schedule);
    }
  }
  if (!scheduled) return days;
  std::map<FrameKey, DayFrame> asked;
  if (!read_frames(server, keys, frames, asked)) return std::nullopt;
  const auto punches = read_group_punches(server, clock_codes, *scheduled);
  if (!punches) return std::nullopt;
  auto next_key = keys.begin();  // in the order of the scheduled days
  for (std::size_t e = 0; e < periods.size(); ++e) {
    for (std::size_t n = 0; n < periods[e].size(); ++n) {
      auto* schedule = std::get_if<DaySchedule>(&periods[e][n].schedule);
      if (schedule == nullptr) continue;
      const FrameKey& key = *next_key++;
      const auto known = frames.find(key);
      const DayFrame& frame = known != frames.end() ? known->second : asked.at(key);
      days[e][n] = gather(periods[e][n].day, *schedule, frame, (*punches)[e]);
    }
  }
  // A window the server could not work out (no text) is asked again: its texts would not stand
  // in for its answer.
  for (auto& [key, frame] : asked)
    if (!frame.window.from.empty() && !frame.window.to.empty()) frames.emplace(key, frame);
  return days;
}

}  // namespace attendance
