/*
 * Tests the text helpers for times and dates. DTOX writes dates, and SUMATIEMPO adds times on the
 * server. add_to_period_sum matches SUMATIEMPO inside the server's range and keeps counting beyond
 * it, and period_sum_seconds reads those sums back. TIEMPOMAYOR and TIEMPOMENOR pick the later or
 * earlier moment, and slot_date decides on which date a shift slot falls.
 */
#include "attendance/day/time_text.h"

#include <gtest/gtest.h>

#include "attendance/day/schedule_lookup.h"
#include "computation_fixture.h"

namespace {

using attendance::SUMATIEMPO;
using attendance::TIEMPOMAYOR;
using attendance::TIEMPOMENOR;
using computationtest::july;

// These helpers take a server, so the fixture needs the database.
class TimeText : public dbtest::DatabaseTest {};

TEST(TimeTextDates, MomentDateIsYearMonthDayWithDashes) {
  EXPECT_EQ(attendance::DTOX(platform::Date::ymd(2019, 7, 5)), "2019-07-05");
  EXPECT_EQ(attendance::DTOX(platform::Date::ymd(1960, 12, 31)), "1960-12-31");
  EXPECT_EQ(attendance::moment_text({platform::Date::ymd(2019, 7, 6), "02:01"}), "2019-07-06 02:01");
}

// Sums go past 99 hours, as in 95:00 + 07:30 = "102:30". A seconds part is dropped ("08:30:00" +
// "00:15" = "08:45"), and a negative item subtracts (10:00 - 00:45 = "09:15").
TEST_F(TimeText, SumsKeepHoursAndMinutesPastOneHundredHours) {
  struct Case {
    const char* a;
    const char* b;
    const char* sum;
  };
  for (const Case& c : {Case{"00:00", "00:00", "00:00"}, Case{"95:00", "07:30", "102:30"}, Case{"08:30", "01:45", "10:15"},
                        Case{"08:30:00", "00:15", "08:45"}, Case{"10:00", "-00:45", "09:15"}}) {
    EXPECT_EQ(SUMATIEMPO(server(), c.a, c.b), c.sum) << c.a << " + " << c.b;
  }
}

// A listing's running sum is SUMATIEMPO's text wherever the server's time reaches, odd items
// (a negative presence cut to five characters, a text that is no time) included, and goes on
// counting past it.
TEST_F(TimeText, PeriodSumsAreTheServersWithinItsRangeAndTrueBeyond) {
  struct Case {
    const char* sum;
    const char* item;
  };
  for (const Case& c : {Case{"00:00", "00:00"}, Case{"95:00", "07:30"}, Case{"08:30", "01:45"}, Case{"10:00", "-00:45"},
                        Case{"00:30", "-01:3"}, Case{"-00:30", "00:30"}, Case{"-01:00", "00:15"}, Case{"12:00", ""},
                        Case{"12:00", "ab:cd"}, Case{"830:00", "08:59"}, Case{"", "08:00"}})
    EXPECT_EQ(attendance::add_to_period_sum(server(), {}, c.sum, c.item), SUMATIEMPO(server(), c.sum, c.item))
        << c.sum << " + " << c.item;
  // 838:30 + 08:45 = 847:15 lies beyond the server's range, and the sum still comes out exact. The
  // hours can also grow to five digits or stay negative: -900:00 + 08:00 = -892:00.
  EXPECT_EQ(attendance::add_to_period_sum(server(), {}, "838:30", "08:45"), "847:15");
  EXPECT_EQ(attendance::add_to_period_sum(server(), {}, "9999:59", "00:01"), "10000:00");
  EXPECT_EQ(attendance::add_to_period_sum(server(), {}, "-900:00", "08:00"), "-892:00");
}

TEST(TimeTextSums, OnlyTheSumsTextsReadAsSeconds) {
  // 102:30 reads as 102 × 3600 + 30 × 60 = 369000 seconds, and 2852:24 as 2852 × 3600 + 24 × 60 =
  // 10268640.
  for (const auto& [text, seconds] : {std::pair{"00:00", 0LL}, {"102:30", 369000LL}, {"-00:30", -1800LL},
                                      {"2852:24", 10268640LL}})
    EXPECT_EQ(attendance::period_sum_seconds(text), seconds) << text;
  // Refused: empty text, a seconds part, a one-digit hour or minute, minute 60, a bare sign, a
  // letter, and a trailing blank.
  for (const char* other : {"", "838:59:59.999", "8:00", "10:60", "10:5", "-", "1a:00", "10:00 "})
    EXPECT_EQ(attendance::period_sum_seconds(other), std::nullopt) << '"' << other << '"';
}

TEST_F(TimeText, LaterAndEarlierMomentBreakTiesOppositeWays) {
  struct Case {
    const char* a;
    const char* b;
    const char* later;
    const char* earlier;
  };
  const Case cases[] = {
      {"2019-07-05 08:07", "2019-07-05 08:00", "2019-07-05 08:07", "2019-07-05 08:00"},
      {"2019-07-05 21:55", "2019-07-05 22:00", "2019-07-05 22:00", "2019-07-05 21:55"},
      // Across midnight the date decides, not the time of day.
      {"2019-07-06 00:10", "2019-07-05 23:50", "2019-07-06 00:10", "2019-07-05 23:50"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(TIEMPOMAYOR(server(), c.a, c.b), c.later) << c.a << " / " << c.b;
    EXPECT_EQ(TIEMPOMENOR(server(), c.a, c.b), c.earlier) << c.a << " / " << c.b;
  }
  // Equal moments written differently tell which argument came back.
  EXPECT_EQ(TIEMPOMAYOR(server(), "2019-07-05 08:00", "2019-07-05 08:00:00"), "2019-07-05 08:00");
  EXPECT_EQ(TIEMPOMENOR(server(), "2019-07-05 08:00", "2019-07-05 08:00:00"), "2019-07-05 08:00:00");
}

// The slot moves to the next day once its time is twelve hours earlier than the entry. For
// example, 14:00 → 02:00 falls on the 6th. A gap of eleven hours keeps the same date: 12:00 →
// 01:00 stays on the 5th.
TEST_F(TimeText, SlotFallsOnTheNextDayOnlyWhenTheDistanceFromTheEntryPassesMidnight) {
  struct Case {
    const char* entry;
    const char* time;
    int day;
  };
  const Case cases[] = {
      {"22:00", "06:00", 6},  // 22:00 + 16:00
      {"14:00", "02:00", 6},  // 14:00 + 12:00
      {"12:00", "01:00", 5},  // 12:00 + 11:00: earlier in the day, yet the same date
      {"08:00", "13:00", 5},
      {"22:00", "02:30", 6},
      {"22:00", "22:00", 5},
  };
  for (const Case& c : cases)
    EXPECT_EQ(attendance::slot_date(server(), july(5), c.entry, c.time), july(c.day)) << c.entry << " -> " << c.time;
}

}  // namespace
