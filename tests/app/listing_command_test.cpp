// horalisctl listado on the test server: what it refuses, the page it writes, and a connection
// lost at any statement of the listing.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "attendance/listing/listing_rows.h"
#include "attendance/listing/working_folder.h"
#include "db/cutting_proxy.h"
#include "horalisctl/commands.h"
#include "platform/os/files.h"
#include "shell/session.h"
#include "shell/shell_database.h"

namespace {

using horalisctl::Options;
using platform::Date;

class ListingCommand : public shelltest::ShellDatabaseTest {
 protected:
  static void SetUpTestSuite() {
    ShellDatabaseTest::SetUpTestSuite();
    if (!ready()) return;
    run(listingtest::section_four_company());
  }
  void SetUp() override {
    ShellDatabaseTest::SetUp();
    if (HasFatalFailure()) return;
    log_in_as("jefe");
    shell::session().CARPETA_TEMP = shell::kTempFolder;
  }

  // The listing of Monday 1 and Tuesday 2 July 2019 into "listado.txt".
  static Options listing(const std::string& rut, std::optional<long long> section = std::nullopt) {
    Options o;
    o.command = "listado";
    o.user = "jefe";
    o.rut = rut;
    o.section = section;
    o.from = Date::ymd(2019, 7, 1);
    o.to = Date::ymd(2019, 7, 2);
    o.output = "listado.txt";
    return o;
  }

  // Runs the command; its status, with what it said on standard error in `said`.
  int run_listing(const Options& options) {
    testing::internal::CaptureStderr();
    const int status = horalisctl::run_listing(options);
    said = testing::internal::GetCapturedStderr();
    return status;
  }
  static std::string written() { return platform::read_file("listado.txt").value_or("<none>"); }

  listingtest::WorkingFolder folder_;
  std::string said;
};

TEST_F(ListingCommand, RefusesWhatTheUsersOwnListingsWouldNotShow) {
  struct Case {
    const char* what;
    Options options;
    std::string message;
  };
  const Case cases[] = {
      {"a section of another user", listing("", 3), "La sección 3 no es una de las del usuario"},
      {"no such section", listing("", 99), "No existe la sección 99"},
      {"an inactive employee", listing("55555555"), "No hay un empleado activo y con control de asistencia de RUT 55555555"},
      {"not under attendance control", listing("66666666"), "de RUT 66666666 en las secciones del usuario"},
      {"in another section", listing("44444444"), "de RUT 44444444 en las secciones del usuario"},
      {"no such employee", listing("99999999"), "de RUT 99999999 en las secciones del usuario"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(run_listing(c.options), 1);
    EXPECT_TRUE(said.starts_with("horalisctl: ")) << said;
    EXPECT_NE(said.find(c.message), std::string::npos) << said;
    EXPECT_FALSE(std::filesystem::exists("listado.txt"));
  }
}

TEST_F(ListingCommand, ListsTheUsersSectionOrEmployee) {
  ASSERT_EQ(run_listing(listing("", 1)), 0) << said;
  EXPECT_NE(written().find("Empleado: 33333333 BRAVO D\xD6" "AZ, EVA"), std::string::npos);
  EXPECT_NE(written().find("Empleado: 11111111 CASTRO ROJAS, ANA"), std::string::npos);
  EXPECT_EQ(written().find("Empleado: 22222222"), std::string::npos);

  ASSERT_EQ(run_listing(listing("11111111")), 0) << said;
  EXPECT_NE(written().find("Empleado: 11111111 CASTRO ROJAS, ANA"), std::string::npos);
  EXPECT_EQ(said, "Se ha creado el archivo listado.txt\n");
}

// MUÑOZ PÉREZ, JUAN's Monday, evaluated, and Tuesday, on leave.
class EmployeeOfSectionFour : public ListingCommand {
 protected:
  void SetUp() override {
    ListingCommand::SetUp();
    log_in_as("gerente");
  }
};

TEST_F(EmployeeOfSectionFour, FileKeepsTheListingsPageUnlessUtf8IsAsked) {
  Options options = listing("12345678");
  ASSERT_EQ(run_listing(options), 0) << said;
  // Code page 850: í A1, Ñ A5, É 90, é 82.
  EXPECT_NE(written().find("D\xA1" "a  Fecha"), std::string::npos);
  EXPECT_NE(written().find("Empleado: 12345678 MU\xA5" "OZ P\x90" "REZ, JUAN"), std::string::npos);
  EXPECT_NE(written().find("Licencia m\x82" "dica"), std::string::npos);
  options.encoding = horalisctl::Encoding::kUtf8;
  ASSERT_EQ(run_listing(options), 0) << said;
  EXPECT_NE(written().find("Día  Fecha"), std::string::npos);
  EXPECT_NE(written().find("Empleado: 12345678 MUÑOZ PÉREZ, JUAN"), std::string::npos);
  EXPECT_NE(written().find("Licencia médica"), std::string::npos);
}

// The connection is lost after each number of statements in turn: every listing short of the
// whole one ends with status 1, says why, and writes nothing under the asked name.
TEST_F(EmployeeOfSectionFour, ConnectionLostAtAnyStatementFailsTheListingAndWritesNothing) {
  int allowed = 0;
  for (; allowed < 300; ++allowed) {
    dbtest::CuttingProxy proxy(settings().address, allowed);
    auto& server = shell::session().OSERVER;
    server = db::Server();
    ASSERT_TRUE(connect(server, proxy.address()));
    const int status = run_listing(listing("12345678"));
    if (status == 0) break;
    EXPECT_EQ(status, 1) << allowed;
    EXPECT_NE(said.find("horalisctl: "), std::string::npos) << allowed;
    EXPECT_FALSE(std::filesystem::exists("listado.txt")) << allowed << ": " << said;
  }
  // The log-in checks, the heading and the period read ahead; the whole listing came at last.
  EXPECT_GT(allowed, 5);
  EXPECT_LT(allowed, 300);
  EXPECT_NE(written().find(listingtest::kMondayTotals), std::string::npos);
  EXPECT_NE(written().find("Licencia m\x82" "dica"), std::string::npos);
}

}  // namespace
