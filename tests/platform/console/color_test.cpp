/*
 * Tests parse_color_pair on letter codes, numbers and bright marks, and the compile-time _color
 * literal. It also tests ColorSetting, which holds five pairs, fills empty entries from the
 * setting it extends, and refuses bad text without changing anything.
 */
#include "platform/console/color.h"

#include <gtest/gtest.h>

#include "platform/console/console.h"

using namespace platform;
using namespace platform::literals;

TEST(ColorPair, ReadsLettersNumbersAndBrightMarks) {
  struct Case {
    const char* text;
    int fg, bg;
  };
  // A plus before or after the letter, in either case, adds 8 (w is 7, so +w is 15); an asterisk
  // adds 8 to a background (b becomes 9); a missing background is 0; spaces are ignored.
  const Case cases[] = {
      {"w/b", 7, 1},    {"+w/r", 15, 4},  {"W+/R", 15, 4},  {"+g/+n", 10, 0}, {"n/bg", 0, 3},
      {"gr/rb", 6, 5},  {"15/5", 15, 5},  {"0/15", 0, 15},  {"GB/W", 3, 7},   {"+bg/b", 11, 1},
      {"w", 7, 0},      {" r / w ", 4, 7}, {"w/*b", 7, 9},  {"+7/0", 15, 0},
  };
  for (const auto& c : cases) {
    auto attr = parse_color_pair(c.text);
    ASSERT_TRUE(attr) << c.text;
    EXPECT_EQ(attr->fg(), c.fg) << c.text;
    EXPECT_EQ(attr->bg(), c.bg) << c.text;
  }
}

TEST(ColorPair, RefusesWhatIsNotAPair) {
  for (const char* text : {"", "/b", "x/b", "w/q", "16/0", "w1/b", "w/b/g"})
    EXPECT_FALSE(parse_color_pair(text)) << text;
}

TEST(ColorPair, LiteralsAreCheckedWhenCompiling) {
  static_assert("+gr/bg"_color == Attr(14, 3));
  static_assert("15/5"_color == Attr(15, 5));
}

TEST(ColorSetting, EmptyPairsKeepThePairInForceAndTextRoundTrips) {
  ColorSetting base;
  EXPECT_EQ(base.text(), "w/n,n/w,n/n,n/n,n/w");
  // Empty entries keep the pair already in force, so the third and fourth entries stay n/n from
  // base.
  auto set = base.with("w/b,+w/r,,,+w/b");
  ASSERT_TRUE(set);
  EXPECT_EQ(set->text(), "w/b,+w/r,n/n,n/n,+w/b");
  auto next = set->with("n/bg,r/w");
  ASSERT_TRUE(next);
  EXPECT_EQ(next->text(), "n/bg,r/w,n/n,n/n,+w/b");
  auto odd = base.with("15/13");
  ASSERT_TRUE(odd);
  EXPECT_EQ(odd->with(odd->text()), odd);
}

TEST(ColorSetting, BadTextIsAnErrorAndChangesNothing) {
  std::string error;
  EXPECT_FALSE(ColorSetting().with("w/b,zz/r", &error));
  EXPECT_NE(error.find("zz/r"), std::string::npos);
  // Six pairs are one more than a setting holds.
  EXPECT_FALSE(ColorSetting().with("w/b,w/b,w/b,w/b,w/b,w/b", &error));

  Console console;
  console.set_colors("w/b,r/w");
  EXPECT_THROW(console.set_colors("w/b,??"), std::invalid_argument);
  EXPECT_EQ(console.color_text(), "w/b,r/w,n/n,n/n,n/w");
}
