#include "attendance/period/period_punches.h"

#include <algorithm>
#include <map>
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

std::array<std::string, 5> frame_key(const DaySchedule& schedule) {
  return {moment_text(schedule.slots[kEntrySlot]), schedule.slots[kEntrySlot].time, schedule.slots[kLunchOutSlot].time,
          schedule.slots[kLunchReturnSlot].time, schedule.slots[kExitSlot].time};
}

// The dates whose punches can fall inside the day's window: the day before to ten days after
// when its times allow no more (window_within_days), none (every date) otherwise. Comparing the
// date first spares the server working out the moment of the punches of far-off days.
void add_punch_dates(db::Sql& statement, platform::Date day, const DaySchedule& schedule) {
  if (window_within_days(schedule))
    statement.add("cast(? as date), cast(? as date), ", day - 1, day + 10);
  else
    statement.add("null, null, ");
}

// One row per scheduled day: its employee's clock code, the dates of its punches and the number
// of its frame.
void add_day(db::Sql& statement, long number, const std::string& clock_code, platform::Date day, bool first,
             const DaySchedule& schedule, long frame) {
  open_value_row(statement, first);
  statement.add("?, ?, ", number, clock_code);
  add_punch_dates(statement, day, schedule);
  statement.add("?", frame);
}

// One row per frame the days of the statement need: each slot date is slot_date's expression and
// the window is day_window's, its exit moment written as moment_text writes it ("    -  -  " for
// a missing date); or the answers already known for the same texts.
void add_frame(db::Sql& statement, long number, const std::array<std::string, 5>& key, const DayFrames& frames) {
  open_value_row(statement, number == 0);
  statement.add("?, ", number);
  if (const auto known = frames.find(key); known != frames.end()) {
    const DayFrame& frame = known->second;
    statement.add("cast(? as date), cast(? as date), cast(? as date), ?, ?", frame.lunch_out, frame.lunch_return,
                  frame.exit, frame.window.from, frame.window.to);
    return;
  }
  const auto& [entry_moment, entry, lunch_out, lunch_return, exit] = key;
  statement.add(
      "convert(addtime(?, replace(timediff(?, ?), '-', '')), date),"
      " convert(addtime(?, replace(timediff(?, ?), '-', '')), date),"
      " convert(addtime(?, replace(timediff(?, ?), '-', '')), date), trim(addtime(?, '-03:00')),"
      " trim(addtime(concat(coalesce(date_format(convert(addtime(?, replace(timediff(?, ?), '-', '')), date),"
      " '%Y-%m-%d'), ?), ' ', ?), '08:00'))",
      entry_moment, lunch_out, entry, entry_moment, lunch_return, entry, entry_moment, exit, entry,
      entry_moment, entry_moment, exit, entry, DTOX(platform::Date{}), exit);
}

// The scheduled days of the periods, first to last, and whether every window lies within its days.
struct ScheduledDays {
  platform::Date first, last;
  bool within_days = true;
};

// Each employee's punches inside each of his days' windows, day by day, each day's in the order
// of the punch statement of the day assembly (day_statements.h). A day without punches keeps its
// row. When every window lies within its days, the key finds the punches of the period's dates
// at once; otherwise all the employee's punches are tried.
void add_punches(db::Sql& statement, const ScheduledDays& scheduled) {
  statement.add(" left join marcas_reloj on marcas_reloj.rut = dias.reloj");
  if (scheduled.within_days)
    statement.add(" and marcas_reloj.fecha between ? and ?", scheduled.first - 1, scheduled.last + 10);
  statement.add(" and (dias.marcas_desde is null or marcas_reloj.fecha between dias.marcas_desde and dias.marcas_hasta)"
                " and ");
  statement.add(kPunchMoment).add(" between marcos.desde and marcos.hasta order by dias.n_dia, ").add(kPunchOrder);
}

// The rows of the statement, each read once, with the number of the day it belongs to.
struct DayRows {
  std::vector<db::Row> rows;
  std::vector<long> days;
};

DayRows read_rows(db::ResultSet& result) {
  DayRows read;
  read.rows.reserve(static_cast<std::size_t>(result.LastRec()));
  read.days.reserve(static_cast<std::size_t>(result.LastRec()));
  for (long n = 1; n <= result.LastRec(); ++n) {
    read.rows.push_back(result.GetRow(n));
    read.days.push_back(read.rows.back().FieldGet("n_dia").as_number().integer());
  }
  return read;
}

// The slot dates and the window of the day's first row (rows.rows[at]), then its punches.
DayAssembly gather(const DayRows& rows, std::size_t& at, DaySchedule& schedule, DayFrame& frame) {
  const db::Row& first = rows.rows[at];
  const long number = rows.days[at];
  frame = {first.FieldGet("fecha_sal_col").as_date(), first.FieldGet("fecha_ent_col").as_date(),
           first.FieldGet("fecha_sal_fab").as_date(),
           {platform::trim(first.FieldGet("desde").as_text()), platform::trim(first.FieldGet("hasta").as_text())}};
  schedule.slots[kLunchOutSlot].date = frame.lunch_out;
  schedule.slots[kLunchReturnSlot].date = frame.lunch_return;
  schedule.slots[kExitSlot].date = frame.exit;
  DayAssembly day = start_day(schedule);
  for (; at < rows.rows.size() && rows.days[at] == number; ++at) take_punch(day, rows.rows[at], frame.window);
  finish_day(day, schedule);
  return day;
}

}  // namespace

std::optional<std::vector<std::vector<DayAssembly>>> read_period_punches(db::Server& server,
                                                                         const std::vector<std::string>& clock_codes,
                                                                         std::vector<std::vector<PeriodDay>>& periods,
                                                                         DayFrames& frames) {
  std::vector<std::vector<DayAssembly>> days;
  for (const auto& period : periods) days.emplace_back(period.size());
  db::Sql statement(
      "select dias.n_dia, marcos.fecha_sal_col, marcos.fecha_ent_col, marcos.fecha_sal_fab, marcos.desde,"
      " marcos.hasta, marcas_reloj.*, ");
  statement.add(kPunchMoment).add(
      " as tiempo from (select null as n_dia, null as reloj, null as marcas_desde, null as marcas_hasta,"
      " null as n_marco from dual where false");
  // Every day of every period has its own number, counted on over the periods; days of the same
  // frame (the same texts) share its row, so the server works each out once.
  std::optional<ScheduledDays> scheduled;
  std::map<std::array<std::string, 5>, long> frame_numbers;
  std::vector<const std::array<std::string, 5>*> frame_keys;
  long number = 0;
  for (std::size_t e = 0; e < periods.size(); ++e) {
    for (const PeriodDay& day : periods[e]) {
      const auto* schedule = std::get_if<DaySchedule>(&day.schedule);
      if (schedule != nullptr) {
        const auto [frame, added] = frame_numbers.try_emplace(frame_key(*schedule), static_cast<long>(frame_keys.size()));
        if (added) frame_keys.push_back(&frame->first);
        add_day(statement, number, clock_codes[e], day.day, !scheduled, *schedule, frame->second);
        if (!scheduled) scheduled = ScheduledDays{day.day, day.day, true};
        scheduled->first = std::min(scheduled->first, day.day);
        scheduled->last = std::max(scheduled->last, day.day);
        scheduled->within_days = scheduled->within_days && window_within_days(*schedule);
      }
      ++number;
    }
  }
  if (!scheduled) return days;
  statement.add(
      ")) as dias inner join (select null as n_marco, null as fecha_sal_col, null as fecha_ent_col,"
      " null as fecha_sal_fab, null as desde, null as hasta from dual where false");
  for (std::size_t n = 0; n < frame_keys.size(); ++n) add_frame(statement, static_cast<long>(n), *frame_keys[n], frames);
  statement.add(")) as marcos on marcos.n_marco = dias.n_marco");
  add_punches(statement, *scheduled);
  auto result = shell::query_or_report(server, {}, statement);
  if (!result) return std::nullopt;
  const DayRows rows = read_rows(*result);
  result.reset();
  std::size_t at = 0;
  std::vector<std::pair<std::array<std::string, 5>, DayFrame>> answers;
  number = 0;
  for (std::size_t e = 0; e < periods.size(); ++e) {
    for (std::size_t n = 0; n < periods[e].size(); ++n, ++number) {
      auto* schedule = std::get_if<DaySchedule>(&periods[e][n].schedule);
      if (schedule == nullptr) continue;
      // Every scheduled day has at least its own row, in the order of the parts.
      if (at == rows.rows.size() || rows.days[at] != number) return std::nullopt;
      answers.emplace_back(frame_key(*schedule), DayFrame{});
      days[e][n] = gather(rows, at, *schedule, answers.back().second);
    }
  }
  if (at != rows.rows.size()) return std::nullopt;
  // A window the server could not work out (no text) is asked again: its texts would not stand
  // in for its answer.
  for (auto& [key, frame] : answers)
    if (!frame.window.from.empty() && !frame.window.to.empty()) frames.emplace(std::move(key), std::move(frame));
  return days;
}

}  // namespace attendance
