/*
 * Checks that ascii_lower, ascii_upper and same_ignoring_ascii_case act only on the ASCII letters,
 * so bytes above 0x7F pass through unchanged and never compare equal by case.
 */
#include "platform/text/ascii_case.h"

#include <gtest/gtest.h>

TEST(AsciiCase, ChangesAsciiLettersOnly) {
  EXPECT_EQ(platform::ascii_lower("NOM_Oper \xC9\xD1"), "nom_oper \xC9\xD1");
  EXPECT_EQ(platform::ascii_upper("coditurno \xE9\xF1"), "CODITURNO \xE9\xF1");
  EXPECT_TRUE(platform::same_ignoring_ascii_case("NOM_OPER", "nom_oper"));
  EXPECT_FALSE(platform::same_ignoring_ascii_case("nom_oper", "nom_ope"));
  EXPECT_FALSE(platform::same_ignoring_ascii_case("\xC9", "\xE9"));
}
