// The listing over the real evaluator: the rows of a small company on the test server, evaluated
// statement by statement.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "attendance/listing/attendance_listing.h"
#include "attendance/listing/attendance_report.h"
#include "db/cutting_proxy.h"
#include "listing_rows.h"
#include "platform/os/files.h"
#include "platform/console/keys.h"
#include "report_lines.h"
#include "shell/session.h"
#include "shell/shell_database.h"
#include "working_folder.h"

namespace {

namespace key = platform::key;
using namespace listingtest;
using Lines = std::vector<std::string>;
using platform::Date;

// Monday 1 July 2019, the first day of listing_days(); the reports below run from it to kMon + 3
// (Thursday) or to kMon + 1 (Tuesday).
const Date kMon = Date::ymd(2019, 7, 1);

// Monday to Thursday after the heading, up to the footer's rule.
const Lines kDays = joined(
    {listed_monday(),
     {"",
      line({{0, "Mar"}, {4, "02/07/2019"}, {17, "-> No se encuentran marcas -"}, {47, "Licencia médica"}}),
      line({{0, "Mié"}, {4, "03/07/2019"}, {17, "Feriado"}}),
      line({{0, "Jue"}, {4, "04/07/2019"}, {17, "E"}, {19, "08:01"}}),
      line({{0, "Jue"}, {4, "04/07/2019"}, {17, "S"}, {19, "13:00"}}),
      line({{0, "Jue"}, {4, "04/07/2019"}, {17, "S"}, {19, "18:30"}, {26, "Error en marcaje (3 marcas)"}}),
      ""}});

// Drops the seven heading lines of the first page, keeping the day lines and the footer; later
// pages are ignored. No pages, or a first page shorter than the heading, give no lines, so a
// comparison fails instead of reading out of range.
Lines after_heading(const std::vector<Lines>& pages) {
  return pages.empty() || pages[0].size() < 7 ? Lines{} : Lines(pages[0].begin() + 7, pages[0].end());
}

class ListingDatabaseTest : public shelltest::ShellDatabaseTest {
 protected:
  // The company and its July days are inserted once for the whole suite; when ready() is false
  // nothing is inserted.
  static void SetUpTestSuite() {
    ShellDatabaseTest::SetUpTestSuite();
    if (!ready()) return;
    run(kListingRows);
    run(listing_days());
  }
  void SetUp() override {
    ShellDatabaseTest::SetUp();
    if (HasFatalFailure()) return;
    log_in_as("jefe");
    shell::session().CARPETA_TEMP = shell::kTempFolder;
  }

  // The report of Monday to Thursday with the evaluator of the suite's connection.
  std::vector<Lines> report(bool expect_complete) {
    // Every error told by the evaluator or the report lands in errors_; it is not cleared here,
    // which is why the table cases clear it themselves.
    const shell::ErrorReport record = [this](const std::string& error) { errors_.push_back(error); };
    const auto evaluator = attendance::make_statement_day_evaluator(server(), record);
    platform::Printer printer;
    EXPECT_TRUE(printer.open_file((folder_.path() / "report.txt").string()));
    // Lists employee 12345678 (code 42) from Monday to Thursday as jefe; the returned flag says
    // whether the listing ran to its end, and it must match expect_complete.
    EXPECT_EQ(attendance::write_attendance_report(printer, {"12345678", 42, "", kMon, kMon + 3, "jefe"}, *evaluator,
                                                  server(), record),
              expect_complete);
    EXPECT_TRUE(printer.close());
    return pages_of(platform::read_file((folder_.path() / "report.txt").string()).value_or(""));
  }

  WorkingFolder folder_;
  std::vector<std::string> errors_;
};

// Tuesday's leave, Wednesday's holiday and Thursday's three punches all come from the rows on the
// server, not from a script.
TEST_F(ListingDatabaseTest, ReportOfTheServersEvaluation) {
  const auto pages = report(true);
  ASSERT_EQ(pages.size(), 1u);
  EXPECT_EQ(pages[0][2], "Empleado: 12345678 MUÑOZ PÉREZ, JUAN");
  EXPECT_EQ(pages[0][3], line({{0, "Empresa : Compañía Brelvo Ltda."}, {64, "Periodo: 01/07/2019 - 04/07/2019"}}));
  EXPECT_EQ(after_heading(pages), joined({kDays, monday_footer()}));
  EXPECT_TRUE(errors_.empty());
}

TEST_F(ListingDatabaseTest, ListadoMarcasWritesTheServersEvaluationToAFile) {
  hc().type("01072019");
  hc().keys({key::kEnter});
  hc().type("04072019");
  // Enter closes the end date, three Downs move from Ver por pantalla to Enviar a archivo, Enter
  // picks it, and the last Enter closes the alert that names the file.
  hc().keys({key::kEnter, key::kDown, key::kDown, key::kDown, key::kEnter, key::kEnter});
  attendance::LISTADO_MARCAS("jefe", "12345678", 42);

  EXPECT_EQ(hc().script().pending(), 0u);
  ASSERT_EQ(folder_.reports().size(), 1u);
  const auto pages = pages_of(platform::read_file(folder_.reports()[0].string()).value_or(""));
  Lines expected = joined({kDays, monday_footer()});
  // The file output draws rules with plain hyphens, so each three-byte UTF-8 box character in the
  // expected lines becomes one '-'. The search restarts from the front after each replacement,
  // which ends because a '-' never matches again.
  for (auto& text : expected)
    for (auto at = text.find("─"); at != std::string::npos; at = text.find("─")) text.replace(at, 3, "-");
  EXPECT_EQ(after_heading(pages), expected);
}

TEST_F(ListingDatabaseTest, MissingTablesStopTheEmployeeOrTheListing) {
  struct Case {
    std::string table;
    bool complete;
    Lines after_heading;
  };
  const Case cases[] = {
      // The punch statement fails on the first scheduled day: no more days, but the footer.
      {"marcas_reloj",
       true,
       joined({{"", "Horario ==> " + kDayShift},
               footer(line({{30, "00:00"}, {39, "00:00"}, {48, "00:00"}, {57, "00:00"}}), "MUÑOZ PÉREZ, JUAN")})},
      // The leave statement fails after the first day: the listing ends there.
      {"permisos_definicion", false, Lines(kDays.begin(), kDays.begin() + 7)},
  };
  // Each table is hidden by renaming it and is given back before any ASSERT runs, so a failed case
  // cannot leave it missing for the next case or test.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.table);
    errors_.clear();
    run("rename table " + c.table + " to hidden_table");
    const auto pages = report(c.complete);
    run("rename table hidden_table to " + c.table);

    EXPECT_EQ(after_heading(pages), c.after_heading);
    ASSERT_EQ(errors_.size(), 1u);
    EXPECT_NE(errors_[0].find(c.table), std::string::npos) << errors_[0];
  }
}

// The connection is lost after each number of statements in turn (Monday and Tuesday: a day
// evaluated, a day on leave): short of the whole listing, every cut is reported, so no caller
// can take the listing for complete.
TEST_F(ListingDatabaseTest, ConnectionLostAtAnyStatementIsReported) {
  const std::string file = (folder_.path() / "cut.txt").string();
  int allowed = 0;
  // Each pass lets the proxy forward `allowed` statements before cutting, and evaluates Monday and
  // Tuesday through it; the loop ends at the first pass that completes with nothing reported.
  for (; allowed < 200; ++allowed) {
    dbtest::CuttingProxy proxy(settings().address, allowed);
    db::Server limited;
    ASSERT_TRUE(connect(limited, proxy.address()));
    std::vector<std::string> reported;
    const shell::ErrorReport record = [&reported](const std::string& text) { reported.push_back(text); };
    const auto evaluator = attendance::make_statement_day_evaluator(limited, record);
    platform::Printer printer;
    ASSERT_TRUE(printer.open_file(file));
    const bool complete =
        attendance::write_attendance_report(printer, {"12345678", 42, "", kMon, kMon + 1, "jefe"}, *evaluator, limited,
                                            record);
    EXPECT_TRUE(printer.close());
    // A listing that is complete but still reported an error does not end the loop.
    if (complete && reported.empty()) break;
    EXPECT_FALSE(reported.empty()) << "cut after " << allowed << " statements went unreported";
  }
  // More than 20 passes means the listing needed over 20 statements, so cuts were tried at many
  // points; reaching 200 would mean no pass ever completed.
  EXPECT_GT(allowed, 20);
  ASSERT_LT(allowed, 200);
  const auto pages = pages_of(platform::read_file(file).value_or(""));
  // The file holds the last, uncut pass: Monday's block, the blank line and Tuesday's leave line,
  // then the footer.
  EXPECT_EQ(after_heading(pages), joined({Lines(kDays.begin(), kDays.begin() + 8), monday_footer()}));
}

}  // namespace
