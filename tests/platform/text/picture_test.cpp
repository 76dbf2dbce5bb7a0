/*
 * Checks Picture, a formatting template made of an optional @ function part followed by a mask.
 * Numbers, text, dates and logicals are rendered through format, and each typed character is
 * filtered through accept for its mask position. parse_number reads back what a numeric template
 * displayed, and a number too large for its template has every digit position replaced by '*',
 * with the separators kept.
 */
#include "platform/text/picture.h"

#include <gtest/gtest.h>

using namespace platform;
using namespace platform::literals;

TEST(Picture, NumbersThroughTemplates) {
  struct Case {
    const char* picture;
    double value;
    const char* shown;
  };
  // Under @E the mask's '.' prints as the decimal comma and ',' as the dot thousands separator.
  // The value 1000 needs four integer digits but the mask has three, so every digit slot turns to
  // '*'. With no template a number takes ten columns, right aligned.
  const Case cases[] = {
      {"@E 999.999", 12, " 12,000"},     // the import counter
      {"@E 999.999", 0, "  0,000"},
      {"@E 999.999", 999, "999,000"},
      {"@E 999.999", 1000, "***,***"},   // overflows from 1000 on
      {"@E 999,999", 1234, "  1.234"},   // dot thousands
      {"@E 999,999", 12, "     12"},
      {"999,999.99", 1234.5, "  1,234.50"},
      {"999,999.99", -1234.5, " -1,234.50"},
      {"999", 7, "  7"},
      {"999", -7, " -7"},
      {"999", -100, "***"},
      {"99.9", 2.25, " 2.3"},            // rounded to the template's decimals
      {"99.9", -0.01, " 0.0"},           // no sign on a value that shows as zero
      {"", 42, "        42"},            // no template: ten columns
      {"$999", 5, "$  5"},
  };
  // The message after EXPECT_EQ names the failing template and value, since the loop hides which
  // case broke.
  for (const auto& c : cases) EXPECT_EQ(Picture(c.picture).format(c.value).str(), c.shown) << c.picture << " " << c.value;
}

TEST(Picture, TextThroughFunctionsAndTemplates) {
  EXPECT_EQ(Picture("@!").format("año ñu"_oem), "AÑO ÑU"_oem);
  // Template literals take the place of the value's character at that position.
  EXPECT_EQ(Picture("99:99").format(Oem::raw("0800")).str(), "08:0 ");
  EXPECT_EQ(Picture("99:99").format(Oem::raw("08:00")).str(), "08:00");
  // The result never grows past the mask: three positions keep 'abc', and '!' uppercases only the
  // first.
  EXPECT_EQ(Picture("!XX").format(Oem::raw("abcdef")).str(), "Abc");
  // The text after the function part and its blank is the mask, so only two columns are produced.
  EXPECT_EQ(Picture("@! XX").format(Oem::raw("a")).str(), "A ");
  EXPECT_EQ(Picture("").format(Oem::raw("as is")).str(), "as is");
  // With no template a date prints as day/month/year, an empty Date prints as blanks with the
  // slashes kept, and true prints as S.
  EXPECT_EQ(Picture().format(Date::ymd(2019, 7, 5)).str(), "05/07/2019");
  EXPECT_EQ(Picture().format(Date()).str(), "  /  /    ");
  EXPECT_EQ(Picture().format(true).str(), "S");
}

TEST(Picture, FunctionsAreParsed) {
  // One function group can carry several letters: S with its width 20, then '!'.
  Picture p("@S20!");
  EXPECT_EQ(p.scroll_width(), 20);
  EXPECT_TRUE(p.upper());
  EXPECT_FALSE(p.has_mask());
  Picture e("@E 999.999");
  EXPECT_TRUE(e.european());
  EXPECT_EQ(e.mask(), "999.999");
  EXPECT_EQ(Picture("99:99").mask(), "99:99");
}

TEST(Picture, WhatEachTemplateCharacterAccepts) {
  struct Case {
    const char* picture;
    std::size_t pos;
    unsigned char typed;
    int result;  // -1: refused
  };
  const Case cases[] = {
      {"99:99", 0, '5', '5'},  {"99:99", 0, 'a', -1},   {"99:99", 2, '5', -1},  // the colon is fixed
      {"!", 0, 's', 'S'},      {"!", 0, 0xA4, 0xA5},    {"X", 0, 'x', 'x'},
      {"A", 0, '1', -1},       {"A", 0, 0xA4, 0xA4},    {"N", 0, '-', -1},      {"N", 0, '7', '7'},
      {"Y", 0, 's', 'S'},      {"Y", 0, 'q', -1},       {"#", 0, '-', '-'},
      {"@!", 3, 'q', 'Q'},     {"", 0, 'q', 'q'},       {"", 0, 7, -1},
  };
  for (const auto& c : cases) {
    // accept returns the character to store, possibly changed, or an empty optional when that
    // position refuses it; under '@!' a position beyond any mask still uppercases.
    auto got = Picture(c.picture).accept(c.pos, c.typed);
    if (c.result < 0)
      EXPECT_FALSE(got) << c.picture << " " << int(c.typed);
    else
      EXPECT_EQ(got, std::optional<unsigned char>(static_cast<unsigned char>(c.result))) << c.picture;
  }
}

TEST(Picture, ParsesNumbersAsShown) {
  // The second argument picks the European style, where '.' groups thousands and ',' marks the
  // decimals.
  EXPECT_EQ(parse_number("  1.234,50", true), 1234.5);
  EXPECT_EQ(parse_number("  1,234.50", false), 1234.5);
  EXPECT_EQ(parse_number("   -12", false), -12);
  EXPECT_EQ(parse_number("    ", false), 0);
  // Stray letters, a second decimal point or a lone sign give an empty result instead of a number,
  // while a text of only blanks reads as 0.
  EXPECT_FALSE(parse_number("12a", false));
  EXPECT_FALSE(parse_number("1.2.3", false));
  EXPECT_FALSE(parse_number(" - ", false));
}
