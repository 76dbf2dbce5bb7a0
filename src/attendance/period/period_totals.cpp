#include "attendance/period/period_totals.h"

#include "attendance/day/day_statements.h"
#include "attendance/day/time_text.h"
#include "attendance/period/day_values.h"
#include "attendance/period/value_rows.h"
#include "platform/text/trim.h"
#include "shell/error_report.h"

namespace attendance {
namespace {

// The texts of one day: its punches P1 to P4 and its scheduled entry S1 and exit S4.
struct DayTexts {
  std::array<std::string, 4> p;
  std::string s1, s4;
  bool deduct_lunch = true;
  bool all_overtime = false;
};

DayTexts texts_of(const PeriodTotalsDay& day) {
  DayTexts texts;
  for (std::size_t i = 0; i < 4; ++i) texts.p[i] = moment_text(day.punches[i]);
  texts.s1 = moment_text(day.schedule.slots[kEntrySlot]);
  texts.s4 = moment_text(day.schedule.slots[kExitSlot]);
  texts.deduct_lunch = day.schedule.deduct_lunch;
  texts.all_overtime = day.schedule.all_overtime;
  return texts;
}

// One row per day with every difference its totals need, each asked of the server once, on the
// texts themselves: a difference of two texts keeps the precision the texts have, which the same
// difference of two columns would not. The columns:
//   d21 = P2 - P1 and d43 = P4 - P3 (presence; also the work pieces from P1 and to P4),
//   d1s = P1 - S1 (TIEMPOMAYOR's test), d4s = P4 - S4 (TIEMPOMENOR's test and the exit difference),
//   ds1 = S1 - P1 (the entry difference),
//   with the lunch deducted: d2s = P2 - S1 and ds3 = S4 - P3, the work pieces from S1 and to S4;
//   without: the work from each start to each end, w_s1_p4, w_s1_s4, w_p1_p4 and w_p1_s4.
constexpr db::SqlText kDifferenceColumns =
    "select null as n_dia, null as todo_extra, null as descuenta_colacion, null as d21, null as d43, null as d1s,"
    " null as d4s, null as ds1, null as d2s, null as ds3, null as w_s1_p4, null as w_s1_s4, null as w_p1_p4,"
    " null as w_p1_s4 from dual where false";

void add_day(db::Sql& sql, long number, bool first, const DayTexts& d) {
  const auto& p = d.p;
  open_value_row(sql, first);
  sql.add("?, ?, ?, timediff(?, ?), timediff(?, ?), timediff(?, ?), timediff(?, ?), timediff(?, ?), ", number,
          d.all_overtime ? 1 : 0, d.deduct_lunch ? 1 : 0, p[1], p[0], p[3], p[2], p[0], d.s1, p[3], d.s4, d.s1, p[0]);
  if (d.deduct_lunch)
    sql.add("timediff(?, ?), timediff(?, ?), null, null, null, null", p[1], d.s1, d.s4, p[2]);
  else
    sql.add("null, null, timediff(?, ?), timediff(?, ?), timediff(?, ?), timediff(?, ?)", p[3], d.s1, d.s4, d.s1,
            p[3], p[0], d.s4, p[0]);
}

// The days' values. Start: the scheduled entry when the arrival was later (P1 - S1 negative),
// else the arrival; end: the departure when it was earlier than the scheduled exit (P4 - S4
// negative), else the exit; the tests are TIEMPOMAYOR's and TIEMPOMENOR's on the sign of the
// server's text. Work: (P2 - start) + (end - P3) with the lunch deducted, else end - start.
constexpr db::SqlText kValues =
    "select n_dia, todo_extra, addtime(d21, d43) as presencia,"
    " (case when descuenta_colacion then addtime((case when left(d1s, 1) = '-' then d2s else d21 end),"
    " (case when left(d4s, 1) = '-' then d43 else ds3 end))"
    " else (case when left(d1s, 1) = '-' then (case when left(d4s, 1) = '-' then w_s1_p4 else w_s1_s4 end)"
    " else (case when left(d4s, 1) = '-' then w_p1_p4 else w_p1_s4 end) end) end) as trabajo,"
    " ds1 as entrada, d4s as salida from (";

// The items that the listing adds up, as totals_from_texts makes them of the values: on a day
// that is all overtime the work is the overtime and counts no work; the lateness is the entry
// difference without its sign when it is negative; the overtime the exit difference when it is
// at least one whole hour.
constexpr db::SqlText kItems =
    "select n_dia, todo_extra, presencia, (case when todo_extra then null else trabajo end) as trabajo, entrada,"
    " (case when todo_extra then trabajo else salida end) as salida,"
    " left(trim(presencia), 5) as item_1,"
    " (case when todo_extra then '00:00' else left(trim(trabajo), 5) end) as item_2,"
    " (case when left(trim(entrada), 1) = '-' then substring(trim(entrada), 2, 5) else '00:00' end) as item_3,"
    " (case when todo_extra then left(trim(trabajo), 5)"
    " when left(trim(salida), 1) <> '-' and cast(left(trim(salida), 2) as unsigned) > 0"
    " then left(trim(salida), 5) else '00:00' end) as item_4 from (";

// The items' seconds, which the running sums add up as the listing does (period_sum_after).
void add_item_seconds_columns(db::Sql& sql) {
  sql.add("select n_dia, presencia, trabajo, entrada, salida, item_1, item_2, item_3, item_4, ");
  add_item_seconds(sql, db::SqlText("item_1"));
  sql.add(" as segundos_1, ");
  add_item_seconds(sql, db::SqlText("item_2"));
  sql.add(" as segundos_2, ");
  add_item_seconds(sql, db::SqlText("item_3"));
  sql.add(" as segundos_3, ");
  add_item_seconds(sql, db::SqlText("item_4"));
  sql.add(" as segundos_4 from (");
}

std::string text(const db::Row& row, const char* column) { return platform::trim(row.FieldGet(column).as_text()); }

DayValues values_of(const db::Row& row) {
  static constexpr std::array<const char*, 4> kItemColumns = {"item_1", "item_2", "item_3", "item_4"};
  static constexpr std::array<const char*, 4> kSecondsColumns = {"segundos_1", "segundos_2", "segundos_3",
                                                                 "segundos_4"};
  DayValues values{text(row, "presencia"), text(row, "trabajo"), text(row, "entrada"), text(row, "salida"), {}, {}};
  for (std::size_t i = 0; i < 4; ++i) {
    values.items[i] = text(row, kItemColumns[i]);
    values.item_seconds[i] = row.FieldGet(kSecondsColumns[i]).as_text();
  }
  return values;
}

// The values of the days `values` lacks, asked of the server in one statement. False when the
// statement failed or its rows are not as asked.
bool read_values(db::Server& server, const std::vector<PeriodTotalsDay>& days,
                 std::vector<std::optional<DayValues>>& values) {
  db::Sql sql("");
  add_item_seconds_columns(sql);
  sql.add(kItems);
  sql.add(kValues);
  sql.add(kDifferenceColumns);
  std::vector<std::size_t> asked;
  for (std::size_t n = 0; n < days.size(); ++n)
    if (!values[n]) {
      add_day(sql, static_cast<long>(n), asked.empty(), texts_of(days[n]));
      asked.push_back(n);
    }
  if (asked.empty()) return true;
  sql.add(")) as diferencias) as valores) as items");
  auto result = shell::query_or_report(server, {}, sql);
  if (!result || result->LastRec() != static_cast<long>(asked.size())) return false;
  for (std::size_t k = 0; k < asked.size(); ++k) {
    const db::Row row = result->GetRow(static_cast<long>(k) + 1);
    if (row.FieldGet("n_dia").as_number().integer() != static_cast<long>(asked[k])) return false;
    values[asked[k]] = values_of(row);
  }
  return true;
}

}  // namespace

std::optional<PeriodTotals> read_period_totals(db::Server& server, const std::vector<PeriodTotalsDay>& days,
                                               bool every_day_on_server) {
  PeriodTotals totals;
  std::vector<std::optional<DayValues>> values(days.size());
  if (!every_day_on_server)
    for (std::size_t n = 0; n < days.size(); ++n) values[n] = day_values_here(days[n].punches, days[n].schedule);
  if (!read_values(server, days, values)) return std::nullopt;

  // A sum that is no longer one of ours (an item the server could not read made it empty) is
  // left to the listing's own SUMATIEMPO from there on.
  std::array<std::string, 4> sums;
  for (std::size_t n = 0; n < days.size(); ++n) {
    DayValues& day = *values[n];
    if (n == 0 || days[n].period != days[n - 1].period) sums.fill("00:00");
    const bool all_overtime = days[n].schedule.all_overtime;
    totals.days.push_back({std::move(day.presence), all_overtime ? day.exit : std::move(day.work),
                           std::move(day.entry), all_overtime ? std::string() : std::move(day.exit)});
    for (std::size_t i = 0; i < sums.size(); ++i) {
      const auto seconds = period_sum_seconds(sums[i]);
      if (!seconds) continue;
      std::string sum = period_sum_after(*seconds, day.item_seconds[i]);
      totals.sums.emplace(std::make_pair(sums[i], std::move(day.items[i])), sum);
      sums[i] = std::move(sum);
    }
  }
  return totals;
}

}  // namespace attendance
