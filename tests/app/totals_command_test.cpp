// horalisctl totales on the test server: the refusals it shares with listado, the three formats
// read back (hostile names included), and a connection lost at any statement.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "attendance/listing/section_four_fixture.h"
#include "attendance/listing/working_folder.h"
#include "csv_reading.h"
#include "db/cutting_proxy.h"
#include "horalisctl/commands.h"
#include "platform/os/files.h"
#include "platform/text/codepage.h"
#include "platform/window/xlsx_reading.h"
#include "shell/session.h"
#include "shell/shell_database.h"

namespace {

using horalisctl::Options;
using horalisctl::TotalsFormat;
using platform::Date;

// MUÑOZ PÉREZ, JUAN from Monday 1 to Friday 5 July 2019: Monday evaluated, Tuesday on leave
// without punches, Wednesday a holiday, Thursday three punches, Friday absent.
class TotalsCommand : public listingtest::SectionFourTest {
 protected:
  // Base setup may already have failed fatally; returning then keeps the session untouched. The
  // temporary-folder setting points the command's scratch files at the shell's test folder.
  void SetUp() override {
    SectionFourTest::SetUp();
    if (HasFatalFailure()) return;
    shell::session().CARPETA_TEMP = shell::kTempFolder;
  }

  // Builds a totales request over the fixture week, 1 to 5 July 2019, as "gerente", written to the
  // relative name "totales". Callers pass an empty rut to leave the employee unset.
  static Options totals(TotalsFormat format, const std::string& rut = "12345678") {
    Options o;
    o.command = "totales";
    o.user = "gerente";
    o.rut = rut;
    o.from = Date::ymd(2019, 7, 1);
    o.to = Date::ymd(2019, 7, 5);
    o.output = "totales";
    o.totals.format = format;
    return o;
  }

  // Each call overwrites `said` with the command's captured standard error, so a test reads the
  // message of its latest run only.
  int run_totals(const Options& options) {
    testing::internal::CaptureStderr();
    const int status = horalisctl::run_totals(options);
    said = testing::internal::GetCapturedStderr();
    return status;
  }
  static std::string written() { return platform::read_file("totales").value_or("<none>"); }

  listingtest::WorkingFolder folder_;
  std::string said;
};

// As "jefe", asking for a foreign section or an employee outside the user's listings must end with
// status 1 and the matching message, and no output file may be created.
TEST_F(TotalsCommand, RefusesWhatTheUsersOwnListingsWouldNotShow) {
  log_in_as("jefe");
  Options other_section = totals(TotalsFormat::kCsv, "");
  other_section.user = "jefe";
  other_section.section = 3;
  Options other_employee = totals(TotalsFormat::kCsv, "12345678");
  other_employee.user = "jefe";
  for (const auto& [options, message] :
       {std::pair{other_section, "La sección 3 no es una de las del usuario"},
        std::pair{other_employee, "No hay un empleado activo y con control de asistencia de RUT 12345678"}}) {
    EXPECT_EQ(run_totals(options), 1);
    EXPECT_NE(said.find(message), std::string::npos) << said;
    EXPECT_FALSE(std::filesystem::exists("totales"));
  }
}

// The CSV in Windows-1252 with ';', read back by a CSV parser: headings, the listing's sums, the
// day counts and the day to correct.
TEST_F(TotalsCommand, CsvHoldsTheListingsSumsAndTheDays) {
  // The file is converted from Windows-1252 before parsing. There must be exactly one heading row
  // and one data row for the one employee.
  ASSERT_EQ(run_totals(totals(TotalsFormat::kCsv)), 0) << said;
  EXPECT_EQ(said, "Se ha creado el archivo totales\n");
  const auto records = apptest::parse_csv(platform::ansi_to_utf8(written()), ';');
  ASSERT_EQ(records.size(), 2u);
  const auto& headings = records[0];
  const auto& row = records[1];
  ASSERT_EQ(headings.size(), row.size());
  // Columns are found by heading, so the test does not depend on column order. A missing heading
  // yields a marker text that fails the comparison and names the column.
  auto at = [&](const std::string& heading) {
    const auto found = std::find(headings.begin(), headings.end(), heading);
    return found == headings.end() ? "<no column " + heading + ">" : row[static_cast<std::size_t>(found - headings.begin())];
  };
  EXPECT_EQ(at("RUT"), "12345678");
  EXPECT_EQ(at("Nombre"), "MUÑOZ PÉREZ, JUAN");
  EXPECT_EQ(at("Sección"), "4");
  EXPECT_EQ(at("Nombre sección"), "Gerencia");
  EXPECT_EQ(at("Código"), "42");
  // Only Monday is evaluated, so the sums equal that one day's totals. Overtime 01:20 is the 19:20
  // exit minus the 18:00 scheduled exit.
  EXPECT_EQ(at("Presencia") + " " + at("Trabajo") + " " + at("Atrasos") + " " + at("H.Extra"),
            "10:17 08:57 00:07 01:20");
  // The four days with a schedule are every day but the Wednesday holiday. Monday and Thursday
  // have punches, Friday is the absence, and Thursday's three punches make it the day to correct.
  EXPECT_EQ(at("Días con horario"), "4");
  EXPECT_EQ(at("Días trabajados"), "2");
  EXPECT_EQ(at("Ausencias"), "1");
  EXPECT_EQ(at("Feriados"), "1");
  EXPECT_EQ(at("Días permiso sin goce"), "1");
  EXPECT_EQ(at("Permiso Licencia médica (sin goce)"), "1");
  EXPECT_EQ(at("Días a corregir"), "1");
  EXPECT_EQ(at("Fechas a corregir"), "04/07/2019 Error en marcaje (3 marcas)");
  // Line ends are CRLF, and Ñ and É are stored as the single Windows-1252 bytes D1 and C9.
  EXPECT_NE(written().find("\r\n"), std::string::npos);
  EXPECT_NE(written().find("MU\xD1OZ P\xC9REZ"), std::string::npos);  // Windows-1252
}

// The name starts like a spreadsheet formula and holds both separators, a quote, a newline and a
// backslash. TearDown puts the stored name back because the database outlives the test.
class HostileName : public TotalsCommand {
 protected:
  static constexpr const char* kName = "=1+2;\"Ñ\",\nX\\";
  void SetUp() override {
    TotalsCommand::SetUp();
    run(std::string("update operario set nom_oper = '=1+2;\"Ñ\",\\nX\\\\' where rut = '12345678'"));
  }
  void TearDown() override {
    run("update operario set nom_oper = 'MUÑOZ PÉREZ, JUAN' where rut = '12345678'");
    TotalsCommand::TearDown();
  }
};

TEST_F(HostileName, StaysOneFieldAndNeverAFormulaInEveryFormat) {
  // Covers three variants: ';' in Windows-1252, ',' in UTF-8 with a byte order mark, and tab in
  // Windows-1252.
  for (const auto& [separator, utf8] : {std::pair{';', false}, std::pair{',', true}, std::pair{'\t', false}}) {
    Options options = totals(TotalsFormat::kCsv);
    options.totals.separator = separator;
    options.totals.utf8 = utf8;
    ASSERT_EQ(run_totals(options), 0) << said;
    std::string text = written();
    if (utf8) {
      ASSERT_TRUE(text.starts_with("\xEF\xBB\xBF"));
      text = text.substr(3);
    } else {
      text = platform::ansi_to_utf8(text);
    }
    const auto records = apptest::parse_csv(text, separator);
    ASSERT_EQ(records.size(), 2u) << separator;
    ASSERT_EQ(records[1].size(), records[0].size()) << separator;
    // Column 1 holds the name. It must arrive as one field, prefixed with an apostrophe so a
    // spreadsheet never reads it as a formula.
    EXPECT_EQ(records[1][1], std::string("'") + kName) << separator;
  }

  ASSERT_EQ(run_totals(totals(TotalsFormat::kXlsx)), 0) << said;
  // Row 6 is the first data row of the sheet. The name must stay text in every format.
  const auto cells = platformtest::sheet_cells(std::filesystem::absolute("totales").string());
  EXPECT_EQ(cells.at("B6").text, kName);
  EXPECT_FALSE(cells.at("B6").number);
  EXPECT_TRUE(cells.at("F6").number);  // presence, 10:17 as a duration
  // Durations are stored as fractions of a day: 10:17 is 617 minutes, and 617/1440 ≈ 0.4285.
  EXPECT_NEAR(std::stod(cells.at("F6").text), (10 * 60 + 17) / 1440.0, 1e-9);
  EXPECT_EQ(cells.at("J6").text, "4");  // days with a schedule

  ASSERT_EQ(run_totals(totals(TotalsFormat::kJson)), 0) << said;
  EXPECT_NE(written().find(R"j("nombre": "=1+2;\"Ñ\",\u000aX\\")j"), std::string::npos) << written();
  EXPECT_NE(written().find(R"j("correcciones": [{"fecha": "2019-07-04", "motivo": "Error en marcaje (3 marcas)"}])j"),
            std::string::npos)
      << written();
  EXPECT_NE(written().find(R"j("permisos": [{"descripcion": "Licencia médica", "codigos": "LMED", "con_goce": false, "dias": 1}])j"),
            std::string::npos)
      << written();
}

// The connection is lost after each number of statements in turn: every run short of the whole
// one ends with status 1 and writes nothing under the asked name.
TEST_F(TotalsCommand, ConnectionLostAtAnyStatementWritesNothing) {
  // `allowed` is how many statements the proxy lets through before cutting. The loop stops at the
  // first run that completes.
  int allowed = 0;
  for (; allowed < 100; ++allowed) {
    dbtest::CuttingProxy proxy(settings().address, allowed);
    auto& server = shell::session().OSERVER;
    // A fresh Server for each run, so the connection cut in the previous run does not carry over.
    server = db::Server();
    ASSERT_TRUE(connect(server, proxy.address()));
    const int status = run_totals(totals(TotalsFormat::kJson, ""));
    if (status == 0) break;
    EXPECT_EQ(status, 1) << allowed;
    EXPECT_NE(said.find("horalisctl: "), std::string::npos) << allowed;
    EXPECT_FALSE(std::filesystem::exists("totales")) << allowed << ": " << said;
  }
  // More than three means the command runs at least four statements. Less than 100 means some run
  // finished.
  EXPECT_GT(allowed, 3);
  EXPECT_LT(allowed, 100);
  // The file left over is the one from the completed run.
  EXPECT_NE(written().find(R"j("presencia": "10:17")j"), std::string::npos);
}

}  // namespace
