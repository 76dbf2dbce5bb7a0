/*
 * Tests four text helpers of the shell with fixed inputs: zero padding, word splitting, hour
 * checking and building a six-digit code.
 */
#include "shell/text_routines.h"

#include <gtest/gtest.h>

using namespace shell;

TEST(Strzero, PadsWithZerosAndKeepsTheSignInFront) {
  struct Case { double number; int width; const char* expected; };
  // 7.6 at width 2 gives "08", so the number is rounded. The sign uses one place of the width, so
  // -12345 fits in 6 but -123456 does not, and, like 1234567, fills the width with asterisks.
  for (const Case& c : {Case{42, 6, "000042"}, Case{-5, 6, "-00005"}, Case{0, 6, "000000"},
                        Case{1234567, 6, "******"}, Case{7.6, 2, "08"}, Case{-12345, 6, "-12345"},
                        Case{-123456, 6, "******"}})
    EXPECT_EQ(STRZERO(c.number, c.width), c.expected) << c.number << " width " << c.width;
}

TEST(Ctoarr, SplitsAtBlanksAndDropsEmptyWords) {
  EXPECT_EQ(CTOARR("  ana  maria lopez "), (std::vector<std::string>{"ana", "maria", "lopez"}));
  EXPECT_TRUE(CTOARR("").empty());
  EXPECT_TRUE(CTOARR("    ").empty());
}

TEST(Validahora, ChecksHoursAndMinutes) {
  struct Case { const char* text; bool valid; };
  // Blank or non-digit parts pass, and so does a one-digit hour; only numbers out of range fail.
  for (const Case& c : {Case{"23:59", true}, Case{"07:05", true}, Case{"24:00", false},
                        Case{"12:60", false}, Case{"  :  ", true}, Case{"9:30", true},
                        Case{"ab:cd", true}, Case{"-1:00", false}})
    EXPECT_EQ(VALIDAHORA(c.text), c.valid) << c.text;
}

TEST(Codireloj, LastTwoOfTheRutAndTheCodeInSixDigits) {
  EXPECT_EQ(CODIRELOJ("12345678", 42), "78000042");
  EXPECT_EQ(CODIRELOJ("08765432", 999), "32000999");
}
