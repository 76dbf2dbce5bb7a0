/*
 * Checks trim, trim_view and trim_right: by default only the blank is stripped, a second argument
 * lists every character to strip, and trim_view returns a view into the caller's text rather than
 * a new string.
 */
#include "platform/text/trim.h"

#include <gtest/gtest.h>

using namespace platform;

TEST(Trim, BlanksGoFromBothEndsOrFromTheRightOnly) {
  struct Case {
    std::string_view text, both, right;
  };
  // The tab case shows that a default trim leaves tabs alone, and the all-blank and empty cases
  // both yield an empty result.
  for (const Case& c : {Case{"  ab c ", "ab c", "  ab c"}, Case{"ab", "ab", "ab"}, Case{"   ", "", ""},
                        Case{"", "", ""}, Case{"\tab\t", "\tab\t", "\tab\t"}, Case{" Mi\xE9rcoles ", "Mi\xE9rcoles", " Mi\xE9rcoles"}}) {
    EXPECT_EQ(trim(c.text), c.both) << '"' << c.text << '"';
    EXPECT_EQ(trim_view(c.text), c.both) << '"' << c.text << '"';
    EXPECT_EQ(trim_right(c.text), c.right) << '"' << c.text << '"';
  }
}

TEST(Trim, TheCallerNamesWhatElseCounts) {
  EXPECT_EQ(trim(" \t|lp -d x\r\n", kWhiteSpace), "|lp -d x");
  EXPECT_EQ(trim(" \t clave = a b \t", " \t"), "clave = a b");
  EXPECT_EQ(trim_right("12 \n", kWhiteSpace), "12");
  // kWhiteSpace does not include byte 0xA0, so that byte stays at both ends.
  EXPECT_EQ(trim("\xA0" "a\xA0", kWhiteSpace), "\xA0" "a\xA0") << "a no-break space is a character";
}

TEST(Trim, TheViewPointsIntoTheText) {
  const std::string text = "  abc  ";
  const std::string_view view = trim_view(text);
  // The view must start two bytes into the same buffer, so it stays valid only while text lives.
  EXPECT_EQ(view.data(), text.data() + 2);
  EXPECT_EQ(view.size(), 3u);
}
