#include "attendance/day/period_totals.h"

#include "attendance/day/time_text.h"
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

void presence(db::Sql& sql, const DayTexts& d) {
  sql.add("addtime(timediff(?, ?), timediff(?, ?))", d.p[1], d.p[0], d.p[3], d.p[2]);
}

// The work between a start and an end chosen by TIEMPOMAYOR and TIEMPOMENOR.
void work_between(db::Sql& sql, const DayTexts& d, const std::string& start, const std::string& end) {
  if (d.deduct_lunch)
    sql.add("addtime(timediff(?, ?), timediff(?, ?))", d.p[1], start, end, d.p[2]);
  else
    sql.add("timediff(?, ?)", end, start);
}

// Start: the scheduled entry when the arrival was later, else the arrival. End: the departure
// when it was earlier than the scheduled exit, else the exit. The tests are TIEMPOMAYOR's and
// TIEMPOMENOR's, on the sign of the server's difference.
void work(db::Sql& sql, const DayTexts& d) {
  sql.add("(case when left(timediff(?, ?), 1) = '-' then (case when left(timediff(?, ?), 1) = '-' then ", d.p[0],
          d.s1, d.p[3], d.s4);
  work_between(sql, d, d.s1, d.p[3]);
  sql.add(" else ");
  work_between(sql, d, d.s1, d.s4);
  sql.add(" end) else (case when left(timediff(?, ?), 1) = '-' then ", d.p[3], d.s4);
  work_between(sql, d, d.p[0], d.p[3]);
  sql.add(" else ");
  work_between(sql, d, d.p[0], d.s4);
  sql.add(" end) end)");
}

void entry_difference(db::Sql& sql, const DayTexts& d) { sql.add("timediff(?, ?)", d.s1, d.p[0]); }
void exit_difference(db::Sql& sql, const DayTexts& d) { sql.add("timediff(?, ?)", d.p[3], d.s4); }

using Expression = void (*)(db::Sql&, const DayTexts&);

// The items that the listing adds up, as totals_from_texts makes them of the answers above.
void first_five_of(db::Sql& sql, const DayTexts& d, Expression expression) {
  sql.add("left(trim(");
  expression(sql, d);
  sql.add("), 5)");
}

void presence_item(db::Sql& sql, const DayTexts& d) { first_five_of(sql, d, presence); }

void work_item(db::Sql& sql, const DayTexts& d) {
  if (d.all_overtime)
    sql.add("'00:00'");
  else
    first_five_of(sql, d, work);
}

void lateness_item(db::Sql& sql, const DayTexts& d) {
  sql.add("(case when left(trim(");
  entry_difference(sql, d);
  sql.add("), 1) = '-' then substring(trim(");
  entry_difference(sql, d);
  sql.add("), 2, 5) else '00:00' end)");
}

void overtime_item(db::Sql& sql, const DayTexts& d) {
  if (d.all_overtime) return first_five_of(sql, d, work);
  sql.add("(case when left(trim(");
  exit_difference(sql, d);
  sql.add("), 1) <> '-' and cast(left(trim(");
  exit_difference(sql, d);
  sql.add("), 2) as unsigned) > 0 then left(trim(");
  exit_difference(sql, d);
  sql.add("), 5) else '00:00' end)");
}

constexpr std::array<Expression, 4> kItems = {presence_item, work_item, lateness_item, overtime_item};

// SUMATIEMPO of the running sum and the item: addtime, trimmed, without the seconds. The sums run
// from row to row in user variables, the rows being worked out in the order of the parts.
void running_sum(db::Sql& sql, std::size_t which, const DayTexts& d) {
  static constexpr std::array<db::SqlText, 4> kStarts = {
      "@horalis_suma_1 := regexp_replace(trim(addtime(@horalis_suma_1, ",
      "@horalis_suma_2 := regexp_replace(trim(addtime(@horalis_suma_2, ",
      "@horalis_suma_3 := regexp_replace(trim(addtime(@horalis_suma_3, ",
      "@horalis_suma_4 := regexp_replace(trim(addtime(@horalis_suma_4, "};
  sql.add(kStarts[which]);
  kItems[which](sql, d);
  sql.add(")), '...$', '')");
}

void add_day(db::Sql& sql, long number, const DayTexts& d) {
  sql.add(" union all select ? as n_dia, ", number);
  presence(sql, d);
  sql.add(", ");
  if (d.all_overtime)
    sql.add("null");
  else
    work(sql, d);
  sql.add(", ");
  entry_difference(sql, d);
  sql.add(", ");
  if (d.all_overtime)
    work(sql, d);
  else
    exit_difference(sql, d);
  for (std::size_t i = 0; i < kItems.size(); ++i) {
    sql.add(", ");
    kItems[i](sql, d);
  }
  for (std::size_t i = 0; i < kItems.size(); ++i) {
    sql.add(", ");
    running_sum(sql, i, d);
  }
}

std::string text(const db::Row& row, const char* column) { return platform::trim(row.FieldGet(column).as_text()); }

}  // namespace

std::optional<PeriodTotals> read_period_totals(db::Server& server, const std::vector<PeriodTotalsDay>& days) {
  PeriodTotals totals;
  if (days.empty()) return totals;
  // The first row only names the columns and starts the sums.
  db::Sql sql(
      "select -1 as n_dia, null as presencia, null as trabajo, null as entrada, null as salida,"
      " null as item_1, null as item_2, null as item_3, null as item_4,"
      " @horalis_suma_1 := '00:00' as suma_1, @horalis_suma_2 := '00:00' as suma_2,"
      " @horalis_suma_3 := '00:00' as suma_3, @horalis_suma_4 := '00:00' as suma_4");
  for (std::size_t n = 0; n < days.size(); ++n) add_day(sql, static_cast<long>(n), texts_of(days[n]));
  auto result = shell::query_or_report(server, {}, sql);
  if (!result || result->LastRec() != static_cast<long>(days.size()) + 1) return std::nullopt;

  static constexpr std::array<const char*, 4> kItemColumns = {"item_1", "item_2", "item_3", "item_4"};
  static constexpr std::array<const char*, 4> kSumColumns = {"suma_1", "suma_2", "suma_3", "suma_4"};
  std::array<std::string, 4> sums = {"00:00", "00:00", "00:00", "00:00"};
  for (long n = 0; n < static_cast<long>(days.size()); ++n) {
    db::Row row = result->GetRow(n + 2);
    if (row.FieldGet("n_dia").as_number().integer() != n) return std::nullopt;
    const bool all_overtime = days[static_cast<std::size_t>(n)].schedule.all_overtime;
    TotalsTexts texts{text(row, "presencia"), all_overtime ? text(row, "salida") : text(row, "trabajo"),
                      text(row, "entrada"), all_overtime ? std::string() : text(row, "salida")};
    totals.days.push_back(std::move(texts));
    for (std::size_t i = 0; i < sums.size(); ++i) {
      std::string sum = text(row, kSumColumns[i]);
      totals.sums.emplace(std::make_pair(sums[i], text(row, kItemColumns[i])), sum);
      sums[i] = std::move(sum);
    }
  }
  return totals;
}

}  // namespace attendance
