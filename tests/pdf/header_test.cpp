/*
 * Tests header templates: between PDFEDITONHEADER and PDFEDITOFFHEADER, drawing calls are recorded
 * as named HeaderItems in report.headers instead of being drawn. Each enabled item is then drawn
 * on every new page and moves the page margins. Items can be deleted, disabled, enabled, saved
 * with PDFSAVEHEADER, loaded with PDFOPENHEADER or built as a sample with PDFCREATEHEADER. The
 * byte format used for saving is exercised through encode_template and decode_template. The
 * fixture opens a report before each test and closes it after.
 */
#include <gtest/gtest.h>

#include "pdf/template_file.h"
#include "pdf_support.h"

using namespace pdf;

namespace {

class Header : public pdf_test::PdfTest {
 protected:
  void SetUp() override {
    PdfTest::SetUp();
    open(report);
  }
  std::vector<std::string> names() const {
    std::vector<std::string> result;
    for (const auto& item : report.headers) result.push_back(item.name);
    return result;
  }
  void TearDown() override {
    PDFCLOSE(report);
    PdfTest::TearDown();
  }

  AREPORT report;
};

TEST_F(Header, UnnamedItemsAreNumberedByKind) {
  PDFEDITONHEADER(report);
  // An unnamed item is named after its call plus a number per kind of call, counting from 1.
  EXPECT_EQ(PDFATSAY(report, "uno", 1, 1), "PDFATSAY1");
  EXPECT_EQ(PDFATSAY(report, "dos", 2, 1), "PDFATSAY2");
  EXPECT_EQ(PDFBOX(report, 1, 1, 2, 2), "PDFBOX1");
  // A given name is stored in upper case.
  EXPECT_EQ(PDFSETFONT(report, "Helvetica", 1, 12, "fuente"), "FUENTE");
  PDFEDITOFFHEADER(report);
  EXPECT_TRUE(report.content.empty());  // nothing was drawn while recording

  // Names match without regard to case; the result is the count of items left, here 3, or -1 when
  // no item has the name.
  EXPECT_EQ(PDFDELETEHEADER(report, "pdfatsay1"), 3);
  EXPECT_EQ(PDFDELETEHEADER(report, "nada"), -1);
  PDFEDITONHEADER(report);
  EXPECT_EQ(PDFCENTER(report, "tres"), "PDFCENTER1");
  // After the delete, the highest PDFATSAY number in use is 2, so the next is 3 and the freed 1 is
  // not reused.
  EXPECT_EQ(PDFATSAY(report, "cuatro"), "PDFATSAY3");  // one past the highest in use
  // The deleted item drops out, and new items are appended in recording order.
  EXPECT_EQ(names(), (std::vector<std::string>{"PDFATSAY2", "PDFBOX1", "FUENTE", "PDFCENTER1",
                                               "PDFATSAY3"}));
}

TEST_F(Header, RecordingUnderAnExistingNameReplacesItsArguments) {
  PDFEDITONHEADER(report);
  PDFATSAY(report, "Antes", 2, 1, "R", false, "Titulo");
  PDFBOX(report, 1, 1, 2, 2);
  PDFDISABLEHEADER(report, "TITULO");
  // "titulo" matches TITULO regardless of case, so the first item's arguments are replaced in
  // place, keeping its position and disabled state instead of adding a third item.
  PDFATSAY(report, "Despues", 4, 5, "M", true, "titulo");
  ASSERT_EQ(report.headers.size(), 2u);
  const HeaderItem& item = report.headers[0];
  EXPECT_EQ(item.name, "TITULO");
  EXPECT_FALSE(item.enabled);
  EXPECT_EQ(item.arguments, (Values{"Despues", 4.0, 5.0, "M", true}));
  PDFENABLEHEADER(report, "Titulo");
  EXPECT_TRUE(report.headers[0].enabled);
}

TEST_F(Header, EnabledItemsAreDrawnOnEveryPageAndKeepBodyTextClear) {
  PDFEDITONHEADER(report);
  PDFSETFONT(report, "Helvetica", 1, 14);
  PDFCENTER(report, "Informe mensual", 3);
  // The page tag in this item is replaced on each page, which gives Hoja 1 and Hoja 2 below.
  PDFRJUST(report, "Hoja #pagenumber#", 2, std::nullopt, "R", true, "hoja");
  PDFATSAY(report, "Borrador", 60, 1, "R", true, "borrador");
  PDFEDITOFFHEADER(report);
  // Disabled before any page is begun, so Borrador is recorded but never drawn.
  PDFDISABLEHEADER(report, "borrador");

  PDFNEWPAGE(report);
  EXPECT_EQ(report.top_margin, 3);  // the centred title at row 3 in the upper half
  EXPECT_EQ(report.font, 1);        // the body keeps its own font
  PDFATSAY(report, "cuerpo uno", 1, 1);
  PDFNEWPAGE(report);
  PDFATSAY(report, "cuerpo dos", 1, 1);
  std::string pdf = close_and_check(report);
  std::string text = text_of();
  // One title on each of the two pages.
  EXPECT_EQ(NUMAT("Informe mensual", text), 2);
  EXPECT_NE(text.find("Hoja 1"), std::string::npos);
  EXPECT_NE(text.find("Hoja 2"), std::string::npos);
  EXPECT_EQ(text.find("Borrador"), std::string::npos);
  // The header's own font is written to the file even though body text keeps font 1.
  EXPECT_NE(pdf.find("/BaseFont /Helvetica-Bold"), std::string::npos);
}

TEST_F(Header, MarginsFollowTheEnabledItems) {
  PDFEDITONHEADER(report);
  PDFBOX(report, 5, 5, 40, 200, 1);       // upper band: top margin to its bottom
  PDFBOX(report, 250, 5, 270, 200, 0.5);  // lower band: last row to its top
  PDFATSAY(report, "pie", 62, 1);          // text below half: last row to its row
  PDFSETFONT(report, "Courier");           // fonts do not move margins
  PDFEDITOFFHEADER(report);
  PDFMARGINS(report);
  // The upper box ends at 40 millimetres, which at 6 lines per inch is 40 / 25.4 × 6 ≈ 9.45 rows.
  EXPECT_NEAR(report.top_margin, 40 * 6 / 25.4, 1e-9);
  // The lower box's top at 250 millimetres is about 59.06 rows, above the text at row 62, and that
  // value is what last_row gets.
  EXPECT_NEAR(report.last_row, 250 * 6 / 25.4, 1e-9);
  EXPECT_FALSE(report.margins_stale);

  PDFDISABLEHEADER(report, "PDFBOX2");
  // Disabling an item only marks the margins stale; the next PDFMARGINS recomputes them.
  EXPECT_TRUE(report.margins_stale);
  PDFMARGINS(report, 2, 15, 60);
  // The given last row 60 and side margin 15 are used, while the top margin keeps the box's 9.45
  // rows rather than the 2 passed.
  EXPECT_EQ(report.last_row, 60);
  EXPECT_EQ(report.side_margin, 15);
  EXPECT_NEAR(report.top_margin, 40 * 6 / 25.4, 1e-9);

  PDFCLOSEHEADER(report);
  EXPECT_TRUE(report.headers.empty());
  // Closing the header removes every item and leaves nothing stale.
  EXPECT_FALSE(report.margins_stale);
}

TEST_F(Header, SavedTemplatesLoadWithTheSameItems) {
  PDFEDITONHEADER(report);
  PDFATSAY(report, "Caf\xE9 (norte)", 2.475, 1, "R", true);
  PDFBOX(report, 11.5, 9.5, 22, 205.5, 0.5, 5, "M", colour_prefix(10, 20, 30));
  PDFIMAGE(report, "logo.jpg", std::nullopt, 3);
  PDFEDITOFFHEADER(report);
  PDFDISABLEHEADER(report, "PDFBOX1");
  // An item added directly, with a date, an empty value and a negative number, checks that these
  // kinds of argument also survive saving.
  report.headers.push_back({true, "PDFATSAY", "EXTRA", {TemplateDate{"20240307"}, Value(), -0.125}});
  const auto saved = report.headers;
  PDFSAVEHEADER(report, path("plantilla.hdr"));

  AREPORT other;
  open(other, "other.pdf");
  PDFOPENHEADER(other, path("plantilla.hdr"));
  EXPECT_EQ(other.headers, saved);
  // Loading marks the margins stale, as recording does.
  EXPECT_TRUE(other.margins_stale);
  // An empty path clears the items.
  PDFOPENHEADER(other, "");
  EXPECT_TRUE(other.headers.empty());
  close_and_check(other, "other.pdf");
}

TEST_F(Header, HostileTemplateFilesGiveWhatCanBeReadWhole) {
  const std::vector<HeaderItem> items = {
      {true, "PDFATSAY", "UNO", {"uno", 1.0, 1.0, "R", false}},
      {false, "PDFBOX", "DOS", {1.0, 2.0, 3.0, 4.0}},
  };
  const std::string good = encode_template(items);
  auto decode = [](const std::string& bytes) {
    return decode_template({reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size()});
  };
  EXPECT_EQ(decode(good), items);
  // Empty input decodes to no items, and so does the short malformed buffer below.
  EXPECT_TRUE(decode("").empty());
  EXPECT_TRUE(decode(std::string("C\x03\x00" "abc", 6)).empty());
  // Cut anywhere: only the items read whole come back.
  for (std::size_t cut = 0; cut < good.size(); ++cut) {
    auto read = decode(good.substr(0, cut));
    ASSERT_LE(read.size(), 1u) << cut;
    if (read.empty()) continue;
    EXPECT_EQ(read[0], items[0]);
  }
  // Endless nesting, a huge count with no data, and unknown kinds or a duplicate name.
  EXPECT_TRUE(decode(std::string("A\x01\x00", 3) + std::string(3000, 'A')).empty());
  EXPECT_TRUE(decode(std::string("A\xFF\xFF", 3)).empty());
  std::vector<HeaderItem> odd = {items[0], {true, "FORMAT", "C:", {}}, items[0]};
  // The item of unknown kind and the repeated name are dropped, which leaves one UNO item.
  EXPECT_EQ(decode(encode_template(odd)), std::vector<HeaderItem>{items[0]});

  // Arguments of the wrong kind draw with the defaults instead.
  pdf_test::write_file(path("raro.hdr"),
                       encode_template({{true, "PDFBOX", "X", {"a", true, Value(), "b"}},
                                        {true, "PDFSETFONT", "F", {3.0, 1e300, "grande"}},
                                        {true, "PDFATSAY", "T", {7.0, "fila", 1.0}},
                                        {true, "PDFATSAY", "LEJOS", {"lejos", 500.0, 1.0}}}));
  PDFOPENHEADER(report, path("raro.hdr"));
  // All four items with arguments of the wrong kind still load.
  EXPECT_EQ(report.headers.size(), 4u);
  PDFNEWPAGE(report);  // the row far past the page end does not begin page after page
  // The item at row 500 lies past the page end, yet the page number stays 1, so no further pages
  // were begun.
  EXPECT_EQ(report.page_number, 1);
  PDFATSAY(report, "cuerpo", 1, 1);
  close_and_check(report);
  pdf_test::write_file(path("roto.hdr"), "XYZ");
  PDFOPENHEADER(report, path("roto.hdr"));
  // A file that cannot be decoded clears the items, and so does a missing file below.
  EXPECT_TRUE(report.headers.empty());
  PDFOPENHEADER(report, path("falta.hdr"));
  EXPECT_TRUE(report.headers.empty());
}

TEST_F(Header, SampleTitleBlock) {
  PDFCREATEHEADER(report, path("muestra.hdr"));
  EXPECT_EQ(names(), (std::vector<std::string>{"PDFBOX1", "PDFBOX2", "PDFBOX3", "PDFBOX4", "PDFBOX5",
                                               "PDFSETFONT1", "PDFATSAY1", "PDFSETFONT2",
                                               "PDFCENTER1", "PDFSETFONT3", "PDFCENTER2",
                                               "PDFSETFONT4", "PDFATSAY2", "PDFATSAY3",
                                               "PDFATSAY4", "PDFRJUST1"}));
  // Letter portrait at 6 lines per inch: layout 2.
  EXPECT_EQ(report.headers[6].arguments, (Values{"Test Line 1", 2.475, 1.0, "R", true}));
  // The date item's first argument holds the date followed by the time in twelve-hour form.
  EXPECT_EQ(text_at(report.headers[14].arguments, 0), "07/03/2024  2:35pm");
  EXPECT_EQ(report.headers[15].arguments, (Values{"Page: #pagenumber#", 64.0, 200.0, "R", true}));
  // Creating the sample leaves header recording off.
  EXPECT_FALSE(report.header_editing);

  AREPORT document;
  open(document, "muestra.pdf");
  PDFOPENHEADER(document, path("muestra.hdr"));
  PDFNEWPAGE(document);
  PDFTEXT(document, "Cuerpo del informe", 1, 10, 100, 0, 1);
  PDFNEWPAGE(document);
  close_and_check(document, "muestra.pdf");
  std::string text = text_of("muestra.pdf");
  // The sample is drawn on both pages of the new document, and its page tag becomes Page: 2 on the
  // second.
  EXPECT_EQ(NUMAT("Test Line 2", text), 2);
  EXPECT_NE(text.find("Page: 2"), std::string::npos);
  EXPECT_NE(text.find("Cuerpo del informe"), std::string::npos);

  PDFCLOSEHEADER(report);
  PDFCREATEHEADER(report, path("legal.hdr"), "LEGAL", "L", 8);
  // Legal landscape at 8 lines per inch gives the sample other positions than Letter portrait.
  EXPECT_EQ(report.headers[0].arguments, (Values{5.0, 5.0, 210.0, 274 + 76.2, 1.0, 0.0, "M", ""}));
  EXPECT_EQ(number_at(report.headers[15].arguments, 1), 65.2);
}

TEST(TimeAsAmPm, TwelveHourClock) {
  struct Case {
    std::string time;
    std::string expected;
  };
  // Hours after 12 become 1 to 11 padded with a blank, 12 is pm, 00 stays 00am and morning hours
  // keep their leading zero; an hour of 24, a time without seconds and the empty string each give
  // an empty result.
  for (const Case& c : {Case{"14:35:20", " 2:35pm"}, Case{"09:15:00", "09:15am"},
                        Case{"12:05:00", "12:05pm"}, Case{"00:30:00", "00:30am"},
                        Case{"23:59:59", "11:59pm"}, Case{"24:00:00", ""}, Case{"9:15", ""},
                        Case{"", ""}}) {
    EXPECT_EQ(TIMEASAMPM(c.time), c.expected) << c.time;
  }
}

}  // namespace
