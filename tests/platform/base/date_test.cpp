/*
 * Tests Date parsing from day/month/year, ISO and compact text, its fixed-width formats and day
 * arithmetic, and the empty Date. It also tests the Spanish day and month names, and a FixedClock
 * that a ClockOverride guard installs as platform::clock().
 */
#include "platform/base/date.h"

#include <gtest/gtest.h>

#include "platform/base/clock.h"

using platform::Date;

TEST(Date, ParsesTheFormsTheProgramMeets) {
  EXPECT_EQ(Date::parse_dmy("05/07/2019"), Date::ymd(2019, 7, 5));
  // A two-digit year is placed by a pivot: 60 reads as 1960 and 59 as 2059, so short years cover
  // 1960 to 2059.
  EXPECT_EQ(Date::parse_dmy("05/07/19"), Date::ymd(2019, 7, 5));
  EXPECT_EQ(Date::parse_dmy("01/01/60"), Date::ymd(1960, 1, 1));
  EXPECT_EQ(Date::parse_dmy("31/12/59"), Date::ymd(2059, 12, 31));
  EXPECT_TRUE(Date::parse_dmy("  /  /    ").empty());
  EXPECT_TRUE(Date::parse_dmy("30/02/2019").empty());
  EXPECT_TRUE(Date::parse_dmy("ab/cd/efgh").empty());
  EXPECT_EQ(Date::parse_iso("2019-07-05"), Date::ymd(2019, 7, 5));
  EXPECT_TRUE(Date::parse_iso("0000-00-00").empty());
  EXPECT_TRUE(Date::parse_iso("").empty());
  EXPECT_EQ(Date::parse_compact("20200229"), Date::ymd(2020, 2, 29));
  EXPECT_TRUE(Date::parse_compact("20190229").empty());
}

TEST(Date, FormatsAndArithmetic) {
  Date d = Date::ymd(2019, 12, 31);
  EXPECT_EQ(d.dmy(), "31/12/2019");
  EXPECT_EQ(d.dmy_short(), "31/12/19");
  EXPECT_EQ(d.compact(), "20191231");
  EXPECT_EQ(d.iso(), "2019-12-31");
  EXPECT_EQ((d + 1).dmy(), "01/01/2020");
  // Years of fewer than four digits keep their zeros; the short year is the last two.
  EXPECT_EQ(Date::ymd(5, 3, 7).compact(), "00050307");
  EXPECT_EQ(Date::ymd(5, 3, 7).dmy(), "07/03/0005");
  EXPECT_EQ(Date::ymd(2000, 2, 29).dmy_short(), "29/02/00");
  EXPECT_EQ(Date::ymd(9999, 12, 31).iso(), "9999-12-31");
  // The empty Date formats as spaces that keep each format's width, except iso, which gives an
  // empty string.
  EXPECT_EQ(Date().iso(), "");
  EXPECT_EQ(Date().dmy_short(), "  /  /  ");
  // Subtracting two dates gives the days between them; 2020 is a leap year, so February spans 29.
  EXPECT_EQ(Date::ymd(2020, 3, 1) - Date::ymd(2020, 2, 1), 29);
  EXPECT_EQ(Date().dmy(), "  /  /    ");
  EXPECT_EQ(Date().compact(), "        ");
  EXPECT_TRUE((Date() + 5).empty());
  EXPECT_LT(Date(), Date::ymd(1, 1, 1));
}

TEST(Date, SpanishNames) {
  Date friday = Date::ymd(2019, 7, 5);
  // dow counts Sunday as 1, so Friday is 6.
  EXPECT_EQ(friday.dow(), 6);
  EXPECT_EQ(platform::day_name(friday), "Viernes");
  EXPECT_EQ(platform::day_name(Date::ymd(2019, 7, 3)), "Mi\xE9rcoles");
  EXPECT_EQ(platform::day_name(Date::ymd(2019, 7, 7)), "Domingo");
  EXPECT_EQ(platform::month_name(9), "Septiembre");
  EXPECT_EQ(platform::month_name(13), "");
}

TEST(Clock, FixedClockTicksAndRollsOverMidnight) {
  // Starting at 86399.5 seconds and adding 0.25 per reading, time() reads 23:59:59 and the next
  // reading's hundredths read 75; one more second passes into 28 July.
  platform::FixedClock c(Date::ymd(2019, 7, 27), 86399.5, 0.25);
  platform::ClockOverride guard(c);
  EXPECT_EQ(platform::clock().time(), "23:59:59");
  EXPECT_EQ(platform::clock().hundredths(), 75);
  c.advance(1.0);
  EXPECT_EQ(platform::clock().today(), Date::ymd(2019, 7, 28));
}
