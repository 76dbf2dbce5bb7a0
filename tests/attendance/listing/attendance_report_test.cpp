/*
 * Tests the daily attendance listing by writing it through a printer into a temporary file,
 * reading the bytes back and splitting them into pages compared line by line with column-built
 * expectations. A fake day evaluator supplies each employee's days, leaves and sums, and logs
 * every question it is asked, so tests can prove which lookups a failure skips. Errors reach the
 * tests through the callback passed to write_attendance_report, and a fixed clock keeps the
 * heading's date at 27/07/2019. The group employee query and the screen and plain conversions of
 * report text are tested alongside.
 */
#include "attendance/listing/attendance_report.h"
#include "platform/printing/report_text.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "attendance/listing/listing_employees.h"
#include "db/test_database.h"
#include "fake_day_evaluator.h"
#include "listing_rows.h"
#include "platform/base/clock.h"
#include "platform/os/files.h"
#include "report_lines.h"

namespace {

using namespace listingtest;
using namespace platform::literals;
using attendance::ListingRequest;
using Lines = std::vector<std::string>;

// A Monday; the tests name the rest of the week as offsets from it, so kMon + 6 is Sunday
// 07/07/2019.
const Date kMon = Date::ymd(2019, 7, 1);
// Differs from kDayShift, so a day on it after day-shift days prints a new "Horario ==> " line, as
// Friday does in the individual listing.
const std::string kNightShift = "<NOCH> Entrada:22:00  Salida:06:00";
// Sees sections 1 and 2 (listing_rows.h).
const std::string kUser = "jefe";

// Seven lines begin every page, which is why tests slice a page's days from begin() + 7; the title
// follows the printer setup sequence that the plain-text conversions drop.
Lines heading(const std::string& employee, const std::string& company, const std::string& period) {
  return {line({{0, kSetup + "LISTADO DIARIO DE ASISTENCIA"}, {79, "Fecha: 27/07/2019"}}),
          rule(0, 96),
          "Empleado: " + employee,
          line({{0, "Empresa : " + company}, {64, "Periodo: " + period}}),
          rule(0, 96),
          "Día  Fecha       Marcaje  Presencia  Trabajo  Atrasos  H.Extra  Observaciones...................",
          rule(0, 96)};
}

// The footer of a period without evaluated days.
Lines empty_footer(const std::string& name) {
  // Sums sit at columns 30, 39, 48 and 57 for presence, work, lateness and overtime; the
  // six-character 114:17 starts at 29, so every sum ends in the same column.
  return footer(line({{30, "00:00"}, {39, "00:00"}, {48, "00:00"}, {57, "00:00"}}), name);
}

// Four punches on the day shift with their totals on the last one.
std::vector<DayPunch> day_punches(Date day, std::vector<std::string> times) {
  // times must hold at least four entries: indexes 0 to 3 are read unchecked, typed E, S, E, S.
  return {punch(day, times[0], 'E'), punch(day, times[1], 'S'), punch(day, times[2], 'E'), punch(day, times[3], 'S')};
}

// Each test writes to a file named by the process id, so separate test processes never share it.
class AttendanceReportTest : public dbtest::DatabaseTest {
 protected:
  // The listing rows go in once per suite, and only when ready() reports a usable database.
  static void SetUpTestSuite() {
    DatabaseTest::SetUpTestSuite();
    if (ready()) run(kListingRows);
  }
  void SetUp() override {
    DatabaseTest::SetUp();
    // After a fatal failure in the base setup no file name is set and gtest skips the test body.
    if (HasFatalFailure()) return;
    file_ = (std::filesystem::temp_directory_path() / ("listing-report-" + std::to_string(::getpid()) + ".txt")).string();
  }
  void TearDown() override {
    // The error_code overload keeps a file that was never written from throwing out of TearDown.
    std::error_code ignored;
    std::filesystem::remove(file_, ignored);
  }

  // Writes the report into a file and gives its bytes back.
  std::string write(const ListingRequest& request, bool expect_complete = true) {
    // Opens the printer on file_, writes the report, closes, then reads the bytes back; on a
    // failed read the failure is recorded and "" is returned.
    platform::Printer printer;
    EXPECT_TRUE(printer.open_file(file_));
    const bool complete =
        attendance::write_attendance_report(printer, request, evaluator_, server(), [this](const std::string& error) {
          errors_.push_back(error);
        });
    // Passed false by tests whose report is expected to stop early.
    EXPECT_EQ(complete, expect_complete);
    EXPECT_TRUE(printer.close());
    auto bytes = platform::read_file(file_);
    EXPECT_TRUE(bytes) << bytes.error();
    return bytes.value_or("");
  }
  // The evaluator logs questions as text such as "day 22222222 03/07/2019"; this checks whether
  // one was asked.
  bool asked(const std::string& question) const {
    return std::find(evaluator_.asked.begin(), evaluator_.asked.end(), question) != evaluator_.asked.end();
  }

  // 12.5 * 3600 is 45000 seconds, 12:30:00, on the date the heading prints.
  platform::FixedClock clock_{Date::ymd(2019, 7, 27), 12.5 * 3600};
  // Declared after clock_, so it is built after the clock it refers to and destroyed before it.
  platform::ClockOverride clock_override_{clock_};
  FakeDayEvaluator evaluator_;
  std::vector<std::string> errors_;
  std::string file_;
};

TEST_F(AttendanceReportTest, IndividualListingPrintsEveryKindOfDayInItsColumns) {
  // Friday's night shift has punches dated Saturday; they print under Friday's evaluation, before
  // Saturday's own row.
  const Date tue = kMon + 1, wed = kMon + 2, thu = kMon + 3, fri = kMon + 4, sat = kMon + 5, sun = kMon + 6;
  const std::string rut = "12345678";
  // Monday as listing_days() stores it, so that it prints as listed_monday().
  evaluator_.day(rut, kMon,
                 evaluated(schedule(kDayShift),
                           {punch(kMon, "08:07", 'E'), punch(kMon, "13:02", 'S'), punch(kMon, "13:58", 'E', false),
                            punch(kMon, "19:20", 'S')},
                           {kMondayTotals, "10:17", "08:57", "00:07", "01:20"}));
  // A presence no day has, to carry the period's sum past 99:59.
  evaluator_.day(rut, tue,
                 evaluated(schedule(kDayShift), day_punches(tue, {"07:55", "13:00", "14:00", "18:05"}),
                           {"95:00    08:00                  ", "95:00", "08:00", "00:00", "00:00"}));
  // Text from the database is Windows-1252, printed in the console's page.
  evaluator_.leave_on(rut, tue, {false, std::string("Licencia médica por control de salud"_ansi)});
  // Wednesday's leave text carries trailing spaces that the expected row at column 26 lacks, so
  // printing trims them.
  evaluator_.day(rut, wed, text_day("Feriado"));
  evaluator_.leave_on(rut, wed, {false, "Vacaciones                              "});
  // A day without punches prints the marker at column 17 and its leave on the same row at 47.
  evaluator_.day(rut, thu, outcome_only(schedule(kDayShift), DayOutcome::kNoPunches));
  evaluator_.leave_on(rut, thu, {false, "Permiso sin goce"});
  // Three punches on a shift give a punch error, its count printed on the last punch row at column
  // 26.
  evaluator_.day(rut, fri,
                 punch_error(schedule(kNightShift),
                             {punch(fri, "21:58", 'E'), punch(sat, "02:00", 'S'), punch(sat, "02:31", 'E')}));
  evaluator_.day(rut, sat, text_day("No laborable"));
  // Sunday has totals but no punches; it prints "Automat." with the totals at column 30.
  evaluator_.day(rut, sun,
                 evaluated(schedule(kDayShift, true), {},
                           {"09:00    08:00                  ", "09:00", "08:00", "00:00", "00:00"}));

  // One RUT lists a single employee; the group tests pass an empty one.
  const auto pages = pages_of(write({rut, 42, "", kMon, sun, kUser}));

  // Period totals: presence 10:17 + 95:00 + 09:00 = 114:17 and work 08:57 + 08:00 + 08:00 = 24:57;
  // lateness and overtime come from Monday alone. Tuesday's leave, on a day with punches, prints
  // on its own row at column 2, cut to 32 characters.
  const Lines expected = joined(
      {heading("12345678 MUÑOZ PÉREZ, JUAN", "Compañía Brelvo Ltda.", "01/07/2019 - 07/07/2019"),
       listed_monday(),
       {"",
        line({{0, "Mar"}, {4, "02/07/2019"}, {17, "E"}, {19, "07:55"}}),
        line({{0, "Mar"}, {4, "02/07/2019"}, {17, "S"}, {19, "13:00"}}),
        line({{0, "Mar"}, {4, "02/07/2019"}, {17, "E"}, {19, "14:00"}}),
        line({{0, "Mar"}, {4, "02/07/2019"}, {17, "S"}, {19, "18:05"}, {30, "95:00    08:00                  "}}),
        line({{2, "Licencia médica por control de s"}}),
        line({{0, "Mié"}, {4, "03/07/2019"}, {17, "Feriado"}, {26, "Vacaciones"}}),
        line({{0, "Jue"}, {4, "04/07/2019"}, {17, "-> No se encuentran marcas -"}, {47, "Permiso sin goce"}}),
        "",
        "Horario ==> " + kNightShift,
        line({{0, "Vie"}, {4, "05/07/2019"}, {17, "E"}, {19, "21:58"}}),
        line({{0, "Sáb"}, {4, "06/07/2019"}, {17, "S"}, {19, "02:00"}}),
        line({{0, "Sáb"}, {4, "06/07/2019"}, {17, "E"}, {19, "02:31"}, {26, "Error en marcaje (3 marcas)"}}),
        "",
        line({{0, "Sáb"}, {4, "06/07/2019"}, {17, "No laborable"}}),
        "",
        "Horario ==> " + kDayShift,
        line({{0, "Dom"}, {4, "07/07/2019"}, {17, "Automat."}, {30, "09:00    08:00                  "}}),
        ""},
       footer(line({{29, "114:17"}, {39, "24:57"}, {48, "00:07"}, {57, "01:20"}}), "MUÑOZ PÉREZ, JUAN")});
  ASSERT_EQ(pages.size(), 1u);
  EXPECT_EQ(pages[0], expected);
  EXPECT_TRUE(errors_.empty());
}

// The expected pages follow the surnames ARAYA, BRAVO, CASTRO, not the RUTs 22, 33, 11, and each
// employee gets a page with its own heading and footer.
TEST_F(AttendanceReportTest, GroupListingPutsEachEmployeeOnAPageOfItsOwn) {
  evaluator_.day("22222222", kMon,
                 evaluated(schedule(kDayShift), day_punches(kMon, {"08:07", "13:02", "13:58", "19:20"}),
                           {kMondayTotals, "10:17", "08:57", "00:07", "01:20"}));
  evaluator_.day("33333333", kMon, text_day("Feriado"));
  evaluator_.leave_on("33333333", kMon, {false, "Vacaciones"});
  // CASTRO has no shift: the evaluator's default.

  const auto pages = pages_of(write({"", 0, "", kMon, kMon, kUser}));

  const std::string period = "01/07/2019 - 01/07/2019";
  ASSERT_EQ(pages.size(), 3u);
  EXPECT_EQ(pages[0],
            joined({heading("22222222 ARAYA SOTO, LUIS", "Compañía Brelvo Ltda.", period),
                    {"", "Horario ==> " + kDayShift, line({{0, "Lun"}, {4, "01/07/2019"}, {17, "E"}, {19, "08:07"}}),
                     line({{0, "Lun"}, {4, "01/07/2019"}, {17, "S"}, {19, "13:02"}}),
                     line({{0, "Lun"}, {4, "01/07/2019"}, {17, "E"}, {19, "13:58"}}),
                     line({{0, "Lun"}, {4, "01/07/2019"}, {17, "S"}, {19, "19:20"}, {30, kMondayTotals}}), ""},
                    monday_footer("ARAYA SOTO, LUIS")}));
  EXPECT_EQ(pages[1], joined({heading("33333333 BRAVO DÍAZ, EVA", "Compañía Brelvo Ltda.", period),
                              {line({{0, "Lun"}, {4, "01/07/2019"}, {17, "Feriado"}, {26, "Vacaciones"}})},
                              empty_footer("BRAVO DÍAZ, EVA")}));
  // CASTRO's page names another company, so the heading's company is taken per employee.
  EXPECT_EQ(pages[2], joined({heading("11111111 CASTRO ROJAS, ANA", "Refractarios del Sur S.A.", period),
                              {line({{0, "Lun"}, {4, "01/07/2019"}, {17, "(Sin horario asignado)"}})},
                              empty_footer("CASTRO ROJAS, ANA")}));
}

// Ten characters of label plus 53 of name end at column 62, leaving a space before the period at
// 64.
TEST_F(AttendanceReportTest, LongCompanyNameStopsBeforeThePeriod) {
  const std::string bytes = write({"77777777", 77, "", kMon, kMon, kUser});
  const auto pages = pages_of(bytes);
  ASSERT_EQ(pages.size(), 1u);
  EXPECT_EQ(pages[0][3], line({{0, "Empresa : Sociedad Comercial e Industrial de Materiales Refract"},
                               {64, "Periodo: 01/07/2019 - 01/07/2019"}}));
  // Every carriage return ends a line: nothing is printed over.
  for (auto at = bytes.find('\r'); at != std::string::npos; at = bytes.find('\r', at + 1))
    EXPECT_EQ(bytes.substr(at, 2), "\r\n") << at;
}

TEST_F(AttendanceReportTest, GroupCoversTheActiveControlledEmployeesOfTheUsersSections) {
  struct Case {
    std::string user, section;
    std::vector<std::string> ruts;
  };
  // " 2 " matching section 2 shows the section is trimmed; an empty section covers all of the
  // user's sections, and an unseen or unknown user yields no employees.
  const Case cases[] = {{"jefe", "", {"22222222", "33333333", "11111111"}},
                        {"jefe", "1", {"33333333", "11111111"}},
                        {"jefe", " 2 ", {"22222222"}},
                        {"jefe", "3", {}},  // a section the user does not see
                        {"nadie", "", {}},
                        {"desconocido", "", {}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.user + "/" + c.section);
    const auto employees = attendance::group_listing_employees(server(), c.user, c.section, {});
    ASSERT_TRUE(employees);
    std::vector<std::string> ruts;
    for (const auto& e : *employees) ruts.push_back(e.rut);
    EXPECT_EQ(ruts, c.ruts);
    // Every employee's code repeats the first two digits of the RUT.
    for (const auto& e : *employees) EXPECT_EQ(e.code, std::stoll(e.rut.substr(0, 2)));
  }
}

// Failed totals still print the day's punches, with no totals on the last one, and the leave on
// its own row; Tuesday has no day in the evaluator and prints the default text.
TEST_F(AttendanceReportTest, DayWhoseTotalsFailedShowsItsPunchesAndTheNextDayFollows) {
  const std::string rut = "12345678";
  evaluator_.day(rut, kMon, outcome_only(schedule(kDayShift), DayOutcome::kTotalsFailed,
                                         day_punches(kMon, {"08:07", "13:02", "13:58", "19:20"})));
  evaluator_.leave_on(rut, kMon, {false, "Permiso sindical"});

  const auto pages = pages_of(write({rut, 42, "", kMon, kMon + 1, kUser}));

  ASSERT_EQ(pages.size(), 1u);
  // Rows 7 to 14 hold the two days; row 16 is the footer's sums line, all zero because Monday's
  // totals never counted.
  const Lines days(pages[0].begin() + 7, pages[0].begin() + 15);
  EXPECT_EQ(days, (Lines{"", "Horario ==> " + kDayShift, line({{0, "Lun"}, {4, "01/07/2019"}, {17, "E"}, {19, "08:07"}}),
                         line({{0, "Lun"}, {4, "01/07/2019"}, {17, "S"}, {19, "13:02"}}),
                         line({{0, "Lun"}, {4, "01/07/2019"}, {17, "E"}, {19, "13:58"}}),
                         line({{0, "Lun"}, {4, "01/07/2019"}, {17, "S"}, {19, "19:20"}}),
                         line({{2, "Permiso sindical"}}),
                         line({{0, "Mar"}, {4, "02/07/2019"}, {17, "(Sin horario asignado)"}})}));
  EXPECT_EQ(pages[0][16], line({{30, "00:00"}, {39, "00:00"}, {48, "00:00"}, {57, "00:00"}}));
}

// Each of three days has 10:50 presence, so presence sums to 32:30, lateness to 00:30 and overtime
// to 03:00.
TEST_F(AttendanceReportTest, FailedSumIsReportedAndLeavesThatTotalBlank) {
  const std::string rut = "12345678";
  for (Date day = kMon; day <= kMon + 2; day = day + 1)
    evaluator_.day(rut, day,
                   evaluated(schedule(kDayShift), day_punches(day, {"08:10", "13:00", "14:00", "19:00"}),
                             {"10:50    08:50    00:10    01:00", "10:50", "08:50", "00:10", "01:00"}));
  evaluator_.report = [this](const std::string& error) { errors_.push_back(error); };
  // Counting sums from zero in the order presence, work, lateness, overtime, number 5 is Tuesday's
  // work.
  evaluator_.failing_sum = 5;  // Tuesday's work: the sums go presence, work, lateness, overtime

  const auto pages = pages_of(write({rut, 42, "", kMon, kMon + 2, kUser}));

  EXPECT_EQ(errors_, std::vector<std::string>{FakeDayEvaluator::kSumFailure});
  ASSERT_EQ(pages.size(), 1u);
  // The footer begins with this rule; the line after it carries the sums.
  const auto footer = std::find(pages[0].begin(), pages[0].end(), rule(26, 36));
  ASSERT_NE(footer, pages[0].end());
  ASSERT_NE(footer + 1, pages[0].end());
  // The work total neither shows Monday's part nor starts again from Wednesday.
  EXPECT_EQ(*(footer + 1), line({{30, "32:30"}, {48, "00:30"}, {57, "03:00"}}));
}

// Tuesday's failed punch query for 22222222 prints Tuesday as "Automat." with no totals, skips
// that employee's leave for Tuesday and all of Wednesday, yet the next employee is still listed.
TEST_F(AttendanceReportTest, FailedPunchStatementSkipsTheEmployeesRemainingDaysOnly) {
  evaluator_.day("22222222", kMon + 1, outcome_only(schedule(kDayShift, true), DayOutcome::kPunchQueryFailed));

  const auto pages = pages_of(write({"", 0, "", kMon, kMon + 2, kUser}));

  ASSERT_EQ(pages.size(), 3u);
  const Lines first(pages[0].begin() + 7, pages[0].end());
  EXPECT_EQ(first, joined({{line({{0, "Lun"}, {4, "01/07/2019"}, {17, "(Sin horario asignado)"}}), "",
                            "Horario ==> " + kDayShift, line({{0, "Mar"}, {4, "02/07/2019"}, {17, "Automat."}})},
                           empty_footer("ARAYA SOTO, LUIS")}));
  EXPECT_FALSE(asked("leave 22222222 02/07/2019"));
  EXPECT_FALSE(asked("day 22222222 03/07/2019"));
  EXPECT_TRUE(asked("day 33333333 03/07/2019"));
  // Eight footer lines follow the seven heading lines and three day rows.
  EXPECT_EQ(pages[2].size(), 7u + 3u + 8u);  // heading, three days, footer
}

// A leave answer marked failed ends the whole listing: the report returns false, the page has no
// footer, and neither the rest of that employee nor the next is asked about.
TEST_F(AttendanceReportTest, FailedLeaveStatementEndsTheListing) {
  evaluator_.leave_on("22222222", kMon, {true, std::nullopt});

  const auto pages = pages_of(write({"", 0, "", kMon, kMon + 2, kUser}, false));

  ASSERT_EQ(pages.size(), 1u);
  EXPECT_EQ(pages[0].size(), 8u);  // the heading and the first day's row, no footer
  EXPECT_EQ(pages[0].back(), line({{0, "Lun"}, {4, "01/07/2019"}, {17, "(Sin horario asignado)"}}));
  EXPECT_FALSE(asked("day 22222222 02/07/2019"));
  EXPECT_FALSE(asked("begin 33333333 01/07/2019 03/07/2019"));
}

// A server that was never connected fails the group query before anything is written, so the file
// stays empty and the evaluator is never asked.
TEST_F(AttendanceReportTest, FailedGroupStatementWritesNothing) {
  db::Server disconnected;
  platform::Printer printer;
  ASSERT_TRUE(printer.open_file(file_));
  EXPECT_FALSE(attendance::write_attendance_report(printer, {"", 0, "", kMon, kMon, kUser}, evaluator_, disconnected,
                                                   [this](const std::string& error) { errors_.push_back(error); }));
  EXPECT_TRUE(printer.close());
  EXPECT_EQ(errors_, std::vector<std::string>{"No connection to server"});
  EXPECT_EQ(platform::read_file(file_).value_or("?"), "");
  EXPECT_TRUE(evaluator_.asked.empty());
}

// Output refused by a printer that was never opened stops the report after at most the period's
// start and its first day.
TEST_F(AttendanceReportTest, PrinterThatRefusesOutputStopsTheReport) {
  platform::Printer never_opened;
  EXPECT_FALSE(attendance::write_attendance_report(never_opened, {"12345678", 42, "", kMon, kMon + 30, kUser},
                                                   evaluator_, server(), {}));
  EXPECT_LE(evaluator_.asked.size(), 3u);  // the period's start, at most its first day
}

TEST(PlainTextReport, DropsThePrinterSetupAndDrawsRulesWithDashes) {
  struct Case {
    std::string written, screen, plain;
  };
  // The setup sequence is dropped wherever it appears, even at the end; form feeds and carriage
  // returns stay, and the rule bytes become dashes only in plain text.
  const Case cases[] = {
      {kSetup + "LISTADO\r\n\xC4\xC4\xC4", "LISTADO\r\n\xC4\xC4\xC4", "LISTADO\r\n---"},
      {"fin\f\r" + kSetup + "LISTADO" + kSetup, "fin\f\rLISTADO", "fin\f\rLISTADO"},
      // Only the whole sequence is the printer's; its parts are text.
      {"\x1b" "E a&k4S M\x82" "dico", "\x1b" "E a&k4S M\x82" "dico", "\x1b" "E a&k4S M\x82" "dico"},
      {"", "", ""}};
  // Empty input gives empty output from both conversions.
  for (const auto& c : cases) {
    EXPECT_EQ(platform::screen_text_report(c.written), c.screen);
    EXPECT_EQ(platform::plain_text_report(c.written), c.plain);
  }
}

}  // namespace
