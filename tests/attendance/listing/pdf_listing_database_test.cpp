// The PDF listing over the server's evaluation agrees with the text listing: the same days
// judged the same way, the same sums.
#include <gtest/gtest.h>

#include <cctype>
#include <map>
#include <string>
#include <vector>

#include "attendance/listing/attendance_report.h"
#include "attendance/period/read_ahead_day_evaluator.h"
#include "pdf_listing_fixture.h"
#include "platform/os/files.h"
#include "platform/printing/printer.h"
#include "platform/text/trim.h"
#include "report_lines.h"

namespace listingtest {
namespace {

using platform::Date;
// Each day's totals line or punch error, by its date as listed.
using DayValues = std::map<std::string, std::string>;

const Date kMon = Date::ymd(2019, 7, 1);

bool is_date(const std::string& text) {
  return text.size() == 10 && std::isdigit(static_cast<unsigned char>(text[0])) && text[2] == '/' && text[5] == '/';
}

// The text listing's days, up to the footer: the date at column 4, totals at column 30, a punch
// error after the punches.
DayValues text_days(const std::vector<std::string>& lines) {
  DayValues days;
  std::string date;
  for (const std::string& line : lines) {
    if (line == rule(26, 36)) break;
    if (line.starts_with("Horario")) continue;
    if (line.size() >= 14 && is_date(line.substr(4, 10))) date = line.substr(4, 10);
    if (const auto error = line.find("Error en marcaje"); error != std::string::npos) days[date] = line.substr(error);
    else if (line.size() > 30 && std::isdigit(static_cast<unsigned char>(line[30]))) days[date] = line.substr(30);
  }
  return days;
}

// The PDF listing's days: the date at column 4, totals at column 88, a punch error at column 89.
DayValues pdf_days(const std::vector<platformtest::GridText>& page) {
  DayValues days;
  std::string date;
  for (const auto& text : page) {
    if (text.column == 4 && is_date(text.text)) date = text.text;
    if (text.column == 88 || text.column == 89) days[date] = text.text;
  }
  return days;
}

class PdfListingAgreement : public PdfListingTest {
 protected:
  static void SetUpTestSuite() {
    PdfListingTest::SetUpTestSuite();
    if (!ready()) return;
    run(listing_days());
    // Friday: eight punches, some by hand.
    run(R"sql(insert into marcas_reloj (rut, fecha, hora, tipo, l_original) values
      ('78000042', '2019-07-05', '07:58', 'E', 1), ('78000042', '2019-07-05', '10:00', 'S', 0),
      ('78000042', '2019-07-05', '10:15', 'E', 0), ('78000042', '2019-07-05', '13:01', 'S', 1),
      ('78000042', '2019-07-05', '14:02', 'E', 1), ('78000042', '2019-07-05', '16:00', 'S', 0),
      ('78000042', '2019-07-05', '16:10', 'E', 0), ('78000042', '2019-07-05', '18:04', 'S', 1))sql");
  }

  std::vector<std::string> text_listing() {
    const auto evaluator = attendance::make_listing_day_evaluator(server(), {});
    const std::string file = (folder_ / "texto.txt").string();
    platform::Printer printer;
    EXPECT_TRUE(printer.open_file(file));
    EXPECT_TRUE(attendance::write_attendance_report(printer, {"12345678", 42, "", kMon, kMon + 4, "jefe"}, *evaluator,
                                                    server(), {}));
    EXPECT_TRUE(printer.close());
    return pages_of(platform::read_file(file).value_or("")).at(0);
  }
};

TEST_F(PdfListingAgreement, BothListingsJudgeEveryDayAlikeAndSumTheSame) {
  const std::vector<std::string> text = text_listing();

  const auto evaluator = attendance::make_listing_day_evaluator(server(), pending_.report());
  period("01072019", "05072019");
  list(*evaluator, "12345678");
  const auto listing = pages();
  ASSERT_EQ(listing.size(), 1u);

  const DayValues expected = {{"01/07/2019", kMondayTotals},
                              {"04/07/2019", "Error en marcaje (3 marcas)"},
                              {"05/07/2019", "Error en marcaje (8 marcas)"}};
  EXPECT_EQ(text_days(text), expected);
  EXPECT_EQ(pdf_days(listing[0]), expected);

  // The sums: the text's under its rule, the PDF's under its own.
  const std::vector<std::string> lines = platformtest::grid_lines(listing[0]);
  const auto pdf_rule = std::find(lines.begin(), lines.end(), line({{87, std::string(36, '_')}}));
  const auto text_rule = std::find(text.begin(), text.end(), rule(26, 36));
  ASSERT_NE(pdf_rule, lines.end());
  ASSERT_NE(text_rule, text.end());
  EXPECT_EQ(platform::trim(*(pdf_rule + 1)), "10:17    08:57    00:07    01:20");
  EXPECT_EQ(platform::trim(*(text_rule + 1)), platform::trim(*(pdf_rule + 1)));
  // Friday's eight punches: seven on the day's row, the eighth below the first.
  const auto friday = std::find_if(lines.begin(), lines.end(), [](const std::string& l) { return l.starts_with("Vie"); });
  ASSERT_NE(friday, lines.end());
  EXPECT_EQ(*friday, line({{0, "Vie"}, {4, "05/07/2019"}, {17, "E"}, {19, "07:58"}, {27, "S"}, {29, "10:00"}, {37, "E"},
                           {39, "10:15"}, {47, "S"}, {49, "13:01"}, {57, "E"}, {59, "14:02"}, {67, "S"}, {69, "16:00"},
                           {77, "E"}, {79, "16:10"}}));
  EXPECT_EQ(*(friday + 1), line({{17, "S"}, {19, "18:04"}, {89, "Error en marcaje (8 marcas)"}}));
}

}  // namespace
}  // namespace listingtest
