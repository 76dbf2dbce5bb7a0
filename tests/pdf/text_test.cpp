/*
 * Exercises text output on a letter page: string escaping, font and colour operators, reverse and
 * underline bars, measuring with font metrics, centred and right-aligned text, wrapped paragraphs,
 * boxes, row paging, word routines and unit conversions. Each test opens its document and first
 * page in SetUp and closes it in TearDown, so a test body writes straight into report.content and
 * reads the page's operators back. drawn_words turns "x y Td (text) Tj" pairs back into positions,
 * which the wrapping tests compare against PDFLEN widths. Several tests also close early and read
 * the text back with pdftotext.
 */
#include <gtest/gtest.h>

#include <regex>

#include "pdf/numbers.h"
#include "pdf_support.h"

using namespace pdf;
using pdf_test::object_text;
using pdf_test::stream_of;

namespace {

struct DrawnWord {
  double x, y;
  std::string text;
};

// The texts of a content stream in drawing order, with their positions in points.
std::vector<DrawnWord> drawn_words(const std::string& content) {
  // The text group stops at the first ')', so only texts without parentheses are captured whole.
  static const std::regex text_object(R"(([-\d.]+) ([-\d.]+) Td \(([^)]*)\) Tj)");
  std::vector<DrawnWord> words;
  for (std::sregex_iterator it(content.begin(), content.end(), text_object), end; it != end; ++it)
    words.push_back({std::stod((*it)[1]), std::stod((*it)[2]), (*it)[3]});
  return words;
}

class Text : public pdf_test::PdfTest {
 protected:
  void SetUp() override {
    PdfTest::SetUp();
    open(report);
    // A letter page, 612 x 792 points, with 6 rows per inch: each row is 12 points, 4.23 mm.
    PDFNEWPAGE(report, "LETTER", "P", 6);
  }
  // Occurrences of `piece` in the page's content so far.
  int count(std::string_view piece) const { return NUMAT(piece, report.content); }

  void TearDown() override {
    PDFCLOSE(report);
    PdfTest::TearDown();
  }

  AREPORT report;
};

TEST_F(Text, ParenthesesAndBackslashesAreEscaped) {
  // Each backslash is doubled and each parenthesis gets a backslash before it: a\(b) becomes
  // a\\\(b\).
  EXPECT_EQ(PDFSTRINGB("a\\(b)"), "a\\\\\\(b\\)");
  PDFATSAY(report, "(x)", 1, 1);
  PDFATSAY(report, "fin\\", 2, 1);
  EXPECT_NE(report.content.find("(\\(x\\)) Tj"), std::string::npos);
  EXPECT_NE(report.content.find("(fin\\\\) Tj"), std::string::npos);
  close_and_check(report);
  std::string text = text_of();
  EXPECT_NE(text.find("(x)"), std::string::npos);
  EXPECT_NE(text.find("fin\\"), std::string::npos);
}

TEST_F(Text, FontOperatorIsWrittenOnlyWhenFontOrSizeChange) {
  PDFATSAY(report, "uno", 1, 1);
  PDFATSAY(report, "dos", 2, 1);
  PDFATSAY(report, "tres", 3, 1);
  EXPECT_EQ(count("BT /Fo1 10.00 Tf "), 2);  // the first records the font, the second the size
  EXPECT_EQ(count("\r\nBT "), 3);           // the third: short form
  // A size written with another font is not trusted later: the text at 10 after one at 12
  // in Helvetica must set its size again.
  PDFSETFONT(report, "Helvetica", 0, 12);
  PDFATSAY(report, "cuatro", 4, 1);
  PDFSETFONT(report, "Helvetica", 0, 10);
  PDFATSAY(report, "cinco", 5, 1);
  EXPECT_NE(report.content.find("/Fo2 12.00 Tf"), std::string::npos);
  EXPECT_NE(report.content.find("/Fo2 10.00 Tf"), std::string::npos);
  // Each new page starts without a font.
  PDFNEWPAGE(report);
  PDFATSAY(report, "seis", 1, 1);
  EXPECT_EQ(count("BT /Fo2 10.00 Tf "), 1);
  close_and_check(report);
}

TEST_F(Text, ColourPrefixSetsTheFillColour) {
  PDFATSAY(report, colour_prefix(253, 255, 0) + "rojo", 10, 20, "M");
  // 253 / 255 = 0.992, written with two decimals as 0.99.
  EXPECT_NE(report.content.find("\r\n0.99 1.00 0.00 rg \r\nBT"), std::string::npos);
  PDFATSAY(report, colour_prefix(255, 0, 0) + "(x)", 20, 20, "M");
  EXPECT_NE(report.content.find("\r\n1.00 0.00 0.00 rg \r\nBT"), std::string::npos);
  // Colour bytes that look like parentheses are colour, not text to escape.
  PDFATSAY(report, colour_prefix('(', ')', '\\') + "z", 30, 20, "M");
  EXPECT_NE(report.content.find("0.16 0.16 0.36 rg \r\nBT 56.69 706.96 Td (z) Tj ET"),
            std::string::npos);
  EXPECT_EQ(CHR_RGB('\0'), "0.00");
  // 128 / 255 = 0.502, so 0x80 gives 0.50.
  EXPECT_EQ(CHR_RGB('\x80'), "0.50");
  close_and_check(report);
}

TEST_F(Text, ReverseAndUnderlineDrawBarsAndAreNotPrinted) {
  PDFATSAY(report, PDFREVERSE("Hello"), 100, 100, "D");
  // The bar is 23.22 points wide, one point more than the 22.22 points "Hello" takes at size 10;
  // the text is then filled white.
  EXPECT_NE(report.content.find("\r\n0.00 g 100.00 108.00 23.22 -10.00 re f 0 g 1 g \r\nBT"),
            std::string::npos)
      << report.content;
  EXPECT_TRUE(report.content.ends_with("(Hello) Tj ET 0 g "));
  PDFATSAY(report, PDFUNDERLINE("Hello"), 200, 100, "D");
  EXPECT_NE(report.content.find("\r\n0.00 g 100.00 199.50 23.22 -0.50 re f 0 g\r\nBT"),
            std::string::npos);
  close_and_check(report);
  // The reverse and underline markers add no characters to the extracted text.
  EXPECT_EQ(NUMAT("Hello", text_of()), 2);
}

TEST_F(Text, MeasuresWithTheMetricsOfTheCurrentFont) {
  // Metrics are thousandths of the size: 2222 units at 10 points is 22.22 points, converted to
  // millimetres by 25.4 / 72.
  EXPECT_NEAR(PDFLEN(report, "Hello"), 2222 * 25.4 * 10 / 72000, 1e-9);
  EXPECT_EQ(PDFLEN(report, PDFREVERSE("Hello")), PDFLEN(report, "Hello"));
  PDFSETFONT(report, "Courier", 3, 12);
  // Every Courier glyph is 600 units wide, so the two bytes measure 2 * 600 at 12 points.
  EXPECT_NEAR(PDFLEN(report, "\xE9\xF1"), 2 * 600 * 25.4 * 12 / 72000, 1e-9);
  EXPECT_EQ(std::get<std::string>(PDFGETFONTINFO(report, "name")), "Courier");
  EXPECT_EQ(std::get<int>(PDFGETFONTINFO(report, "STYLE")), 3);
  PDFNORMAL(report);
  // Font 9 is normal Courier and 10 its bold form.
  EXPECT_EQ(report.font, 9);
  PDFBOLD(report);
  EXPECT_EQ(report.font, 10);
  PDFSETFONT(report, "Helvetica", 2);
  PDFBOLDITALIC(report);
  EXPECT_EQ(kFontNames[static_cast<std::size_t>(report.font)], "Helvetica-BoldOblique");
  PDFSETFONT(report, "Times", 9);  // no such style: normal
  EXPECT_EQ(report.font, 1);
}

TEST_F(Text, CentredAndRightAlignedTexts) {
  double width = PDFLEN(report, "Hello");
  PDFCENTER(report, "Hello", 50, 100, "M");
  // Centred text starts half its width left of column 100 mm.
  EXPECT_NE(report.content.find(fixed2(PDFM2X(100 - width / 2)) + " " + fixed2(PDFM2Y(report, 50)) +
                                " Td (Hello)"),
            std::string::npos);
  PDFRJUST(report, "Hello", 60, 100, "M");
  EXPECT_NE(report.content.find(fixed2(PDFM2X(100 - width)) + " "), std::string::npos);
  // Rows and columns: the row gets the top margin, the right edge one millimetre of air.
  PDFRJUST(report, "Hello", 10, 200, "R");
  // In rows and columns the right edge is column 200, less the text's width and 1 mm; row 10 is
  // drawn at row 11 because of the one-row top margin.
  double right_mm = column_to_mm(report, 200) - width - 1;
  EXPECT_NE(report.content.find(fixed2(PDFM2X(right_mm)) + " " + fixed2(PDFR2D(report, 11)) + " Td"),
            std::string::npos);
  // #pagenumber# is replaced by the page number, here 1, as pdftotext shows.
  PDFCENTER(report, "Page #pagenumber#", 12);
  close_and_check(report);
  std::string text = text_of();
  EXPECT_NE(text.find("Page 1"), std::string::npos);
}

TEST_F(Text, WrappedTextSnapsToTheRowGrid) {
  PDFSETFONT(report, "Times", 0, 12);
  int lines = PDFTEXT(report, "Dos palabras", 15, 25, 150, 0, 1, "M", colour_prefix(0, 0, 0));
  EXPECT_EQ(lines, 1);
  // 15 mm is 3.54 rows of 4.23 mm; the text snaps down to row 3.
  EXPECT_EQ(report.row, 3);
  // Row 3 plus the top margin: 16.93 mm, 744 points from the bottom.
  EXPECT_NE(report.content.find("70.87 744.00 Td (Dos) Tj"), std::string::npos);
  // The second word starts one blank after the first word's end, at 25 mm plus both widths.
  double second = 25 + PDFLEN(report, "Dos") + PDFLEN(report, " ");
  EXPECT_NE(report.content.find(fixed2(PDFM2X(second)) + " 744.00 Td (palabras) Tj"),
            std::string::npos);
  EXPECT_EQ(count("0.00 0.00 0.00 rg"), 2);
  close_and_check(report);
  EXPECT_NE(text_of().find("Dos palabras"), std::string::npos);
}

TEST_F(Text, ParagraphBreaksAndEmptyLines) {
  struct Case {
    std::string text;
    int lines;
  };
  // A single line break joins lines, a blank line counts as one, blanks after a break start a new
  // line, and text of only blanks or nothing gives 0 lines.
  for (const Case& c : {Case{"uno dos\r\n\r\ntres", 3}, Case{"uno\r\ndos", 1},
                        Case{"uno\r\n   dos", 2}, Case{"uno\r\n\r\n\r\ndos", 4},
                        Case{"   ", 0}, Case{"", 0}, Case{"uno \r\ndos\r\n\r\n", 1}}) {
    EXPECT_EQ(PDFTEXTCOUNT(report, c.text, 1, 1, 150, 0, 1, "M"), c.lines) << c.text;
    EXPECT_EQ(PDFTEXT(report, c.text, 1, 1, 150, 0, 1, "M"), c.lines) << c.text;
  }
  close_and_check(report);
}

TEST_F(Text, LongTextWrapsAtWordsAndCountsTheSameInEveryJustification) {
  const std::string text = "El trabajador hara uso de su feriado anual con remuneracion integra "
                           "de acuerdo al siguiente detalle de dias y fechas";
  const double width = 60;
  const double blank = PDFLEN(report, " ");
  int lines = PDFTEXTCOUNT(report, text, 20, 20, width, 0, 1, "M");
  ASSERT_GT(lines, 2);
  // Justification changes only where words sit on a line, never how many lines there are.
  for (int justification = 1; justification <= 4; ++justification)
    EXPECT_EQ(PDFTEXTCOUNT(report, text, 20, 20, width, 0, justification, "M"), lines);

  report.content.clear();
  EXPECT_EQ(PDFTEXT(report, text, 20, 20, width, 0, 1, "M"), lines);
  // Left justification: the words of each line are one blank apart, none past the width.
  auto words = drawn_words(report.content);
  ASSERT_EQ(words.size(), split_words(text).size());
  int line_count = 1;
  for (std::size_t i = 1; i < words.size(); ++i) {
    double x = PDFX2M(words[i].x);
    if (words[i].y != words[i - 1].y) {
      ++line_count;
      EXPECT_NEAR(x, 20, 0.01);
      continue;
    }
    double previous_end = PDFX2M(words[i - 1].x) + PDFLEN(report, words[i - 1].text);
    EXPECT_NEAR(x, previous_end + blank, 0.01);
    EXPECT_LE(x + PDFLEN(report, words[i].text), 20 + width + 0.01);
  }
  EXPECT_EQ(line_count, lines);

  // Both edges, with the default tab: every line but the last ends at the right edge.
  report.content.clear();
  // A tab of -1 takes the default; justification 4 stretches each line but the last to both edges.
  PDFTEXT(report, text, 20, 20, width, -1, 4, "M");
  words = drawn_words(report.content);
  for (std::size_t i = 0; i + 1 < words.size(); ++i) {
    if (words[i + 1].y == words[i].y) continue;
    EXPECT_NEAR(PDFX2M(words[i].x) + PDFLEN(report, words[i].text), 20 + width, 0.01);
  }
  close_and_check(report);
}

TEST_F(Text, AWordWiderThanTheLineIsCutIntoPieces) {
  std::string word(40, 'W');
  double piece_width = 20;
  int lines = PDFTEXT(report, "ab " + word + " cd", 30, 20, piece_width, 0, 1, "M");
  // A line holds only whole letters: with 6 per line, 40 letters make (40 + 5) / 6 = 7 pieces.
  int per_line = static_cast<int>(piece_width / PDFLEN(report, "W"));
  int pieces = (40 + per_line - 1) / per_line;
  // "ab" and "cd" each take a line of their own before and after the pieces.
  EXPECT_EQ(lines, 1 + pieces + 1);
  EXPECT_EQ(PDFTEXTCOUNT(report, "ab " + word + " cd", 30, 20, piece_width, 0, 1, "M"), lines);
  // Right-aligned pieces end at the right edge.
  EXPECT_EQ(PDFTEXT(report, word, 30, 120, piece_width, 0, 3, "M"), pieces);
  close_and_check(report);
  std::string text = text_of();
  EXPECT_NE(text.find(std::string(static_cast<std::size_t>(per_line), 'W')), std::string::npos);
}

TEST_F(Text, BoxRuleAndShade) {
  PDFBOX(report, 175, 25, 175, 192, 0.1, 0, "M");
  EXPECT_EQ(report.content.substr(report.content.rfind("\r\n")),
            "\r\n0 g 72.28 295.94 473.39 -0.28 re f");
  EXPECT_EQ(count(" re f"), 1);
  report.content.clear();
  PDFBOX(report, 10, 10, 20, 30, 0.5, 25, "M", colour_prefix(255, 0, 0));
  // Shade 25 gives grey 0.75, written before the red fill of the box.
  EXPECT_TRUE(report.content.starts_with("\r\n0.75 g  1.00 0.00 0.00 rg 29.76 763.65 56.69 -28.35 re f 0 g"))
      << report.content;
  EXPECT_EQ(count("0 g "), 4);  // four edges
  report.content.clear();
  PDFBOX(report, 10, 10, 20, 30, 1, 0, "X");
  // "X" is not a known unit, and nothing is drawn.
  EXPECT_TRUE(report.content.empty());
  PDFBOX1(report, 100, 100, 200, 300, 2, std::string_view("\0\0\xFF", 3));
  EXPECT_EQ(report.content, "\r\n0.00 0.00 1.00 RG\r\n1.00 1.00 1.00 rg\r\n2.00 w\r\n"
                            "101.00 593.00 198.00 98.00 re\r\nB\r\n0 g");
  PDFATSAY(report, "despues", 30, 30, "M");
  close_and_check(report);
  EXPECT_NE(text_of().find("despues"), std::string::npos);
}

TEST_F(Text, RowsAdvanceUpToTheLastRowAndThenBeginAPage) {
  ASSERT_EQ(report.last_row, 65);
  ASSERT_EQ(report.top_margin, 1);
  PDFATSAY(report, "primera", 1, 1);
  double row = 0;
  // From row 1, 63 new lines reach row 64, still on the page whose last row is 65.
  for (int i = 0; i < 63; ++i) row = PDFNEWLINE(report);
  EXPECT_EQ(row, 64);
  EXPECT_EQ(report.page_number, 1);
  EXPECT_EQ(PDFNEWLINE(report), 1);
  EXPECT_EQ(report.page_number, 2);
  PDFATSAY(report, "segunda", 1, 1);
  // Row 70 is past the last row, so a page is begun and the row set to 0.
  PDFCHECKLINE(report, 70);
  EXPECT_EQ(report.page_number, 3);
  EXPECT_EQ(report.row, 0);
  PDFATSAY(report, "tercera");
  std::string pdf = close_and_check(report);
  EXPECT_NE(object_text(pdf, 1).find("/Count 3"), std::string::npos);
}

TEST_F(Text, WordRoutines) {
  const std::string text = "  uno  dos\r\ntres ";
  EXPECT_EQ(NUMTOKEN(text), 3);
  EXPECT_EQ(TOKEN(text, 2), "dos");
  EXPECT_EQ(TOKEN(text, 4), "");
  // Positions are one-based: "dos" starts at the eighth character.
  EXPECT_EQ(ATTOKEN(text, 2), 8);
  EXPECT_EQ(ATTOKEN(text, 9), 3);
  EXPECT_EQ(NUMTOKEN("a,b;;c", ",;"), 3);
  EXPECT_EQ(NUMTOKEN(""), 0);
  // 0x8A is a letter in the Windows code page, so it does not split the word.
  EXPECT_EQ(NUMTOKEN("\x8Akoda"), 1);  // a letter of the Windows page, not a break
  // Overlapping matches count: "aa" occurs at positions 1, 2 and 3 of "aaaa".
  EXPECT_EQ(NUMAT("aa", "aaaa"), 3);
  EXPECT_EQ(NUMAT("", "abc"), 0);
}

TEST_F(Text, UnitConversions) {
  EXPECT_DOUBLE_EQ(PDFM2X(25.4), 72);
  // 25.4 mm is 72 points from the top of a 792-point page.
  EXPECT_DOUBLE_EQ(PDFM2Y(report, 25.4), 720);
  EXPECT_DOUBLE_EQ(PDFX2M(72), 25.4);
  EXPECT_DOUBLE_EQ(PDFR2D(report, 6), 720);
  EXPECT_NEAR(PDFR2M(report, 3), 12.7, 1e-12);
  // 15 mm is 3.54 rows; the result rounds down to 3.
  EXPECT_EQ(PDFM2R(report, 15), 3);
  EXPECT_DOUBLE_EQ(column_to_points(report, 0), PDFM2X(10));
  // Columns span the page between a 10 mm left edge and a right edge 10 mm plus 9 points in from
  // 612.
  EXPECT_NEAR(column_to_points(report, 200), 612 - PDFM2X(10) - 9, 1e-9);
  EXPECT_NEAR(column_to_mm(report, 100), PDFX2M(612) / 2, 1e-9);
}

}  // namespace
