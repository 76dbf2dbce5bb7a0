/*
 * Checks that is_clock_time accepts only a zero-padded hour from 00 to 23, a colon and zero-padded
 * minutes from 00 to 59, and rejects spaces, other separators and seconds.
 */
#include "platform/base/clock_time.h"

#include <gtest/gtest.h>

namespace {

TEST(ClockTime, TakesOnlyTwoDigitsAColonAndTwoDigitsWithinADay) {
  for (const char* good : {"00:00", "08:05", "23:59", "12:30"}) EXPECT_TRUE(platform::is_clock_time(good)) << good;
  for (const char* bad : {"24:00", "23:60", "8:00", "08:0", "08:5 ", " 8:05", "08.05", "0805", "08:05:00", "",
                          "ab:cd", "  :  ", "-1:00"})
    EXPECT_FALSE(platform::is_clock_time(bad)) << '"' << bad << '"';
}

}  // namespace
