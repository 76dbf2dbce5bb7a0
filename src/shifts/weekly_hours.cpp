#include "shifts/weekly_hours.h"

#include <cstdio>
#include <optional>
#include <string>

#include "attendance/day/time_text.h"
#include "shell/text_routines.h"

namespace shifts {
namespace {

constexpr long kMinutesPerDay = 24 * 60;

std::string hhmm(long minutes) {
  char text[48];
  std::snprintf(text, sizeof text, "%02ld:%02ld", minutes / 60, minutes % 60);
  return text;
}

// A sum that failed shows no total; the failure is not kept for the next statement.
std::string failed(db::Server& server) {
  server.Error();
  return {};
}

// The two times a day adds up; a day off adds nothing.
struct DayParts {
  std::string first, second;
};

DayParts parts_of(const ShiftDay& day) {
  if (!day.worked) return {"00:00", "00:00"};
  return {elapsed(day.entry, day.lunch_out), elapsed(day.lunch_in, day.exit)};
}

std::optional<std::string> week_here(const std::array<ShiftDay, kWeekdays>& days) {
  std::string week;
  for (int day = 0; day < kWeekdays; ++day) {
    const DayParts parts = parts_of(days[day]);
    const auto day_total = sum_without_server(parts.first, parts.second);
    if (!day_total) return std::nullopt;
    if (day == 0) {
      week = *day_total;
      continue;
    }
    const auto sum = sum_without_server(week, *day_total);
    if (!sum) return std::nullopt;
    week = *sum;
  }
  return week;
}

// SUMATIEMPO in a statement: the server's addtime with the seconds cut off its text, NULL where
// SUMATIEMPO gives empty text, so that every sum after it is NULL too.
void open_sum(db::Sql& sql) { sql.add("nullif(reverse(substring(reverse(trim(addtime("); }
void close_sum(db::Sql& sql) { sql.add("))), 4)), '')"); }

void add_day_total(db::Sql& sql, const ShiftDay& day) {
  const DayParts parts = parts_of(day);
  open_sum(sql);
  sql.add("?, ?", parts.first, parts.second);
  close_sum(sql);
}

// The week's sum up to `last`, nested as SUMATIEMPO adds it up day by day.
void add_week(db::Sql& sql, const std::array<ShiftDay, kWeekdays>& days, int last) {
  if (last == 0) return add_day_total(sql, days[0]);
  open_sum(sql);
  add_week(sql, days, last - 1);
  sql.add(", ");
  add_day_total(sql, days[last]);
  close_sum(sql);
}

}  // namespace

std::optional<std::string> sum_without_server(const std::string& a, const std::string& b) {
  const auto first = attendance::period_sum_seconds(a);
  const auto second = attendance::period_sum_seconds(b);
  if (!first || !second) return std::nullopt;
  return attendance::period_sum_after(*first, std::to_string(*second));
}

std::string elapsed(std::string_view a, std::string_view b) {
  long minutes = shell::minutes_of_day(b) - shell::minutes_of_day(a);
  if (minutes < 0) minutes += kMinutesPerDay;
  return hhmm(minutes);
}

std::string weekly_hours(db::Server& server, const std::array<ShiftDay, kWeekdays>& days) {
  if (auto week = week_here(days)) return *week;
  return weekly_hours_on_server(server, days);
}

std::string weekly_hours_on_server(db::Server& server, const std::array<ShiftDay, kWeekdays>& days) {
  db::Sql statement("select ");
  add_week(statement, days, kWeekdays - 1);
  db::ResultSet result = server.Query(statement.add(" as semana"));
  const std::string week = attendance::first_text(result);
  return week.empty() ? failed(server) : week;
}

}  // namespace shifts
