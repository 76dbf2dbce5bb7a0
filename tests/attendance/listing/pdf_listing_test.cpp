// The PDF listing's document, laid out from a scripted evaluator: the heading, the rows of every
// kind of day, the footer, the pages, and its failures.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "fake_day_evaluator.h"
#include "pdf_listing_fixture.h"
#include "report_lines.h"

namespace listingtest {
namespace {

namespace key = platform::key;
using namespace platform::literals;
using Lines = std::vector<std::string>;

const std::string kRut = "12345678";
const Date kMon = Date::ymd(2019, 7, 1);
// The rule above and below the heading's employee block and under the column titles, 120 columns
// wide.
const std::string kUnderscores(120, '_');
const std::string kColumns =
    "Día  Fecha      Marca01   Marca02   Marca03   Marca04   Marca05   Marca06   Marca07 Presencia  Trabajo  Atrasos  "
    "H.Extra";
const std::string kAutomaticShift = "<AUT > Entrada:08:00  Salida:17:00";

// The eight lines every page begins with, so a page's first day row is at index 8 and its
// "Empleado:" line at index 2, as the group and long-period tests read them.
Lines heading(const std::string& employee, const std::string& company, const std::string& period) {
  return {line({{0, "LISTADO DIARIO DE ASISTENCIA"}, {64, "Fecha: 27/07/2019"}}),
          kUnderscores,
          "Empleado: " + employee,
          "Empresa : " + company,
          "Periodo: " + period,
          kUnderscores,
          kColumns,
          kUnderscores};
}

// The footer from the row after the last day: the rule, the sums, room to sign and the name.
Lines footer_rows(const std::string& sums, const std::string& name) {
  // The signing rule is measured after conversion to one byte per letter, so for "MUÑOZ PÉREZ,
  // JUAN" it is as long as the name's letters, not its longer UTF-8 bytes.
  const std::size_t width = platform::utf8_to_ansi(name).size();
  // Rule over the sums at column 87, the sums line, four empty lines left for the signature, the
  // signing rule at column 55 and the name under it.
  return {line({{87, std::string(36, '_')}}), sums, "", "", "", "", line({{55, std::string(width, '_')}}),
          line({{55, name}})};
}

// One punch per time on `day`, alternating from 'E'. Nine times give E,S,…,E, so Thursday's ninth
// punch, 08:30, is an entry.
std::vector<DayPunch> punches_of(Date day, std::initializer_list<const char*> times) {
  std::vector<DayPunch> punches;
  char type = 'E';
  for (const char* time : times) {
    punches.push_back(punch(day, time, type));
    type = type == 'E' ? 'S' : 'E';
  }
  return punches;
}

class PdfListing : public PdfListingTest {
 protected:
  // The fake reports through pending_, the same errors the listing shows as messages, so
  // expect_message can see them.
  void SetUp() override {
    PdfListingTest::SetUp();
    evaluator_.report = pending_.report();
  }
  // A week of every kind of day for the employee of kRut.
  void script_week() {
    const Date tue = kMon + 1, wed = kMon + 2, thu = kMon + 3, fri = kMon + 4, sat = kMon + 5;
    evaluator_.day(kRut, kMon,
                   evaluated(schedule(kDayShift),
                             {punch(kMon, "08:07", 'E'), punch(kMon, "13:02", 'S'), punch(kMon, "13:58", 'E', false),
                              punch(kMon, "19:20", 'S')},
                             {kMondayTotals, "10:17", "08:57", "00:07", "01:20"}));
    evaluator_.day(kRut, tue, outcome_only(schedule(kDayShift), DayOutcome::kNoPunches));
    evaluator_.leave_on(kRut, tue, {false, std::string("Licencia médica por enfermedad común prolongada"_ansi)});
    evaluator_.day(kRut, wed, text_day("Feriado"));
    evaluator_.leave_on(kRut, wed, {false, "Vacaciones                              "});
    evaluator_.day(kRut, thu,
                   punch_error(schedule(kDayShift), punches_of(thu, {"07:10", "07:20", "07:30", "07:40", "07:50",
                                                                     "08:00", "08:10", "08:20", "08:30"})));
    evaluator_.day(kRut, fri,
                   evaluated(schedule(kAutomaticShift, true), {},
                             {"09:00    09:00                  ", "09:00", "09:00", "00:00", "00:00"}));
    evaluator_.day(kRut, sat, text_day("No laborable"));
  }

  FakeDayEvaluator evaluator_;
};

// The footer sums only the evaluated days: 10:17 + 09:00 = 19:17 presence and 08:57 + 09:00 =
// 17:57 work. Lateness and overtime stay 00:07 and 01:20, since Friday adds 00:00 to each.
TEST_F(PdfListing, OneEmployeeOnOnePageWithEveryKindOfDay) {
  script_week();
  period("01072019", "06072019");
  list(evaluator_, kRut);

  const auto listing = pages();
  ASSERT_EQ(listing.size(), 1u);
  const Lines expected = joined(
      {heading("12345678 MUÑOZ PÉREZ, JUAN", "Compañía Brelvo Ltda.", "01/07/2019 - 06/07/2019"),
       {"",
        "Horario ==> " + kDayShift,
        line({{0, "Lun"}, {4, "01/07/2019"}, {17, "E"}, {19, "08:07"}, {27, "S"}, {29, "13:02"}, {37, "E"},
              {39, "13:58"}, {47, "S"}, {49, "19:20"}, {88, kMondayTotals}}),
        line({{0, "Mar"}, {4, "02/07/2019"}, {17, "-> No se encuentran marcas -"}}),
        "Permiso: Licencia médica por enfermedad c",
        line({{0, "Mié"}, {4, "03/07/2019"}, {17, "Feriado"}}),
        "Permiso: Vacaciones",
        // Seven punches fit before the totals; the eighth and ninth go on below the first ones.
        line({{0, "Jue"}, {4, "04/07/2019"}, {17, "E"}, {19, "07:10"}, {27, "S"}, {29, "07:20"}, {37, "E"},
              {39, "07:30"}, {47, "S"}, {49, "07:40"}, {57, "E"}, {59, "07:50"}, {67, "S"}, {69, "08:00"},
              {77, "E"}, {79, "08:10"}}),
        line({{17, "S"}, {19, "08:20"}, {27, "E"}, {29, "08:30"}, {89, "Error en marcaje (9 marcas)"}}),
        "",
        "Horario ==> " + kAutomaticShift,
        line({{0, "Vie"}, {4, "05/07/2019"}, {17, "Automat."}, {88, "09:00    09:00                  "}}),
        line({{0, "Sáb"}, {4, "06/07/2019"}, {17, "No laborable"}})},
       footer_rows(line({{87, " 19:17"}, {96, " 17:57"}, {105, " 00:07"}, {114, " 01:20"}}), "MUÑOZ PÉREZ, JUAN")});
  EXPECT_EQ(platformtest::grid_lines(listing[0]), expected);
  EXPECT_EQ(platformtest::bold_texts(listing[0]),
            (std::set<std::string>{"LISTADO DIARIO DE ASISTENCIA", "Fecha: 27/07/2019", kColumns,
                                   "Horario ==> " + kDayShift, "Horario ==> " + kAutomaticShift, " 19:17", " 17:57",
                                   " 00:07", " 01:20", "MUÑOZ PÉREZ, JUAN"}));
  // Accented letters read back as they are.
  const std::string text = pdf_text();
  for (const char* piece : {"MUÑOZ PÉREZ, JUAN", "Compañía Brelvo Ltda.", "Día Fecha", "Mié", "Sáb", "Licencia médica"})
    EXPECT_NE(text.find(piece), std::string::npos) << piece << "\n" << text;
  // The preview opened the document.
  EXPECT_EQ(opened(), fs::absolute(document()).string());
}

// Code 0 with an empty rut lists the group. Pages come in name order, not rut order (22222222,
// 33333333, 11111111), and each ends with the name: substr(9) drops the eight-digit rut and its
// space.
TEST_F(PdfListing, GroupListingHasAPagePerEmployee) {
  period("01072019", "02072019");
  list(evaluator_, "", 0);
  const auto listing = pages();
  ASSERT_EQ(listing.size(), 3u);
  const std::vector<std::string> employees = {"22222222 ARAYA SOTO, LUIS", "33333333 BRAVO DÍAZ, EVA",
                                              "11111111 CASTRO ROJAS, ANA"};
  for (std::size_t page = 0; page < employees.size(); ++page) {
    const Lines lines = platformtest::grid_lines(listing[page]);
    ASSERT_GE(lines.size(), 10u);
    EXPECT_EQ(lines[2], "Empleado: " + employees[page]);
    EXPECT_EQ(lines[8], line({{0, "Lun"}, {4, "01/07/2019"}, {17, "(Sin horario asignado)"}}));
    EXPECT_EQ(lines[9], line({{0, "Mar"}, {4, "02/07/2019"}, {17, "(Sin horario asignado)"}}));
    EXPECT_EQ(lines.back(), line({{55, employees[page].substr(9)}}));
  }
  const std::string text = pdf_text();
  // pdftotext ends every page with a form feed, so three of them mean three pages. ARAYA appearing
  // before the first one puts that employee on page one.
  EXPECT_EQ(std::count(text.begin(), text.end(), '\f'), 3);
  EXPECT_LT(text.find("ARAYA SOTO"), text.find('\f'));
  EXPECT_EQ(platformtest::tool_output({"qpdf", "--show-npages", document().string()}), "3\n");
}

// Each unscripted day shows "(Sin horario asignado)" and its leave line. Counting those rows over
// all pages checks that the page breaks lose and repeat no day. 72 lines is the eight heading
// lines plus 64 rows.
TEST_F(PdfListing, APeriodLongerThanAPageGoesOnUnderTheHeadingAgain) {
  // Seventy days of a row and a leave each: 140 rows, three pages of 64.
  for (Date day = kMon; day <= kMon + 69; day = day + 1) evaluator_.leave_on(kRut, day, {false, "Vacaciones"});
  period("01072019", "08092019");
  list(evaluator_, kRut);
  const auto listing = pages();
  ASSERT_EQ(listing.size(), 3u);
  int days = 0;
  for (const auto& page : listing) {
    const Lines lines = platformtest::grid_lines(page);
    EXPECT_EQ(lines[2], "Empleado: 12345678 MUÑOZ PÉREZ, JUAN");
    EXPECT_LE(lines.size(), 72u);
    days += static_cast<int>(std::count_if(lines.begin(), lines.end(),
                                           [](const std::string& l) { return l.find("(Sin horario") != std::string::npos; }));
  }
  EXPECT_EQ(days, 70);
  EXPECT_EQ(platformtest::grid_lines(listing[2]).back(), line({{55, "MUÑOZ PÉREZ, JUAN"}}));
}

// Esc on the period form must leave the screen as it was, ask the evaluator nothing and write no
// document.
TEST_F(PdfListing, PeriodFormIsTheTextListingsAndEscLeavesNothing) {
  const std::string before = platformtest::snapshot(hc());
  hc().checkpoint([this] {
    EXPECT_EQ(hc().text(10, 41, 22), "< Listado individual >");
    EXPECT_EQ(hc().text(12, 40, 41), "│ Desde: 27/06/2019   Hasta: 27/07/2019 │");
  });
  hc().keys({key::kEsc});
  list(evaluator_, kRut);
  EXPECT_EQ(platformtest::snapshot(hc()), before);
  EXPECT_TRUE(evaluator_.asked.empty());
  EXPECT_TRUE(working_->reports().empty());

  // Runs while the evaluator's period begins, so the "Procesando..." notice must already be on
  // screen at that point.
  evaluator_.on_begin = [this] {
    EXPECT_EQ(hc().text(21, 80, 15), " Procesando... ");
    EXPECT_EQ(hc().attr(21, 80), "+gr/r"_color);
  };
  // The two Enters accept the form's default dates, which then reach begin_period as 27/06/2019 to
  // 27/07/2019.
  hc().keys({key::kEnter, key::kEnter});
  list(evaluator_, kRut);
  EXPECT_EQ(platformtest::snapshot(hc()), before);
  EXPECT_EQ(evaluator_.asked.front(), "begin 12345678 27/06/2019 27/07/2019");
}

TEST_F(PdfListing, AReportFolderThatCannotBeWrittenIsToldAndNothingIsListed) {
  // A plain file named "temp" takes the place of the report folder, so the document cannot be
  // written there.
  fs::remove_all(working_->path() / "temp");
  std::ofstream(working_->path() / "temp") << "un archivo, no una carpeta";
  const std::string before = platformtest::snapshot(hc());
  hc().keys({key::kEnter, key::kEnter});
  expect_message({"No se pudo crear el listado", "No se pueden crear documentos en la carpeta"});
  list(evaluator_, kRut);
  EXPECT_EQ(platformtest::snapshot(hc()), before);
  EXPECT_TRUE(evaluator_.asked.empty());
  EXPECT_FALSE(fs::exists(opened_file()));
}

TEST_F(PdfListing, AGroupWithoutEmployeesWritesNoDocumentAndSaysSo) {
  // The user logged in as "nadie" has a group with no employees, so the document would have no
  // pages.
  log_in_as("nadie");
  hc().keys({key::kEnter, key::kEnter});
  expect_message({"No se pudo crear el listado", "no tiene páginas"});
  list(evaluator_, "", 0);
  EXPECT_TRUE(working_->reports().empty());
}

TEST_F(PdfListing, WithoutTheDesktopsOpenerTheUserIsToldWhereTheDocumentIs) {
  // An opener path that does not exist makes the preview fail. The document is still written, and
  // the message names it.
  setup_.opener = "/no/such/opener";
  hc().keys({key::kEnter, key::kEnter});
  expect_message({"Se ha creado el archivo", "listado presencial.pdf"});
  list(evaluator_, kRut);
  EXPECT_EQ(pages().size(), 1u);
}

// The scripted evaluator, with the punch statement of the days marked so failing as the
// statement evaluator fails: told to the report, the day without punches.
class FailingPunches final : public attendance::DayEvaluator {
 public:
  // Passes every call to the fake. Only evaluate adds anything: the fake just returns
  // kPunchQueryFailed, and this reports the failure text the way the statement evaluator does.
  FailingPunches(FakeDayEvaluator& days, shell::ErrorReport report) : days_(days), report_(std::move(report)) {}
  static constexpr const char* kFailure = "Lost connection to server during query";

  void begin_period(const Employee& e, Date from, Date to) override { days_.begin_period(e, from, to); }
  DayResult evaluate(const Employee& e, Date day) override {
    DayResult result = days_.evaluate(e, day);
    if (result.outcome == DayOutcome::kPunchQueryFailed) report_(kFailure);
    return result;
  }
  DayLeave leave(const Employee& e, Date day) override { return days_.leave(e, day); }
  std::optional<std::string> add_times(const std::string& a, const std::string& b) override {
    return days_.add_times(a, b);
  }

 private:
  FakeDayEvaluator& days_;
  shell::ErrorReport report_;
};

TEST_F(PdfListing, AFailedPunchStatementSkipsTheEmployeesOtherDaysInAValidDocument) {
  script_week();
  evaluator_.day(kRut, kMon + 1, outcome_only(schedule(kDayShift), DayOutcome::kPunchQueryFailed));
  FailingPunches failing(evaluator_, pending_.report());
  period("01072019", "06072019");
  expect_message({std::string("Error: ") + FailingPunches::kFailure});
  list(failing, kRut);

  // Tuesday's failed day is the last question, so neither its leave nor any later day is asked
  // for.
  EXPECT_EQ(evaluator_.asked.back(), "day 12345678 02/07/2019");
  const auto listing = pages();
  ASSERT_EQ(listing.size(), 1u);
  const Lines lines = platformtest::grid_lines(listing[0]);
  // Eight heading lines, the empty line, the schedule line and Monday's row make 11, and the eight
  // footer rows make 19. The sums are then Monday's alone.
  ASSERT_EQ(lines.size(), 19u);
  EXPECT_EQ(lines[10].substr(0, 14), "Lun 01/07/2019");
  EXPECT_EQ(Lines(lines.begin() + 11, lines.end()),
            footer_rows(line({{87, " 10:17"}, {96, " 08:57"}, {105, " 00:07"}, {114, " 01:20"}}), "MUÑOZ PÉREZ, JUAN"));
}

TEST_F(PdfListing, AFailedLeaveStatementEndsTheListingAndTheDocumentShowsWhatWasListed) {
  script_week();
  // A failed leave with no text. The listing stops at Tuesday, and that day's row is the last
  // thing written.
  evaluator_.leave_on(kRut, kMon + 1, {true, std::nullopt});
  period("01072019", "06072019");
  expect_message({"Error:", FakeDayEvaluator::kLeaveFailure});
  list(evaluator_, kRut);
  EXPECT_EQ(evaluator_.asked.back(), "leave 12345678 02/07/2019");
  const Lines lines = platformtest::grid_lines(pages().at(0));
  // Eight heading lines, the empty line, the schedule line and the rows for Monday and Tuesday
  // make 12: no leave line for Tuesday and no footer.
  ASSERT_EQ(lines.size(), 12u);
  EXPECT_EQ(lines[11], line({{0, "Mar"}, {4, "02/07/2019"}, {17, "-> No se encuentran marcas -"}}));
}

}  // namespace
}  // namespace listingtest
