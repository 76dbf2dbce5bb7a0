/*
 * Tests reading the clock's punch file. read_punch_line takes one line's fixed columns into a
 * FilePunch, or gives nullopt when the date or time is not real. punch_file_lines splits the text
 * at line ends and at the 79-character viewer width. whole_lines_end and offset_of_wrapped_line
 * give the offsets that separate whole lines from a last line still being written.
 */
#include "attendance/import/punch_file.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

using attendance::FilePunch;
using attendance::punch_file_lines;
using attendance::read_punch_line;
using platform::Date;

namespace {

// Builds the expected FilePunch in the order of its fields.
FilePunch punch(std::string clock_code, Date date, std::string time, std::string type, bool lunch) {
  return FilePunch{std::move(clock_code), date, std::move(time), std::move(type), lunch};
}

}  // namespace

// A punch line: columns 1-4 unread, 5-12 clock code, 14-23 dd/mm/yyyy, 25-29 HH:MM, 31-32 event.
TEST(ReadPunchLine, TakesEachFieldFromItsColumns) {
  struct Case {
    std::string line;
    std::optional<FilePunch> expected;
  };
  const Date july5 = Date::ymd(2019, 7, 5);
  // Event "IN" gives type "E". Event "30" gives "S" with the lunch flag set. Any other event,
  // lowercase "in", blanks, a single character or a missing column gives "S" without lunch.
  const std::vector<Case> cases = {
      {"000155000012 05/07/2019 07:58 IN 0001", punch("55000012", july5, "07:58", "E", false)},
      {"000155000012 05/07/2019 13:02 30 0001", punch("55000012", july5, "13:02", "S", true)},
      {"000155000012 05/07/2019 18:01 OU 0001", punch("55000012", july5, "18:01", "S", false)},
      {"000155000012 05/07/2019 18:01 in", punch("55000012", july5, "18:01", "S", false)},
      {"000155000012 05/07/2019 18:01    ", punch("55000012", july5, "18:01", "S", false)},
      {"000155000012 05/07/2019 18:01 3", punch("55000012", july5, "18:01", "S", false)},
      {"000155000012 05/07/2019 18:01", punch("55000012", july5, "18:01", "S", false)},
      // Unread columns may hold anything; the clock code is copied as it stands.
      {"####K' \\x\"ab|29-02-2020T23:59_INzzzz", punch("K' \\x\"ab", Date::ymd(2020, 2, 29), "23:59", "E", false)},
      {"0001         31/12/1999 00:00 IN", punch("        ", Date::ymd(1999, 12, 31), "00:00", "E", false)},
  };
  for (const Case& c : cases) EXPECT_EQ(read_punch_line(c.line), c.expected) << c.line;
}

TEST(ReadPunchLine, RefusesLinesWithoutARealDateAndTime) {
  // Refused: lines too short to hold a whole date and time, letters in digit places, and
  // impossible dates (31 February, 29 February 2019, month 13, all zeros). Also refused are
  // blank-padded digits, hours of 24 or more, minute 60, and any separator in the time other than
  // a colon.
  const std::vector<std::string> lines = {
      "",
      "0001",
      "000155000012 05/07/",
      "000155000012 05/07/20",       // what is left of the date would read as 2020-07-05
      "000155000012 05/07/2019",
      "000155000012 05/07/2019 07:5",
      "000155000012 0a/07/2019 07:58 IN",
      "000155000012 05/O7/2019 07:58 IN",
      "000155000012 05/07/2o19 07:58 IN",
      "000155000012 31/02/2019 07:58 IN",
      "000155000012 29/02/2019 07:58 IN",
      "000155000012 05/13/2019 07:58 IN",
      "000155000012 00/00/0000 07:58 IN",
      "000155000012  5/ 7/2019 07:58 IN",
      "000155000012 05/07/2019 07:5x IN",
      "000155000012 05/07/2019 ab:cd IN",
      "000155000012 05/07/2019 24:00 IN",
      "000155000012 05/07/2019 07:60 IN",
      "000155000012 05/07/2019 07.58 IN",
      "000155000012 05/07/2019  7:58 IN",
      std::string("\x00\x01\xff\xfe\x1a\x7f junk \x80\x9d", 14),
  };
  for (const std::string& line : lines) EXPECT_EQ(read_punch_line(line), std::nullopt) << line;
}

TEST(PunchFileLines, CutsAtLineEndsAndAtTheViewerWidth) {
  struct Case {
    std::string name;
    std::string text;
    std::vector<std::string> lines;
  };
  const std::string a70(70, 'a');
  // 100 characters with no blank break into 79 + 21. With a blank at position 71, the first line
  // keeps 70 'a's plus the blank, and the 20 'b's start the next line.
  const std::vector<Case> cases = {
      {"empty file", "", {}},
      {"CR LF", "one\r\ntwo\r\n", {"one", "two"}},
      {"LF only, no last line end", "one\ntwo", {"one", "two"}},
      {"blank lines kept as lines", "one\r\n\r\n   \r\ntwo", {"one", "", "   ", "two"}},
      {"79 characters fit", std::string(79, 'x'), {std::string(79, 'x')}},
      {"broken at the width without a blank", std::string(100, 'x'), {std::string(79, 'x'), std::string(21, 'x')}},
      {"broken after the last blank that fits", a70 + " " + std::string(20, 'b') + "\r\nnext",
       {a70 + " ", std::string(20, 'b'), "next"}},
  };
  for (const Case& c : cases) EXPECT_EQ(punch_file_lines(c.text), c.lines) << c.name;
}

// What follows the last line end is a line the clock is still writing; the import's places lie
// between whole lines, and a wrapped line inside a long one has none.
TEST(PunchFileLines, WholeLinesAndWhereAWrappedLineBegins) {
  struct Case {
    std::string text;
    std::size_t whole_end;
    std::vector<std::size_t> wrapped_line_offsets;  // of lines 0, 1, 2...
  };
  const std::size_t npos = std::string::npos;
  const std::vector<Case> cases = {
      {"", 0, {0, npos}},
      {"one\r\ntwo\r\n", 10, {0, 5, 10, npos}},
      {"one\r\n07:58 I", 5, {0, 5, 12, npos}},
      {"one\rtwo\n", 8, {0, 4, 8}},
      {"one\r", 4, {0, 4}},
      {std::string(100, 'x') + "\r\nnext\r\n", 108, {0, npos, 102, 108, npos}},
  };
  for (const Case& c : cases) {
    // whole_lines_end stops after the last line end. In "one\r\n07:58 I" that is 5, leaving the
    // unfinished "07:58 I" out.
    EXPECT_EQ(attendance::whole_lines_end(c.text), c.whole_end) << c.text;
    for (std::size_t n = 0; n < c.wrapped_line_offsets.size(); ++n)
      EXPECT_EQ(attendance::offset_of_wrapped_line(c.text, n), c.wrapped_line_offsets[n]) << c.text << " line " << n;
  }
}
