#include "attendance/day/period_punches.h"

#include <algorithm>
#include <utility>
#include <variant>

#include "attendance/day/time_text.h"
#include "platform/text/trim.h"
#include "shell/error_report.h"

namespace attendance {
namespace {

bool digits_and_colon(const std::string& time) {
  if (time.size() != 5 || time[2] != ':') return false;
  for (std::size_t pos : {0u, 1u, 3u, 4u})
    if (time[pos] < '0' || time[pos] > '9') return false;
  return true;
}

// Each slot date is slot_date's expression; the window is day_window's, its exit moment written
// as moment_text writes it ("    -  -  " for a missing date); the punches are those of
// assemble_day's statement, in its order.
void add_day(db::Sql& statement, const std::string& clock_code, long number, const PeriodDay& day) {
  const DaySchedule& schedule = std::get<DaySchedule>(day.schedule);
  const std::string entry_moment = moment_text(schedule.slots[kEntrySlot]);
  const std::string& entry = schedule.slots[kEntrySlot].time;
  const std::string& exit = schedule.slots[kExitSlot].time;
  const std::string no_date = DTOX(platform::Date{});
  statement.add(
      "select ? as n_dia,"
      " convert(addtime(?, replace(timediff(?, ?), '-', '')), date) as fecha_sal_col,"
      " convert(addtime(?, replace(timediff(?, ?), '-', '')), date) as fecha_ent_col,"
      " convert(addtime(?, replace(timediff(?, ?), '-', '')), date) as fecha_sal_fab,"
      " trim(addtime(?, '-03:00')) as desde,"
      " trim(addtime(concat(coalesce(date_format(convert(addtime(?, replace(timediff(?, ?), '-', '')), date),"
      " '%Y-%m-%d'), ?), ' ', ?), '08:00')) as hasta,"
      " marcas_reloj.*, convert(concat(marcas_reloj.fecha, ' ', marcas_reloj.hora), datetime) as tiempo"
      " from (select 1) as uno left join marcas_reloj on marcas_reloj.rut = ?",
      number, entry_moment, schedule.slots[kLunchOutSlot].time, entry, entry_moment,
      schedule.slots[kLunchReturnSlot].time, entry, entry_moment, exit, entry, entry_moment, entry_moment, exit, entry,
      no_date, exit, clock_code);
  // Times of two digits, a colon and two digits reach at most a few days on: the punches of
  // those dates are all the window can hold, and the key on (rut, fecha) finds them at once.
  if (digits_and_colon(entry) && digits_and_colon(exit) && digits_and_colon(schedule.slots[kLunchOutSlot].time) &&
      digits_and_colon(schedule.slots[kLunchReturnSlot].time))
    statement.add(" and marcas_reloj.fecha between ? and ?", day.day - 1, day.day + 10);
  statement.add(
      " and convert(concat(marcas_reloj.fecha, ' ', marcas_reloj.hora), datetime) between addtime(?, '-03:00')"
      " and addtime(concat(coalesce(date_format(convert(addtime(?, replace(timediff(?, ?), '-', '')), date),"
      " '%Y-%m-%d'), ?), ' ', ?), '08:00')",
      entry_moment, entry_moment, exit, entry, no_date, exit);
}

// The slot dates of the day's first row, then its punches.
DayAssembly gather(db::ResultSet& result, long& row_number, long number, DaySchedule& schedule) {
  db::Row first = result.GetRow(row_number);
  schedule.slots[kLunchOutSlot].date = first.FieldGet("fecha_sal_col").as_date();
  schedule.slots[kLunchReturnSlot].date = first.FieldGet("fecha_ent_col").as_date();
  schedule.slots[kExitSlot].date = first.FieldGet("fecha_sal_fab").as_date();
  const DayWindow window{platform::trim(first.FieldGet("desde").as_text()),
                         platform::trim(first.FieldGet("hasta").as_text())};
  std::vector<std::pair<std::string, db::Row>> punches;
  for (; row_number <= result.LastRec(); ++row_number) {
    db::Row row = result.GetRow(row_number);
    if (row.FieldGet("n_dia").as_number().integer() != number) break;
    punches.emplace_back(platform::trim(row.FieldGet("tiempo").as_text()), std::move(row));
  }
  // In time order, and punches of the same minute in the order they were stored, as the punch
  // statement of the day gives them: its few rows come from the key in that order and a sort
  // of so few rows keeps it. One sort of the whole period's rows would not.
  std::stable_sort(punches.begin(), punches.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  DayAssembly day = start_day(schedule);
  for (const auto& punch : punches) take_punch(day, punch.second, window);
  finish_day(day, schedule);
  return day;
}

}  // namespace

std::optional<std::vector<DayAssembly>> read_period_punches(db::Server& server, const std::string& clock_code,
                                                            std::vector<PeriodDay>& period) {
  std::vector<DayAssembly> days(period.size());
  db::Sql statement("");
  long parts = 0;
  for (std::size_t n = 0; n < period.size(); ++n) {
    if (!std::holds_alternative<DaySchedule>(period[n].schedule)) continue;
    if (parts++ > 0) statement.add(" union all ");
    add_day(statement, clock_code, static_cast<long>(n), period[n]);
  }
  if (parts == 0) return days;
  auto result = shell::query_or_report(server, {}, statement);
  if (!result) return std::nullopt;
  long row_number = 1;
  for (std::size_t n = 0; n < period.size(); ++n) {
    auto* schedule = std::get_if<DaySchedule>(&period[n].schedule);
    if (schedule == nullptr) continue;
    // Every scheduled day has at least its own row, in the order of the parts.
    if (row_number > result->LastRec() ||
        result->GetRow(row_number).FieldGet("n_dia").as_number().integer() != static_cast<long>(n))
      return std::nullopt;
    days[n] = gather(*result, row_number, static_cast<long>(n), *schedule);
  }
  if (row_number != result->LastRec() + 1) return std::nullopt;
  return days;
}

}  // namespace attendance
