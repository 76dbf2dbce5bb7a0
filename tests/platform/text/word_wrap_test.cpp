#include "platform/text/word_wrap.h"

#include <gtest/gtest.h>

using namespace platform;

TEST(WordWrap, BreaksAfterTheLastBlankThatFits) {
  using Lines = std::vector<std::string>;
  EXPECT_EQ(wrap_lines("uno dos tres", 7), (Lines{"uno dos", "tres"}));   // blank right after the width
  EXPECT_EQ(wrap_lines("uno dos tres", 8), (Lines{"uno dos ", "tres"}));
  EXPECT_EQ(wrap_lines("uno dos tres", 6), (Lines{"uno ", "dos ", "tres"}));
  EXPECT_EQ(wrap_lines("abcdefghij", 4), (Lines{"abcd", "efgh", "ij"}));  // no blank: cut at the width
  EXPECT_EQ(wrap_lines("a\r\n\r\nb\nc\rd", 10), (Lines{"a", "", "b", "c", "d"}));
  EXPECT_EQ(wrap_lines("uno\r\n", 10), (Lines{"uno"}));  // a final line end adds no line
  EXPECT_EQ(wrap_lines("", 10), Lines{});
}

TEST(WordWrap, CountAndLineN) {
  const std::string text = "0001 12345678 05/07/2019 07:58 IN\r\nline two is longer than ten\r\n";
  EXPECT_EQ(wrapped_line_count(text, 79), 2);
  EXPECT_EQ(wrapped_line(text, 79, 1), "0001 12345678 05/07/2019 07:58 IN");
  // "0001 ", "12345678 ", "05/07/2019", "07:58 IN", "line two ", "is longer ", "than ten"
  EXPECT_EQ(wrapped_line_count(text, 10), 7);
  EXPECT_EQ(wrapped_line(text, 10, 3), "05/07/2019");
  EXPECT_EQ(wrapped_line(text, 10, 6), "is longer ");
  EXPECT_EQ(wrapped_line(text, 10, 8), "");
  EXPECT_EQ(wrapped_line(text, 10, 0), "");
}
