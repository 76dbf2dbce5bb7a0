/*
 * Tests the PDF writer through an AREPORT: open, PDFNEWPAGE, drawing calls, and close_and_check,
 * which closes the report and returns the written file. Object numbers follow the order of
 * writing. For a one-page document, 1 is the page tree, 2 the page, 3 its resources, 4 its content
 * stream, 5 the stream length and 6 the first font, then 7 the info, 8 the catalog and 9 the
 * outlines. Several tests also check the report's fields, such as page size, rows and object
 * counters, as settings change.
 */
#include <gtest/gtest.h>

#include "pdf_support.h"

using namespace pdf;
using pdf_test::object_text;
using pdf_test::read_file;

namespace {

class Document : public pdf_test::PdfTest {};

TEST_F(Document, OnePageWithOneTextNumbersItsObjectsAsWritten) {
  AREPORT report;
  open(report);
  PDFNEWPAGE(report);
  PDFATSAY(report, "Hola", 1, 1);
  std::string pdf = close_and_check(report);

  EXPECT_TRUE(pdf.starts_with("%PDF-1.3\r\n"));
  EXPECT_NE(object_text(pdf, 1).find("/Type /Pages /Count 1\r\n/Kids [ 2 0 R ]"), std::string::npos);
  EXPECT_EQ(object_text(pdf, 2),
            "2 0 obj\r\n<<\r\n/Type /Page /Parent 1 0 R\r\n/Resources 3 0 R\r\n"
            "/MediaBox [ 0 0 612.00 792.00 ]\r\n/Contents 4 0 R\r\n>>\r\n");
  EXPECT_NE(object_text(pdf, 3).find("/Font\r\n<<\r\n/Fo1 6 0 R\r\n>>"), std::string::npos);
  EXPECT_NE(object_text(pdf, 4).find("<< /Length 5 0 R >>"), std::string::npos);
  // The length object holds the byte count of object 4's stream, so it can only be written once
  // the stream is complete.
  EXPECT_EQ(object_text(pdf, 5),
            "5 0 obj\r\n" + std::to_string(pdf_test::stream_of(pdf, 4).size()) + "\r\n");
  EXPECT_NE(object_text(pdf, 6).find("/BaseFont /Times-Roman"), std::string::npos);
  EXPECT_NE(object_text(pdf, 7).find("/CreationDate (D:20240307143520)"), std::string::npos);
  EXPECT_NE(object_text(pdf, 8).find("<< /Type /Catalog /Pages 1 0 R /Outlines 9 0 R >>"),
            std::string::npos);
  EXPECT_EQ(object_text(pdf, 9), "9 0 obj\r\n<< /Type /Outlines /Count 0 >>\r\n");
  // Ten entries: the free object 0 plus objects 1 to 9.
  EXPECT_NE(pdf.find("xref\r\n0 10\r\n0000000000 65535 f\r\n"), std::string::npos);
  EXPECT_NE(pdf.find("trailer << /Size 10 /Root 8 0 R /Info 7 0 R >>\r\nstartxref\r\n"),
            std::string::npos);
  EXPECT_TRUE(pdf.ends_with("%%EOF\r\n"));
  EXPECT_NE(text_of().find("Hola"), std::string::npos);
}

TEST_F(Document, LaterPagesWriteOnlyTheFontsTheyUseFirst) {
  AREPORT report;
  open(report);
  PDFNEWPAGE(report);
  PDFATSAY(report, "Uno", 1, 1);
  PDFNEWPAGE(report);  // page 2: objects 7-10, no new font
  PDFATSAY(report, "Dos", 1, 1);
  PDFNEWPAGE(report);  // page 3: objects 11-14, Helvetica becomes object 15
  PDFSETFONT(report, "Helvetica", 1, 12);
  PDFATSAY(report, "Tres", 1, 1);
  std::string pdf = close_and_check(report);

  EXPECT_NE(object_text(pdf, 1).find("/Count 3\r\n/Kids [ 2 0 R 7 0 R 11 0 R ]"), std::string::npos);
  EXPECT_NE(object_text(pdf, 8).find("/Fo1 6 0 R"), std::string::npos);
  // Times-Roman appears once in the whole file, so page 2 reuses object 6 instead of writing the
  // font again.
  EXPECT_EQ(pdf.find("/BaseFont /Times-Roman"), pdf.rfind("/BaseFont /Times-Roman"));
  // Page 3's resources list both fonts: the earlier one as object 6 and Helvetica as 15.
  EXPECT_NE(object_text(pdf, 12).find("/Fo1 6 0 R\r\n/Fo2 15 0 R\r\n"), std::string::npos);
  // Helvetica selected with 1 as the second argument is written as Helvetica-Bold.
  EXPECT_NE(object_text(pdf, 15).find("/Name /Fo2\r\n/BaseFont /Helvetica-Bold"), std::string::npos);
  // Written right after the page's four objects.
  EXPECT_LT(pdf.find("\r\n14 0 obj"), pdf.find("\r\n15 0 obj"));
  EXPECT_LT(pdf.find("\r\n15 0 obj"), pdf.find("\r\n16 0 obj"));
  // After object 15 come info 16, catalog 17 and outlines 18, so the table holds 19 entries.
  EXPECT_NE(pdf.find("trailer << /Size 19 /Root 17 0 R /Info 16 0 R >>"), std::string::npos);
  std::string text = text_of();
  EXPECT_NE(text.find("Uno"), std::string::npos);
  EXPECT_NE(text.find("Tres"), std::string::npos);
}

TEST_F(Document, APageWithNothingDrawnIsReplacedAndNotCounted) {
  AREPORT report;
  open(report);
  PDFNEWPAGE(report);
  // The first page has nothing drawn when the second begins, so the second takes its objects and
  // the tree lists one page.
  PDFNEWPAGE(report);
  PDFATSAY(report, "Contenido", 1, 1);
  std::string pdf = close_and_check(report);
  EXPECT_NE(object_text(pdf, 1).find("/Count 1\r\n/Kids [ 2 0 R ]"), std::string::npos);
}

TEST_F(Document, SelectingTheSameFontTwiceListsItOnceInThePageResources) {
  AREPORT report;
  open(report);
  PDFNEWPAGE(report);
  PDFSETFONT(report, "Times", 0, 12);
  // The name is matched without regard to case, so both selections map to Fo1.
  PDFSETFONT(report, "times", 0, 14);
  PDFATSAY(report, "Texto", 1, 1);
  EXPECT_EQ(report.page_fonts.size(), 3u);  // every selection is kept
  std::string pdf = close_and_check(report);
  std::string resources = object_text(pdf, 3);
  EXPECT_EQ(resources.find("/Fo1"), resources.rfind("/Fo1"));
}

TEST_F(Document, PageGeometry) {
  AREPORT report;
  open(report);
  PDFNEWPAGE(report, "A4", "L");
  // A4 landscape swaps the portrait width and height.
  EXPECT_DOUBLE_EQ(report.page_width, 841.68);
  EXPECT_DOUBLE_EQ(report.page_height, 595.44);
  PDFATSAY(report, "Apaisado", 1, 1);
  std::string pdf = close_and_check(report);
  EXPECT_NE(object_text(pdf, 2).find("/MediaBox [ 0 0 841.68 595.44 ]"), std::string::npos);

  struct Case {
    std::string size;
    std::string expected;
  };
  // Unknown names and the empty name give LETTER; "LE", which begins both LETTER and LEGAL, also
  // gives LETTER; "leg" picks LEGAL by prefix, ignoring case.
  for (const Case& c : {Case{"XYZ", "LETTER"}, Case{"LE", "LETTER"}, Case{"", "LETTER"},
                        Case{"leg", "LEGAL"}, Case{"JIS B5", "JIS B5"}}) {
    PDFPAGESIZE(report, c.size);
    EXPECT_EQ(report.page_size, c.expected) << c.size;
  }
  PDFPAGEORIENT(report, "P");
  PDFPAGESIZE(report, "LETTER");
  // A Letter portrait page is 792 points, or 11 inches; at 6 lines per inch that is 66 lines, and
  // the last row is 66 minus 1.
  EXPECT_DOUBLE_EQ(report.last_row, 65);
}

TEST_F(Document, LinesPerInchTakeOnlyTheGridValues) {
  AREPORT report;
  open(report);
  struct Case {
    double asked;
    double taken;
    double last_row;  // on a Letter portrait page
  };
  // The values 5, 6.5 and 0 fall back to 6, while 8 and 48 are kept; the last row is 11 inches
  // times the rate minus 1, so 88 - 1 = 87 and 528 - 1 = 527.
  for (const Case& c : {Case{5, 6, 65}, Case{8, 8, 87}, Case{6.5, 6, 65}, Case{48, 48, 527},
                        Case{0, 6, 65}}) {
    PDFSETLPI(report, c.asked);
    EXPECT_EQ(report.lines_per_inch, c.taken) << c.asked;
    EXPECT_EQ(report.last_row, c.last_row) << c.asked;
  }
  close_and_check(report);
}

TEST_F(Document, PageNumberCountsPagesBegunAndCanBeSet) {
  AREPORT report;
  open(report);
  // With no page begun yet, the number is 0.
  EXPECT_EQ(PDFPAGENUMBER(report), 0);
  PDFNEWPAGE(report);
  EXPECT_EQ(PDFPAGENUMBER(report), 1);
  EXPECT_EQ(PDFPAGENUMBER(report, 7), 7);
  // A negative number is not taken, and the current 7 is returned.
  EXPECT_EQ(PDFPAGENUMBER(report, -2), 7);
  PDFATSAY(report, "P\xE1gina #pagenumber# de #pagenumber#", 1, 1);
  close_and_check(report);
  // Only the first #pagenumber# is replaced; the search starts after the non-ASCII byte so that
  // its extracted form does not matter.
  EXPECT_NE(text_of().find("gina 7 de #pagenumber#"), std::string::npos);
}

TEST_F(Document, ClosingWithoutAPageStillWritesAValidDocument) {
  AREPORT report;
  open(report);
  close_and_check(report);
  EXPECT_FALSE(report.open);
}

TEST_F(Document, MissingOrShortMetricsFileIsAClearErrorAndTouchesNoFile) {
  pdf_test::write_file(path("existing.out"), "old contents");
  // 5375 bytes counts as too short for a metrics file.
  pdf_test::write_file(path("short.dat"), std::string(5375, '\x01'));
  for (const auto& metrics : {path("none.dat"), path("short.dat")}) {
    AREPORT report;
    auto error = PDFOPEN(report, path("existing.out"), 200, false, metrics);
    ASSERT_TRUE(error.has_value());
    // The error names the metrics file, and the report stays closed, so the later calls write
    // nothing and existing.out keeps its contents.
    EXPECT_NE(error->find(metrics.string()), std::string::npos) << *error;
    EXPECT_FALSE(report.open);
    PDFNEWPAGE(report);
    PDFATSAY(report, "nada", 1, 1);
    PDFCLOSE(report);
    EXPECT_EQ(read_file(path("existing.out")), "old contents");
  }
}

TEST_F(Document, AFileThatCannotBeCreatedWritesNothing) {
  AREPORT report;
  auto missing_folder = path("no-such-folder") / "x.pdf";
  auto error = PDFOPEN(report, missing_folder, 200, false, pdf_test::kFontsDat);
  ASSERT_TRUE(error.has_value());
  EXPECT_FALSE(report.open);
  PDFNEWPAGE(report);
  PDFTEXT(report, "sin archivo", 1, 1, 50);
  PDFCLOSE(report);
  // Calls after a failed open do nothing, and neither the folder nor the file is created.
  EXPECT_FALSE(std::filesystem::exists(missing_folder));
}

TEST_F(Document, ReopeningStartsFromTheValuesAtOpen) {
  AREPORT report;
  open(report, "first.pdf");
  PDFNEWPAGE(report, "LEGAL", "L", 8, "Courier", 1, 12);
  PDFATSAY(report, "x", 1, 1);
  close_and_check(report, "first.pdf");
  // Besides the 132 columns passed here, every checked field returns to what a fresh open gives,
  // not to what the first document set.
  open(report, "second.pdf", 132);
  EXPECT_EQ(report.page_size, "LETTER");
  EXPECT_EQ(report.font, 1);
  EXPECT_EQ(report.font_size, 10);
  EXPECT_EQ(report.columns, 132);
  EXPECT_EQ(report.last_object, 1);
  EXPECT_EQ(report.next_object, 5);
  // No font written for the first document is carried into the second.
  EXPECT_TRUE(report.document_fonts.empty());
  PDFNEWPAGE(report);
  EXPECT_EQ(report.font, 1);
  PDFATSAY(report, "y", 1, 1);
  close_and_check(report, "second.pdf");
}

}  // namespace
