// The day totals worked out here against the server's own: the same texts for every day and the
// same running sums, over days drawn around the edges (late and early by a minute, exactly an
// hour over, midnight, a year end and a leap day, a hundred hours apart) with each kind of
// schedule; and the days the server must answer are left to it.
#include <gtest/gtest.h>

#include <array>
#include <random>
#include <string>
#include <vector>

#include "attendance/period/day_values.h"
#include "attendance/period/period_totals.h"
#include "db/test_database.h"

namespace {

using attendance::Moment;
using attendance::PeriodTotalsDay;
using platform::Date;

std::string hhmm(int minutes) {
  minutes = ((minutes % 1440) + 1440) % 1440;
  char text[6];
  std::snprintf(text, sizeof text, "%02d:%02d", minutes / 60, minutes % 60);
  return text;
}

// The moment `minutes` from midnight of `day` (any number of days on).
Moment at(Date day, int minutes) {
  const int days = minutes >= 0 ? minutes / 1440 : -((-minutes + 1439) / 1440);
  return {day + days, hhmm(minutes)};
}

PeriodTotalsDay day_of(Date day, std::array<int, 4> punches, int entry, int exit, bool deduct_lunch, bool all_overtime,
                       std::size_t period) {
  PeriodTotalsDay d;
  for (std::size_t i = 0; i < 4; ++i) d.punches[i] = at(day, punches[i]);
  d.schedule.slots[attendance::kEntrySlot] = at(day, entry);
  d.schedule.slots[attendance::kExitSlot] = at(day, exit);
  d.schedule.deduct_lunch = deduct_lunch;
  d.schedule.all_overtime = all_overtime;
  d.period = period;
  return d;
}

class DayValuesTest : public dbtest::DatabaseTest {
 protected:
  // Each day as the listing shows it: its totals line and the four items of its sums. (The
  // server's texts may carry a fraction of a second where a day of odd texts shares the
  // statement; no listing shows it.)
  static void expect_same_days(const std::vector<PeriodTotalsDay>& days, const attendance::PeriodTotals& here,
                               const attendance::PeriodTotals& server) {
    ASSERT_EQ(here.days.size(), days.size());
    ASSERT_EQ(server.days.size(), days.size());
    for (std::size_t n = 0; n < days.size(); ++n) {
      SCOPED_TRACE("day " + std::to_string(n));
      const bool all_overtime = days[n].schedule.all_overtime;
      const auto a = attendance::totals_from_texts(here.days[n], all_overtime);
      const auto b = attendance::totals_from_texts(server.days[n], all_overtime);
      EXPECT_EQ(a.line, b.line);
      EXPECT_EQ(a.presence, b.presence);
      EXPECT_EQ(a.work, b.work);
      EXPECT_EQ(a.lateness, b.lateness);
      EXPECT_EQ(a.overtime, b.overtime);
    }
    EXPECT_EQ(here.sums, server.sums);
  }
};

TEST_F(DayValuesTest, SameTextsAndSumsAsTheServer) {
  std::vector<PeriodTotalsDay> days;
  const std::array<Date, 3> starts = {Date::ymd(2019, 7, 1), Date::ymd(2019, 12, 30), Date::ymd(2020, 2, 28)};
  // Around the schedule 08:00 to 18:00: on time, a minute either side, an hour and a minute over.
  for (const int drift : {0, -1, 1, 59, 60, 61})
    for (const bool deduct : {true, false})
      for (const bool overtime : {false, true})
        days.push_back(day_of(starts[0], {480 + drift, 780, 840 - drift, 1080 + drift}, 480, 1080, deduct, overtime, 0));
  // Night shifts over midnight, a year end and a leap day; lunch taken before the entry.
  for (const Date start : starts) {
    days.push_back(day_of(start, {1320, 1560, 1590, 1800}, 1320, 1800, true, false, 1));
    days.push_back(day_of(start + 1, {1439, 1440, 1441, 2000}, 1320, 1800, false, false, 1));
    days.push_back(day_of(start + 2, {600, 500, 700, 1000}, 480, 1080, true, false, 1));
  }
  // Up to just under a hundred hours apart.
  days.push_back(day_of(starts[1], {0, 10, 20, 99 * 60 + 59}, 0, 99 * 60, true, true, 2));
  days.push_back(day_of(starts[1], {0, 10, 20, 99 * 60 + 59}, 0, 60, true, false, 2));
  std::mt19937 random(25);
  const auto near = [&random](int minutes) { return minutes + std::uniform_int_distribution<int>(-150, 150)(random); };
  for (int n = 0; n < 400; ++n)
    days.push_back(day_of(starts[static_cast<std::size_t>(n % 3)] + n % 5, {near(480), near(780), near(840), near(1080)},
                          near(480), near(1080), n % 3 != 0, n % 7 == 0, 3 + static_cast<std::size_t>(n / 40)));

  std::size_t here = 0;
  for (const auto& day : days) here += attendance::day_values_here(day.punches, day.schedule).has_value() ? 1 : 0;
  EXPECT_GT(here, days.size() * 3 / 4) << "too few days were worked out here to compare";

  const auto server_totals = attendance::read_period_totals(server(), days, true);
  const auto local_totals = attendance::read_period_totals(server(), days);
  ASSERT_TRUE(server_totals.has_value());
  ASSERT_TRUE(local_totals.has_value());
  expect_same_days(days, *local_totals, *server_totals);
  // Where the statement holds only plain days, the server writes the very texts made here.
  for (std::size_t n = 0; n < days.size(); ++n) {
    using Texts = std::array<std::string, 4>;
    const auto& a = local_totals->days[n];
    const auto& b = server_totals->days[n];
    EXPECT_EQ((Texts{a.presence, a.work, a.entry_difference, a.exit_difference}),
              (Texts{b.presence, b.work, b.entry_difference, b.exit_difference}))
        << "day " << n;
  }
}

// A time not written "HH:MM", a missing date, a hundred hours or more, a negative presence or
// work: the server's own texts and items, so the server answers those days, and only those.
TEST_F(DayValuesTest, DaysOnlyTheServerAnswers) {
  const Date day = Date::ymd(2019, 7, 1);
  auto odd_time = day_of(day, {480, 780, 840, 1080}, 480, 1080, true, false, 0);
  odd_time.punches[0].time = "8:00";
  auto no_date = day_of(day, {480, 780, 840, 1080}, 480, 1080, true, false, 0);
  no_date.schedule.slots[attendance::kExitSlot].date = Date();
  const std::vector<PeriodTotalsDay> days = {
      odd_time,
      no_date,
      day_of(day, {0, 10, 20, 100 * 60 + 30}, 0, 60, true, false, 0),
      day_of(day, {600, 500, 700, 650}, 480, 1080, true, false, 0),
      day_of(day, {600, 700, 800, 900}, 1000, 1080, false, false, 0),
      day_of(day, {480, 780, 840, 1080}, 480, 1080, true, false, 0),
  };
  for (std::size_t n = 0; n < days.size(); ++n)
    EXPECT_EQ(attendance::day_values_here(days[n].punches, days[n].schedule).has_value(), n + 1 == days.size())
        << "day " << n;

  const auto before = server().statements_sent();
  const auto local_totals = attendance::read_period_totals(server(), days);
  EXPECT_EQ(server().statements_sent() - before, 1u);
  const auto server_totals = attendance::read_period_totals(server(), days, true);
  ASSERT_TRUE(local_totals.has_value());
  ASSERT_TRUE(server_totals.has_value());
  expect_same_days(days, *local_totals, *server_totals);

  // Days all worked out here ask nothing.
  const auto quiet = server().statements_sent();
  EXPECT_TRUE(attendance::read_period_totals(server(), {days.back(), days.back()}).has_value());
  EXPECT_EQ(server().statements_sent(), quiet);
}

}  // namespace
